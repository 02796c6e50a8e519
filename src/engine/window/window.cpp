#include "engine/window/window.h"

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/gpu/gl_flavor.h"
#include "engine/input/cursor.h"
#include "engine/input/input_system.h"
#include "engine/window/sdl_keys.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <cstdlib>
#include <cstdlib>

namespace engine {
namespace {

SDL_Window* W(void* p) { return static_cast<SDL_Window*>(p); }

// Gamepad left stick as movement keys: past half-way the key is held.
constexpr float kStickDeadZone = 0.2f;  // of full travel: worn sticks rest a little off centre

// Inside the dead zone reads 0; outside it the travel beyond it is rescaled to reach 1 again.
glm::vec2 StickWithDeadZone(glm::vec2 raw) {
  const float len = glm::length(raw);
  if (!(len > kStickDeadZone)) return {0.f, 0.f};
  const float scaled = std::min((len - kStickDeadZone) / (1.f - kStickDeadZone), 1.f);
  return raw / len * scaled;
}
constexpr float kLookPixelsPerPump = 12.f;  // right stick fully over: pixels of look per event pump

// Mesa's EGL unloads its driver from an exit handler, and what the driver keeps for the whole
// process then reads as leaked by unknown code under leak checkers. Loaded for good, it ends
// with the process like any other library.
void KeepGlDriverLoaded() {
  static const bool pinned = [] {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
      (void)dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // absent ones are simply skipped
    return true;
  }();
  (void)pinned;
}

}  // namespace

}  // namespace engine

// Leak checkers (LeakSanitizer) ask for these at start-up. D-Bus keeps its connection buffers
// until dbus_shutdown, which SDL 2.26 does not call on X11: not a leak of the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
  KeepGlDriverLoaded();
  if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system (no display and no offscreen driver?): ") + SDL_GetError();
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional
  if (o.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = std::clamp(o.width, 1, Screen::kMaxSide);
  const int h = std::clamp(o.height, 1, Screen::kMaxSide);
  SDL_Window* sdl = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!sdl) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) {
    error = std::string("cannot create an OpenGL ") + (o.gles ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
    SDL_DestroyWindow(sdl);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  std::unique_ptr<Window> win(new Window());
  win->window_ = sdl;
  win->context_ = context;
  win->fullscreen_ = o.fullscreen;
  win->offscreen_ = o.offscreen;
  win->mouseAsFinger_ = o.mouseAsFinger;
  gpu::GlInfo::SetFlavor(o.gles ? gpu::GlFlavor::Es30 : gpu::GlFlavor::Core33);
  win->vsync_ = o.vsync && !o.offscreen && SDL_GL_SetSwapInterval(1) == 0;
  if (!win->vsync_) SDL_GL_SetSwapInterval(0);
  win->UpdateSize();
  for (int i = 0; i < SDL_NumJoysticks() && !win->gamepad_; ++i)
    if (SDL_IsGameController(i)) win->gamepad_ = SDL_GameControllerOpen(i);
  Log::Info("window {}x{} ({}), {}", win->drawableWidth_, win->drawableHeight_, SDL_GetCurrentVideoDriver(),
            gpu::GlInfo::description());
  return win;
}

Window::~Window() {
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(W(window_));
  // The video subsystem stays up until exit: unloading the GL driver mid-run and loading it
  // again for the next window gains nothing and hides the driver's own allocations from leak checks.
}

void Window::UpdateSize() {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(W(window_), &w, &h);
  SDL_GL_GetDrawableSize(W(window_), &dw, &dh);
  drawableWidth_ = std::max(dw, 1);
  drawableHeight_ = std::max(dh, 1);
  pixelScale_ = w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.f;
  (void)Screen::SetResolution(std::min(drawableWidth_, Screen::kMaxSide), std::min(drawableHeight_, Screen::kMaxSide));
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(W(window_));
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) (void)Screen::SetDpi(ddpi);
}

WindowEvents Window::PumpEvents(InputSystem& input) {
  WindowEvents out;
  const auto toPixels = [this](int x, int y) {
    return glm::vec2(static_cast<float>(x) * pixelScale_,
                     static_cast<float>(drawableHeight_) - static_cast<float>(y) * pixelScale_);
  };
  const auto fingerPixels = [this](float nx, float ny) {
    return glm::vec2(nx * static_cast<float>(drawableWidth_), (1.f - ny) * static_cast<float>(drawableHeight_));
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.closeRequested = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (focused_) out.focusLost = true;
            focused_ = false;
            fingerDown_ = false;  // its touch ends with everything else
            input.Queue(InputEvent::ReleaseEverything());
            movePosted_ = {0.f, 0.f};  // released with the rest; a held stick posts again
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            if (!focused_) out.focusGained = true;
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            out.resized = true;
            break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Or-ed in, like the window's own: a second such event in the same pump must not
        // clear the first.
        if (focused_) out.focusLost = true;
        focused_ = false;
        input.Queue(InputEvent::ReleaseEverything());
        movePosted_ = {0.f, 0.f};
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (!focused_) out.focusGained = true;
        focused_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key k = KeyFromScancode(e.key.keysym.scancode);
        if (e.type == SDL_KEYDOWN && k == Key::F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
        if (k == Key::None || e.key.repeat) break;
        input.Queue(e.type == SDL_KEYDOWN ? InputEvent::KeyDownOf(k) : InputEvent::KeyUpOf(k));
        break;
      }
      case SDL_TEXTINPUT:
        input.Queue(InputEvent::TextOf(e.text.text));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (mouseAsFinger_) {
          if (fingerDown_) input.Queue(InputEvent::TouchMoveTo(kMouseFingerId, toPixels(e.motion.x, e.motion.y)));
          break;
        }
        if (relative_) input.Queue(InputEvent::MouseDeltaBy({static_cast<float>(e.motion.xrel) * pixelScale_,
                                                             -static_cast<float>(e.motion.yrel) * pixelScale_}));
        else input.Queue(InputEvent::MouseMoveTo(toPixels(e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (mouseAsFinger_) {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          if (down == fingerDown_) break;
          fingerDown_ = down;
          const glm::vec2 at = toPixels(e.button.x, e.button.y);
          input.Queue(down ? InputEvent::TouchDownAt(kMouseFingerId, at) : InputEvent::TouchUpAt(kMouseFingerId, at));
          break;
        }
        MouseButton b = MouseButton::Left;
        if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
        else if (e.button.button != SDL_BUTTON_LEFT) break;
        if (!relative_) input.Queue(InputEvent::MouseMoveTo(toPixels(e.button.x, e.button.y)));
        input.Queue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDownOf(b) : InputEvent::MouseUpOf(b));
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (mouseAsFinger_) break;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.Queue(InputEvent::ScrollBy({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip}));
        break;
      }
      case SDL_FINGERDOWN:
        input.Queue(InputEvent::TouchDownAt(static_cast<int>(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERMOTION:
        input.Queue(InputEvent::TouchMoveTo(static_cast<int>(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERUP:
        input.Queue(InputEvent::TouchUpAt(static_cast<int>(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const Key k = KeyFromGamepadButton(e.cbutton.button);
        if (k != Key::None) input.Queue(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDownOf(k) : InputEvent::KeyUpOf(k));
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        // A pulled controller leaves no stick held over.
        sticks_ = {};
        input.Queue(InputEvent::MoveAxisTo({0.f, 0.f}));
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // The sticks' positions come from their events, so the state needs no device poll.
        const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
        switch (e.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX: sticks_[0] = v; break;
          case SDL_CONTROLLER_AXIS_LEFTY: sticks_[1] = v; break;
          case SDL_CONTROLLER_AXIS_RIGHTX: sticks_[2] = v; break;
          case SDL_CONTROLLER_AXIS_RIGHTY: sticks_[3] = v; break;
          default: break;
        }
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          // Left stick: the on-screen joystick's analogue axes (SDL's y grows downwards).
          const glm::vec2 move = StickWithDeadZone({sticks_[0], -sticks_[1]});
          if (move != movePosted_) {
            input.Queue(InputEvent::MoveAxisTo(move));
            movePosted_ = move;
          }
        }
        break;
      }
      default: break;
    }
  }
  // Right stick looks, like dragging the look pad: a held stick turns on every pump.
  const glm::vec2 look = StickWithDeadZone({sticks_[2], sticks_[3]});
  if (look != glm::vec2(0.f)) input.Queue(InputEvent::MouseDeltaBy({look.x * kLookPixelsPerPump, -look.y * kLookPixelsPerPump}));
  return out;
}

void Window::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::Swap() { SDL_GL_SwapWindow(W(window_)); }

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(W(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("cannot switch fullscreen: {}", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateSize();
}

void Window::SetMouseAsFinger(bool on, InputSystem& input) {
  if (on == mouseAsFinger_) return;
  if (fingerDown_) {  // a press that began as a finger ends as one
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    input.Queue(InputEvent::TouchUpAt(kMouseFingerId, glm::vec2(static_cast<float>(x) * pixelScale_,
                                                                 static_cast<float>(drawableHeight_) - static_cast<float>(y) * pixelScale_)));
    fingerDown_ = false;
  }
  mouseAsFinger_ = on;
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(W(window_), std::max(width, 1), std::max(height, 1));
  UpdateSize();
}

void Window::ApplyCursor() {
  if (mouseAsFinger_) {  // a finger needs to see where it presses
    if (relative_ && SDL_SetRelativeMouseMode(SDL_FALSE) == 0) relative_ = false;
    SDL_SetWindowGrab(W(window_), SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  const bool wantRelative = Cursor::lockState() == CursorLockMode::Locked;
  if (wantRelative != relative_) {
    if (SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE) == 0 || !wantRelative) relative_ = wantRelative;
  }
  SDL_SetWindowGrab(W(window_), Cursor::lockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(Cursor::visible() && !relative_ ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
