#pragma once
// A shader program built from one GLSL source holding both stages: the source is compiled twice,
// once with VERTEX and once with FRAGMENT defined, under the context's #version line (330 core or
// 300 es), so the same file runs on desktops and phones. Compile errors name the file and line.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gpu {

class Program {
 public:
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Null when a stage fails to compile or the program to link; `error` then holds
  // "<file>:<line>: <message>" lines (file as given, lines of `source`).
  [[nodiscard]] static std::unique_ptr<Program> Build(std::string_view file, std::string_view source,
                                                      std::string& error);
  // Reads `path` and builds it; a missing file is an error naming it.
  [[nodiscard]] static std::unique_ptr<Program> Load(const std::string& path, std::string& error);

  // Turns a driver info log ("0:12(5): error: ...", "ERROR: 0:12: ...") into file:line lines.
  [[nodiscard]] static std::string FormatLog(std::string_view file, std::string_view log);

  [[nodiscard]] unsigned id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  // Location of a uniform, -1 when the program has none of that name (looked up once).
  [[nodiscard]] int Uniform(const std::string& name);

  // Setters for the bound program; a location of -1 is ignored as GL does.
  static void Set(int location, int v);
  static void Set(int location, float v);
  static void Set(int location, glm::vec2 v);
  static void Set(int location, glm::vec3 v);
  static void Set(int location, glm::vec4 v);
  static void Set(int location, const glm::mat4& v);
  static void SetArray(int location, const glm::vec4* v, int count);
  static void SetArray(int location, const glm::mat4* v, int count);

 private:
  Program() = default;
  unsigned id_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine::gpu
