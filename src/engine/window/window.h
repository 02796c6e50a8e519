#pragma once
// The game's window and OpenGL context (3.3 core, or ES 3.0 as on phones), and the platform's
// events turned into the engine's input queue. Positions are flipped to the engine's bottom-left
// origin and scaled to drawable pixels (high-DPI). Offscreen windows need no display.
#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

class InputSystem;

struct WindowOptions {
  int width = 1280;   // pixels [1, Screen::kMaxSide]
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // SDL's offscreen driver (EGL on Mesa): no display needed
  bool gles = false;       // an OpenGL ES 3.0 context instead of 3.3 core
  bool vsync = true;
  // The left mouse button and its drags arrive as one finger and the cursor is never locked, so
  // a desktop plays with the on-screen controls as a phone does; other mouse input is dropped.
  bool mouseAsFinger = false;
  std::string title = "Vesk";
};

// What happened to the window itself during one PumpEvents.
struct WindowEvents {
  bool closeRequested = false;
  bool focusLost = false;    // or minimised / sent to the background
  bool focusGained = false;  // or restored
  bool resized = false;
};

class Window {
 public:
  // Null with `error` saying why (no display, no driver, no context of that kind).
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Moves every pending platform event into `input` (keys, text, mouse, wheel, relative motion,
  // fingers, gamepad buttons as keys, the left stick as the move axis, the right stick as look
  // motion) and reports window changes. F11 toggles fullscreen.
  WindowEvents PumpEvents(InputSystem& input);
  // Blocks up to `milliseconds` for an event (a paused game idles here).
  void WaitForEvent(int milliseconds);
  void Swap();

  [[nodiscard]] int drawableWidth() const { return drawableWidth_; }   // pixels
  [[nodiscard]] int drawableHeight() const { return drawableHeight_; }
  [[nodiscard]] bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void Resize(int width, int height);  // window size in screen units
  [[nodiscard]] bool mouseAsFinger() const { return mouseAsFinger_; }
  // See WindowOptions::mouseAsFinger; a finger the mouse holds is lifted when it is turned off.
  void SetMouseAsFinger(bool on, InputSystem& input);
  [[nodiscard]] bool vsync() const { return vsync_; }
  [[nodiscard]] bool focused() const { return focused_; }
  [[nodiscard]] bool offscreen() const { return offscreen_; }
  // Follows Cursor's lock state and visibility (relative mouse while locked); with
  // mouseAsFinger the pointer stays free and shown.
  void ApplyCursor();
  // The finger id the mouse plays with mouseAsFinger.
  static constexpr int kMouseFingerId = 0;

 private:
  Window() = default;
  void UpdateSize();
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  void* gamepad_ = nullptr;  // SDL_GameController
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  float pixelScale_ = 1.f;   // drawable pixels per window unit
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool focused_ = true;
  bool offscreen_ = false;
  bool relative_ = false;
  std::array<float, 4> sticks_{};  // left x, left y, right x, right y; SDL's axes in [-1, 1]
  glm::vec2 movePosted_{0.f};      // the move axis last queued
  bool mouseAsFinger_ = false;
  bool fingerDown_ = false;  // the mouse's finger, while mouseAsFinger_
};

}  // namespace engine
