// The real window on a private X server: synthetic key presses and clicks reach the game, a
// resize keeps the canvas scaled, closing the window is reported and the store stays durable.
// And the executable itself: closing its window exits 0; without any display it says why.
#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_system.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "engine/window/focus_pause.h"
#include "engine/window/window.h"
#include "support/test_world.h"
#include "support/ui_objects.h"
#include "xvfb_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Gives an empty directory whose name ends in the process id, so test processes running side by
// side don't share one. Asking again for the same name in one process wipes what was there, and
// the caller removes the directory when done.
fs::path TempDir(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// The server is declared first, so it outlives the window connected to it. DISPLAY and
// SDL_VIDEODRIVER have to be set before Window::Open, because SDL reads them when its video system
// starts.
TEST(WindowOnX, KeysAndClicksReachTheGameResizeRescalesAndCloseIsReported) {
  testing_support::XvfbServer x;
  ASSERT_TRUE(x.ready()) << "Xvfb did not start";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  const fs::path dir = TempDir("vesk-window-store");
  int clicks = 0;
  bool sawSpace = false;
  {
    engine::WindowOptions o;
    o.width = 640;
    o.height = 480;
    o.vsync = false;
    std::string error;
    auto window = engine::Window::Open(o, error);
    ASSERT_TRUE(window) << error;
    // Declared after the window and before the world, so destruction runs world, store, window:
    // the button's listener uses the store by reference, and the renderer goes while its window
    // still exists.
    engine::SettingsStore store = engine::SettingsStore::Open(dir);
    {
      testing_support::TestWorld tw(1.0 / 60);
      engine::UiSystem::Install(tw.world());
      tw->AddSystem<engine::StoreSystem>(store);
      auto& canvasObject = testing_support::MakeUiObject(tw.world(), "Canvas", nullptr);
      auto& canvas = canvasObject.AddComponent<engine::Canvas>();
      canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
      // At 640 x 480 the scale is 1. The later 800 x 600 keeps the same shape, so width and height
      // both ask for 1.25 and the result doesn't depend on which one the canvas follows.
      canvas.SetReferenceResolution({640, 480});
      auto& buttonObject = testing_support::MakeUiObject(tw.world(), "Button", &canvasObject);
      testing_support::PlaceAtPixels(buttonObject, {220, 190}, {200, 100});  // the centre of 640 x 480
      buttonObject.AddComponent<engine::Image>().SetColor({0.8f, 0.2f, 0.2f, 1});
      auto& button = buttonObject.AddComponent<engine::Button>();
      button.onClick.AddListener([&] { store.SetInt("clicked", ++clicks); });
      auto& renderer = tw->AddSystem<engine::Renderer>();
      renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
      auto& input = engine::InputSystem::Of(tw.world());
      bool closed = false;
      // Runs the game loop by hand: events, surface size, one world step, swap. Once a close
      // request is seen it stops, also in later calls. The key is checked after every step and the
      // answer kept, because GetKeyDown holds for a single frame. The sleep gives the X server and
      // xdotool time to deliver.
      const auto pump = [&](int frames) {
        for (int i = 0; i < frames && !closed; ++i) {
          const auto ev = window->PumpEvents(input);
          if (ev.resized) renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
          closed = closed || ev.closeRequested;
          tw.Step();
          sawSpace = sawSpace || input.state().GetKeyDown(engine::Key::Space);
          window->Swap();
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      };
      // A few frames first, so the window is up before it is searched for by title.
      pump(10);
      const unsigned long id = x.FindWindow("Vesk");
      ASSERT_NE(id, 0u) << "the window is on the X server";
      // No window manager: the window sits where SDL centred it on the 1024 x 768 screen.
      (void)x.Run("xdotool mousemove --sync 512 384");
      // The 640 x 480 window starts at 192, 144 on that screen, so 512, 384 falls on its pixel
      // 320, 240, the middle of the button. Pumping here lets the pointer arrive before the press.
      pump(5);
      (void)x.Run("xdotool click 1");
      pump(10);
      EXPECT_EQ(clicks, 1) << "the click reached the button";
      (void)x.Run("xdotool key space");
      pump(10);
      EXPECT_TRUE(sawSpace) << "the key press reached the game";

      (void)x.Run("xdotool windowsize " + std::to_string(id) + " 800 600");
      pump(20);
      EXPECT_EQ(engine::Screen::width(), 800);
      EXPECT_EQ(engine::Screen::height(), 600);
      EXPECT_NEAR(canvas.appliedScale(), 1.25f, 0.01f) << "the canvas follows the new size";
      const auto& corners = static_cast<engine::RectTransform&>(buttonObject.transform()).GetWorldCorners();
      // The button is 200 units wide, and 200 * 1.25 = 250 pixels.
      EXPECT_NEAR(corners[3].x - corners[0].x, 250.f, 1.f) << "the button scaled with it";

      // The mouse as one finger (vesk --touch): press, drag and lift are one touch, in window
      // pixels, even while the game has locked the cursor; the mouse itself stays silent.
      // (One process keeps one X connection, so this shares the server of the checks above.)
      window->SetMouseAsFinger(true, input);
      engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
      // A copy of the touch as last seen. It outlives the finger, so the final phase can still be
      // checked after the touch has left the input state.
      std::optional<engine::Touch> last;
      bool sawMouseButton = false, sawMouseDelta = false;
      int most = 0;
      // Pumps one frame at a time and looks after each, since an Ended touch or a stray mouse
      // button could come and go within a longer pump. The flags and the highest touch count cover
      // all frames watched, not just the last.
      const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
          pump(1);
          window->ApplyCursor();
          const engine::InputState& s = input.state();
          if (const engine::Touch* t = s.FindTouch(engine::Window::kMouseFingerId)) last = *t;
          most = std::max(most, s.touchCount());
          sawMouseButton = sawMouseButton || s.GetMouseButton(engine::MouseButton::Left);
          sawMouseDelta = sawMouseDelta || s.mouseDelta() != glm::vec2(0.f);
        }
      };
      // With --window, xdotool counts from the window's top left, y down. Touch positions count
      // from the bottom left, so 100, 500 on a window 600 high reads as 100, 100, and 160, 440 as
      // 160, 160.
      const std::string at = "xdotool mousemove --sync --window " + std::to_string(id) + " ";
      (void)x.Run(at + "100 500");
      watch(5);
      EXPECT_FALSE(last) << "moving without a press is no touch";
      (void)x.Run("xdotool mousedown 1");
      watch(5);
      ASSERT_TRUE(last) << "the press is a finger";
      EXPECT_NEAR(last->startPosition.x, 100.f, 1.f);
      EXPECT_NEAR(last->startPosition.y, 100.f, 1.f) << "bottom-left origin on the 800 x 600 window";
      (void)x.Run(at + "160 440");
      watch(5);
      EXPECT_NEAR(last->position.x, 160.f, 1.f) << "the drag moves it, not the view";
      EXPECT_NEAR(last->position.y, 160.f, 1.f);
      (void)x.Run("xdotool mouseup 1");
      watch(5);
      EXPECT_EQ(last->phase, engine::TouchPhase::Ended);
      EXPECT_EQ(input.state().touchCount(), 0);
      EXPECT_EQ(most, 1);
      EXPECT_FALSE(sawMouseButton);
      EXPECT_FALSE(sawMouseDelta);
      // The drag stays left of the button, which begins at x = 220 * 1.25 = 275 after the resize,
      // so the count from the earlier mouse click must not change.
      EXPECT_EQ(clicks, 1) << "a finger lifted off the canvas clicks nothing";
      // The lock state is set through a static call and isn't tied to this window, so it is put
      // back by hand.
      engine::Cursor::SetLockState(engine::CursorLockMode::None);
      window->SetMouseAsFinger(false, input);

      x.RequestClose(id);
      // Thirty frames is the upper bound; the loop ends as soon as the request arrives.
      pump(30);
      EXPECT_TRUE(closed) << "closing the window is reported";
    }
    store.Close();
  }
  // Opened anew after the first store is closed, so the value can only come from the files in the
  // directory.
  engine::SettingsStore again = engine::SettingsStore::Open(dir);
  EXPECT_EQ(again.GetInt("clicked"), 1) << "the click's setting is on disk";
  again.Close();
  fs::remove_all(dir);
  // The screen size is global too; without this, later tests in the process would start with the
  // size left by this window.
  engine::Screen::ResetState();
}

// Runs the executable through the shell and returns its exit code, or -1 if the pipe can't be
// opened or the shell doesn't exit normally. The env text goes in front of the command, so it may
// be assignments or an env call. Standard error is merged into the output, and the output is read
// to its end before pclose collects the status.
int RunVesk(const std::string& env, const std::string& args, std::string* output = nullptr) {
  const std::string cmd = env + " " + VESK_EXECUTABLE + " " + args + " 2>&1";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VeskWindow, ClosingTheWindowExitsZeroWithTheStoreOnDisk) {
  testing_support::XvfbServer x;
  ASSERT_TRUE(x.ready());
  const fs::path dir = TempDir("vesk-close");
  const std::string cmd = "DISPLAY=" + x.display() + " SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null " +
                          std::string(VESK_EXECUTABLE) + " --no-vsync --size 320x240 --data-dir " + dir.string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  // RunVesk would block until the program ends, but this test has to act while it runs, hence the
  // fork. If exec fails, the child leaves through _exit, so it never runs the test program's own
  // exit handlers.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  unsigned long id = 0;
  // Waits up to 200 * 50 ms = 10 seconds for the window, and goes on as soon as it has an id.
  for (int i = 0; i < 200 && id == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    id = x.FindWindow("Vesk");
  }
  ASSERT_NE(id, 0u) << "vesk opened its window";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x.RequestClose(id);
  int status = -1;
  // With WNOHANG, waitpid returns 0 while the child still runs. Status goes back to -1 on each
  // such round, so -1 after the loop means the 10 seconds ran out, and any other value is a real
  // exit status.
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    status = -1;
  }
  if (status == -1) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "vesk did not exit after its window was closed";
  }
  std::ifstream log(dir / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // The program's output was sent to a file and is read back just to explain a failure here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_TRUE(fs::exists(dir / engine::SettingsStore::kFileName)) << "the settings store is on disk";
  fs::remove_all(dir);
}

TEST(VeskWindow, WithoutAnyDisplayItSaysWhyAndExitsNonZero) {
  std::string out;
  // Removing both display variables and forcing the x11 driver leaves SDL no server to connect to,
  // even when the tests run on a desktop. The null audio driver keeps sound hardware out of the
  // result.
  const int code = RunVesk("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null",
                           "--frames 1 --data-dir " + TempDir("vesk-nodisplay").string(), &out);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("cannot start the video system"), std::string::npos) << out;
}

TEST(VeskWindow, OffscreenScreenshotFromTheCommandLine) {
  const fs::path shot = fs::path(VESK_TEST_PICTURES_DIR) / "vesk-offscreen.png";
  // The picture's path is fixed, so one left by an earlier run must go first, or it could pass for
  // the new one.
  fs::remove(shot);
  std::string out;
  EXPECT_EQ(RunVesk("ALSOFT_DRIVERS=null", "--offscreen --size 320x200 --frames 3 --screenshot " + shot.string() +
                                              " --data-dir " + TempDir("vesk-shot").string(), &out), 0) << out;
  const auto img = engine::gpu::ReadImage(shot);
  EXPECT_EQ(img.width, 320);
  EXPECT_EQ(img.height, 200);
}

TEST(VeskWindow, HeadlessRefusesDrawingFlags) {
  std::string out;
  EXPECT_EQ(RunVesk("", "--headless --screenshot x.png", &out), 2);
  EXPECT_NE(out.find("--headless draws nothing"), std::string::npos) << out;
  // A bad value ends with the same code 2 as the conflicting flags above: 12 has a width but no
  // height.
  EXPECT_EQ(RunVesk("", "--size 12", &out), 2);
  EXPECT_NE(out.find("--size wants WxH"), std::string::npos) << out;
}

// Losing focus, being minimised or sent to the background pauses the game, stops the audio
// output and makes the store durable; coming back resumes. The events are pushed into SDL's
// queue, so they take the same path through PumpEvents as the platform's own.
TEST(WindowFocus, LosingFocusPausesSilencesAndMakesTheStoreDurable) {
  const fs::path dir = TempDir("vesk-focus-store");
  engine::WindowOptions o;
  o.width = 320;
  o.height = 240;
  o.offscreen = true;
  std::string error;
  auto window = engine::Window::Open(o, error);
  ASSERT_TRUE(window) << error;
  engine::SettingsStore store = engine::SettingsStore::Open(dir);
  int backgrounds = 0;
  // Stands in for the game's own save on background. The handler holds references to the counter
  // and the store, so it is removed by its token before the store is closed.
  const int token = engine::Application::AddBackgroundHandler([&] {
    ++backgrounds;
    store.OnBackground();
  });
  {
    testing_support::TestWorld tw(1.0 / 60);
    auto& audio = tw->AddSystem<engine::AudioSystem>(engine::AudioDevice::OpenDefault());
    auto& input = engine::InputSystem::Of(tw.world());
    engine::FocusPause focus;
    // The ASSERT leaves just this lambda, not the test. The event starts zeroed, and for the
    // app-level events the window event code is simply 0.
    const auto push = [](Uint32 type, Uint8 windowEvent) {
      SDL_Event e{};
      e.type = type;
      e.window.event = windowEvent;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    struct Case {
      const char* what;
      Uint32 lose, loseEvent, regain, regainEvent;
    };
    const Case cases[] = {
        {"focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
        {"background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
    };
    int expectedBackgrounds = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // The round's number is also the value written, 1, 2, then 3, so a value left on disk by the
      // round before can't pass for this one.
      store.SetInt("written", ++expectedBackgrounds);
      push(c.lose, static_cast<Uint8>(c.loseEvent));
      push(c.lose, static_cast<Uint8>(c.loseEvent));  // twice: still one pause
      EXPECT_TRUE(focus.Apply(window->PumpEvents(input), tw.world()));
      EXPECT_TRUE(focus.paused());
      EXPECT_FALSE(window->focused());
      EXPECT_TRUE(audio.device().outputPaused()) << "the output is stopped";
      EXPECT_EQ(backgrounds, expectedBackgrounds) << "the background handlers ran once";
      // A second store opened on the same directory, while the first is still open, sees only what
      // has reached the disk.
      EXPECT_EQ(engine::SettingsStore::Open(dir).GetInt("written"), expectedBackgrounds)
          << "what was written before is on disk";
      // Apply returns the current state rather than a change, so a pump without events still
      // answers true.
      EXPECT_TRUE(focus.Apply(window->PumpEvents(input), tw.world())) << "nothing new: still paused";

      push(c.regain, static_cast<Uint8>(c.regainEvent));
      EXPECT_FALSE(focus.Apply(window->PumpEvents(input), tw.world()));
      EXPECT_TRUE(window->focused());
      EXPECT_FALSE(audio.device().outputPaused()) << "the output plays again";
      EXPECT_EQ(backgrounds, expectedBackgrounds) << "coming back saves nothing";
    }
  }
  engine::Application::RemoveBackgroundHandler(token);
  store.Close();
  fs::remove_all(dir);
}

// A gamepad's left stick becomes the input's analogue move axis and its right stick look motion,
// from SDL's own controller events (pushed here: no pad is plugged in).
TEST(WindowGamepad, SticksBecomeTheMoveAxisAndLookMotion) {
  engine::WindowOptions o;
  o.width = 320;
  o.height = 240;
  o.offscreen = true;
  std::string error;
  auto window = engine::Window::Open(o, error);
  ASSERT_TRUE(window) << error;
  testing_support::TestWorld tw(1.0 / 60);
  auto& input = engine::InputSystem::Of(tw.world());
  const auto axis = [](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  // Pumping hands the queued events to the input, and the step makes them visible to the game.
  // Both axes of a stick are pushed before this, since SDL reports each in an event of its own.
  const auto pumpAndStep = [&] {
    (void)window->PumpEvents(input);
    tw.Step();
  };
  struct Case {
    const char* name;
    Sint16 x, y;     // SDL's left stick, y down
    glm::vec2 move;  // what the game reads, y forward
  };
  // The numbers fit a dead zone of 0.2 on the stick's length: half right gives (0.5 - 0.2) / 0.8 =
  // 0.375. The diagonal has length 1 and so keeps 0.7071 on both axes, where a dead zone per axis
  // would give about 0.634. The resting case has a length of about 0.11 and reads 0. Down is
  // positive for SDL, so y changes sign.
  const Case cases[] = {
      {"resting a little off centre reads 0", 3000, -2000, {0, 0}},
      {"half right: the travel past the dead zone, rescaled", 16384, 0, {0.375f, 0}},
      {"full forward", 0, -32767, {0, 1}},
      {"full back-left", -23170, 23170, {-0.7071f, -0.7071f}},
      {"let go", 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    pumpAndStep();
    EXPECT_NEAR(engine::Input::moveAxis().x, c.move.x, 2e-3f);
    EXPECT_NEAR(engine::Input::moveAxis().y, c.move.y, 2e-3f);
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::W) || engine::Input::GetKey(engine::Key::D)) << "no keys pressed";
    // SDL reports an axis when it moves, so a stick held still sends nothing and the last position
    // has to be kept.
    pumpAndStep();
    EXPECT_NEAR(engine::Input::moveAxis().y, c.move.y, 2e-3f) << "held without new events";
  }

  axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  pumpAndStep();
  // Look motion is a per-frame delta, so a held stick has to add it again on each pump, by the
  // same amount, and stop once the axis is back at 0.
  const float perPump = engine::Input::mouseDelta().x;
  EXPECT_GT(perPump, 0.f) << "the right stick turns the view";
  EXPECT_EQ(engine::Input::mouseDelta().y, 0.f);
  pumpAndStep();
  EXPECT_FLOAT_EQ(engine::Input::mouseDelta().x, perPump) << "and keeps turning while held";
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  pumpAndStep();
  EXPECT_EQ(engine::Input::mouseDelta(), glm::vec2(0.f));

  // The stick is still pushed forward when the pad goes, and no event brings it back to the
  // centre. The removal itself has to clear the axis, or the player would walk on forever.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
  pumpAndStep();
  ASSERT_GT(engine::Input::moveAxis().y, 0.9f);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  ASSERT_EQ(SDL_PushEvent(&removed), 1);
  pumpAndStep();
  EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0.f)) << "a pulled pad holds no stick";
}

}  // namespace
