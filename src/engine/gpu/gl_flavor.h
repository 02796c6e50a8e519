#pragma once
// Which OpenGL the current context speaks: shaders, formats and a few calls differ between
// desktop 3.3 core and ES 3.0. The window sets it once the context exists.
namespace engine::gpu {

enum class GlFlavor { Core33, Es30 };

class GlInfo {
 public:
  GlInfo() = delete;
  [[nodiscard]] static GlFlavor flavor();
  static void SetFlavor(GlFlavor flavor);
  [[nodiscard]] static bool isEs() { return flavor() == GlFlavor::Es30; }
  // The GLSL first line for the flavour ("#version 330 core" or "#version 300 es").
  [[nodiscard]] static const char* versionLine();
  // Floating-point colour targets (always on desktop; an extension on ES 3.0).
  [[nodiscard]] static bool floatColorTargets();
  // "renderer / version" of the current context, for logs.
  [[nodiscard]] static const char* description();
};

}  // namespace engine::gpu
