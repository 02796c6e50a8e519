/*
 * Turns GLSL text into linked programs and feeds them uniforms. Load reads a file and hands it to
 * Build, which runs Compile once per stage, links the two shaders and returns an owning object or
 * an error text. Driver messages pass through InfoLog, and those from compiling also through
 * FormatLog. Uniform looks locations up in this object's program, but the static setters write to
 * whichever program is in use, so the program must be made current before they are called.
 */
#include "engine/gpu/program.h"

#include "engine/gpu/gl_check.h"
#include "engine/gpu/gl_flavor.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace engine::gpu {
namespace {

// The reported length includes the closing NUL and may be 0, so the buffer holds at least one
// byte, and trailing NULs and newlines are trimmed afterwards.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns 0 on failure, with the formatted log appended to `error` rather than replacing it, so
// that both stages can report.
GLuint Compile(GLenum stage, std::string_view file, std::string_view source, std::string& error) {
  // GLSL wants the #version line before all other code, so the prefix starts with it.
  std::string text = GlInfo::versionLine();
  text += "\n";
  // ES fragment shaders have no default precision for float or sampler2DShadow, so a source that
  // declares none would fail to compile there.
  if (GlInfo::isEs()) text += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  text += stage == GL_VERTEX_SHADER ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  text += "#line 1\n";  // driver line numbers are the source file's
  text += source;
  const GLuint shader = glCreateShader(stage);
  const char* ptr = text.c_str();
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error += Program::FormatLog(file, InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

// Each line is tried against the patterns in order and the first full match wins. For file
// "mesh.glsl", "0:12(5): error: x" becomes "mesh.glsl:12: error: x". A line that matches none
// keeps its text behind the file name, and empty lines are dropped.
std::string Program::FormatLog(std::string_view file, std::string_view log) {
  // Mesa: "0:12(5): error: ..."; others: "ERROR: 0:12: ..." or "0(12) : error ...".
  static const std::regex patterns[] = {
      std::regex(R"(^\s*\d+:(\d+)\(\d+\):\s*(.*)$)"),
      std::regex(R"(^\s*(?:ERROR|WARNING):\s*\d+:(\d+):\s*(.*)$)"),
      std::regex(R"(^\s*\d+\((\d+)\)\s*:\s*(.*)$)"),
  };
  std::string out;
  std::istringstream lines{std::string(log)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    std::smatch m;
    bool matched = false;
    for (const auto& p : patterns) {
      if (std::regex_match(line, m, p)) {
        out += std::string(file) + ":" + m[1].str() + ": " + m[2].str() + "\n";
        matched = true;
        break;
      }
    }
    if (!matched) out += std::string(file) + ": " + line + "\n";
  }
  return out;
}

std::unique_ptr<Program> Program::Build(std::string_view file, std::string_view source, std::string& error) {
  error.clear();
  const GLuint vs = Compile(GL_VERTEX_SHADER, file, source, error);
  // Compiled even if the vertex stage failed, so one attempt shows the errors of both.
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, file, source, error);
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!error.empty() && error.back() == '\n') error.pop_back();
    return nullptr;
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached shaders are only marked for deletion here; GL frees them along with the program, so
  // no later cleanup is needed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // Link messages belong to no single source line, so they skip FormatLog.
    error = std::string(file) + ": link: " + InfoLog(id, true);
    glDeleteProgram(id);
    return nullptr;
  }
  VESK_GL_CHECK("glLinkProgram");
  std::unique_ptr<Program> p(new Program());
  p->id_ = id;
  p->name_ = std::string(file);
  return p;
}

std::unique_ptr<Program> Program::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the shader file";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Messages and name() carry only the part after the last slash: "shaders/mesh.glsl" becomes
  // "mesh.glsl".
  const auto slash = path.find_last_of('/');
  return Build(slash == std::string::npos ? path : path.substr(slash + 1), text.str(), error);
}

// A missing name is cached as -1 too, so asking for it again costs no driver call. Locations stay
// valid because the program is linked once, in Build.
int Program::Uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name.c_str());
  uniforms_.emplace(name, loc);
  return loc;
}

void Program::Set(int l, int v) { glUniform1i(l, v); }
void Program::Set(int l, float v) { glUniform1f(l, v); }
void Program::Set(int l, glm::vec2 v) { glUniform2f(l, v.x, v.y); }
void Program::Set(int l, glm::vec3 v) { glUniform3f(l, v.x, v.y, v.z); }
void Program::Set(int l, glm::vec4 v) { glUniform4f(l, v.x, v.y, v.z, v.w); }
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void Program::Set(int l, const glm::mat4& v) { glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v)); }
void Program::SetArray(int l, const glm::vec4* v, int count) {
  // The count is checked before v[0] is touched, so an empty array may come with a null pointer.
  if (count > 0) glUniform4fv(l, count, glm::value_ptr(v[0]));
}
void Program::SetArray(int l, const glm::mat4* v, int count) {
  if (count > 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace engine::gpu
