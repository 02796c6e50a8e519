// The shipped gameplay scene drawn offscreen and checked by properties of the picture, never by
// pixels: the house is dark with the flashlight as the main light, the quest text is where it
// belongs, and the clown in the light reads as a clown (white face, red nose and hair) at 5 m.
// The pictures stay under the build's screenshots/ for a person to look at.
#include "content_world.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/input/input_script.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/gpu/image_file.h"
#include "engine/math/rotations.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_script.h"
#include "engine/window/window.h"
#include "game/enemy/killer_clown.h"
#include "game/world/key_pad_controller.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_core.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>
#include <cmath>
#include <filesystem>
#include <vector>

namespace content_test {
namespace {

using testing_support::FractionDiffering;
using testing_support::MeanLuma;

constexpr int kW = 640, kH = 360;
constexpr int kGameplay = 1;

float Luma(glm::vec3 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

// Pixels of a rectangle (origin bottom-left, ends excluded) for which `pick` holds, as a fraction.
template <typename F>
float Share(const engine::gpu::Image& img, glm::vec2 lo, glm::vec2 hi, F pick) {
  int n = 0, hit = 0;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x, ++n) hit += pick(testing_support::PixelAt(img, x, y));
  return n ? static_cast<float>(hit) / static_cast<float>(n) : 0.f;
}

// A widget's rectangle on screen, pixels: min and max corners.
std::pair<glm::vec2, glm::vec2> ScreenRect(const engine::GameObject& o) {
  const auto& c = static_cast<const engine::RectTransform&>(o.transform()).GetWorldCorners();
  glm::vec2 lo(c[0]), hi(c[0]);
  for (const auto& v : c) lo = glm::min(lo, glm::vec2(v)), hi = glm::max(hi, glm::vec2(v));
  return {lo, hi};
}

void Keep(const engine::gpu::Image& img, const std::string& name) {
  std::filesystem::create_directories(VESK_SCREENSHOTS_DIR);
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_SCREENSHOTS_DIR) + "/" + name + ".png", img));
}

class GameplayPictures : public ::testing::Test {
 protected:
  explicit GameplayPictures(int width = kW, int height = kH) : width_(width), height_(height) {}
  void SetUp() override {
    engine::WindowOptions o;
    o.width = width_;
    o.height = height_;
    o.offscreen = true;
    std::string error;
    window = engine::Window::Open(o, error);
    ASSERT_TRUE(window) << error;
    (void)engine::Screen::SetResolution(width_, height_);
  }
  void TearDown() override {
    engine::QualitySettings::ResetState();
    engine::Screen::ResetState();
  }
  // Plays the scene headless past the intro; the caller poses it, then Draw renders it.
  void Start(int difficulty) {
    Open(difficulty);
    if (HasFatalFailure()) return;
    const engine::ClickResult skip = engine::UiScript(w->world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w->Step(30);
    player = fpkit::KitCore::Instance()->player();
    ASSERT_NE(player, nullptr);
  }
  // Opens the scene and plays it into its intro.
  void Open(int difficulty) {
    w = std::make_unique<ContentWorld>();
    w->store.SetInt("difficultyLevel", difficulty);
    ASSERT_TRUE(w->Open(kGameplay)) << w->failure;
    w->Step(20);
  }
  // The screen rectangle of a UI object: x0, y0, x1, y1 in pixels, origin bottom-left.
  [[nodiscard]] std::array<int, 4> PixelRect(const std::string& path) const {
    const engine::GameObject* o = w->world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {0, 0, 0, 0};
    const auto& c = static_cast<const engine::RectTransform&>(o->transform()).GetWorldCorners();
    return {static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
  }
  engine::gpu::Image Draw(const std::string& name) {
    engine::Renderer* drawing = w->world.GetSystem<engine::Renderer>();
    auto& renderer = drawing ? *drawing : w->world.AddSystem<engine::Renderer>();
    EXPECT_TRUE(renderer.programsReady());
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    w->Step(2);
    engine::gpu::Image img = renderer.ReadScreen();
    drawCalls = static_cast<int>(renderer.stats().gpu.drawCalls);
    RecordProperty("drawCalls", drawCalls);  // for the note; the goal is met in the benchmark
    Keep(img, name);
    return img;
  }
  [[nodiscard]] glm::vec2 OnScreen(glm::vec3 p) const {
    auto* cam = player->GetComponentInChildren<engine::Camera>();
    return glm::vec2(cam->WorldToScreenPoint(p));
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<ContentWorld> w;
  engine::GameObject* player = nullptr;
  int drawCalls = 0;
  int width_, height_;
};

// The keypad's panel at the interface's reference size, 1280 x 720.
class GameplayPicturesWide : public GameplayPictures {
 protected:
  GameplayPicturesWide() : GameplayPictures(1280, 720) {}
};

TEST_F(GameplayPictures, LevelOneAtItsStartIsDarkWithTheFlashlightAsTheMainLight) {
  Start(2);
  const auto img = Draw("level1-start");
  ASSERT_EQ(img.width, kW);
  const float whole = MeanLuma(img, kW / 2, kH / 2, kH / 2 - 1);
  EXPECT_GT(whole, 2.f) << "not blank";
  EXPECT_LT(whole, 80.f) << "a dark house";
  // A lit area where the flashlight falls, far brighter than the dark quarter of the view
  // (patches of the 3D view only, clear of the on-screen controls).
  std::vector<float> patches;
  for (int y = 150; y < kH - 50; y += 20)
    for (int x = 12; x < kW - 12; x += 20)
      if (x < kW - 90 || y < 230) patches.push_back(MeanLuma(img, x, y, 8));  // not the hint button
  std::sort(patches.begin(), patches.end());
  const float darkQuarter = patches[patches.size() / 4], brightest = patches.back();
  EXPECT_GT(brightest, 30.f) << "a lit area";
  EXPECT_GT(brightest, 3.f * darkQuarter) << "brightest " << brightest << " dark quarter " << darkQuarter;
  // The objective is written across the top: bright text pixels on the dark strip.
  EXPECT_GT(FractionDiffering(img, kW / 4, kH - 40, 3 * kW / 4, kH - 5, {0, 0, 0}, 100), 0.01f) << "the quest line";
  EXPECT_LT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 2), 0.999f) << "not uniform";
  // The move stick is its ring sprite, not a square: bright on the ring, the scene behind at the
  // rectangle's corners.
  const auto [x0, y0, x1, y1] = PixelRect("/Controls/ControlsCanvas/Rig/MoveStick");
  const glm::vec2 centre((x0 + x1) / 2.f, (y0 + y1) / 2.f);
  const float half = (x1 - x0) / 2.f;
  float ring = 0, corners = 0;
  for (int k = 0; k < 24; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 24.f;
    ring += MeanLuma(img, static_cast<int>(centre.x + 0.85f * half * std::cos(a)),
                     static_cast<int>(centre.y + 0.85f * half * std::sin(a)), 0) / 24.f;
  }
  for (const glm::vec2 d : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
    corners += MeanLuma(img, static_cast<int>(centre.x + d.x * 0.88f * half), static_cast<int>(centre.y + d.y * 0.88f * half), 2) / 4.f;
  EXPECT_GT(ring, corners + 40) << "ring " << ring << " corners " << corners;
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

// The panels over the game: their buttons' labels sit on the buttons (the end panels' buttons
// hang from the panel's lower corners, where a stretched label once slid off by half a button).
struct GamePanel {
  const char* name;
  std::vector<const char*> buttons;
};

void PrintTo(const GamePanel& p, std::ostream* os) { *os << p.name; }

class GamePanelPicture : public GameplayPictures, public ::testing::WithParamInterface<GamePanel> {};

TEST_P(GamePanelPicture, KeepsItsLabelsOnItsButtons) {
  const GamePanel& c = GetParam();
  Start(2);
  engine::GameObject* o = w->Find("/Canvas")->FindChild(c.name);
  ASSERT_NE(o, nullptr) << c.name;
  o->SetActive(true);
  const auto img = Draw(std::string("panel-") + c.name);
  for (const char* button : c.buttons) {
    const auto [x0, y0, x1, y1] = PixelRect(std::string("/Canvas/") + c.name + "/" + button);
    const int qx = (x1 - x0) / 4, qy = (y1 - y0) / 4;
    EXPECT_GT(FractionDiffering(img, x0 + qx, y0 + qy, x1 - qx, y1 - qy, {0, 0, 0}, 170), 0.05f) << button << "'s label";
    // One line, and nothing of the label spills past the button's ends or over its top.
    EXPECT_LT(FractionDiffering(img, x0, y1 - qy, x1, y1, {0, 0, 0}, 170), 0.01f) << button;
    EXPECT_LT(FractionDiffering(img, x1, y0 + qy, std::min(kW, x1 + 12), y1 - qy, {0, 0, 0}, 170), 0.01f) << button;
    EXPECT_LT(FractionDiffering(img, std::max(0, x0 - 12), y0 + qy, x0, y1 - qy, {0, 0, 0}, 170), 0.01f) << button;
  }
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

INSTANTIATE_TEST_SUITE_P(GameplayPictures, GamePanelPicture,
                         ::testing::Values(GamePanel{"FinishedPanel", {"NextButton", "MenuButton"}},
                                           GamePanel{"FailedPanel", {"RestartButton", "ExitButton"}},
                                           GamePanel{"PauseMenu", {"ResumeButton", "ExitButton"}},
                                           GamePanel{"GameOver", {"WatchVideo"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A blow's splash is a splatter of blood over the view: red at its heart, ragged, the view still
// showing at the corners of its rectangle.
TEST_F(GameplayPictures, ABlowLeavesASplatterNotARectangle) {
  Start(2);
  engine::GameObject* splash = w->Find("/Canvas")->FindChild("Blood0");
  ASSERT_NE(splash, nullptr);
  splash->SetActive(true);
  const auto img = Draw("blood-splash");
  const auto [x0, y0, x1, y1] = PixelRect("/Canvas/Blood0");
  const auto red = [&](int x, int y) {
    const glm::vec3 p = testing_support::PixelAt(img, x, y);
    return p.r > 40 && p.r > 2.5f * p.g;
  };
  int heart = 0, corners = 0;
  for (int d = -6; d <= 6; d += 3)
    for (int e = -6; e <= 6; e += 3) {
      heart += red((x0 + x1) / 2 + d, (y0 + y1) / 2 + e);
      corners += red(x0 + 4 + d + 6, y0 + 4 + e + 6) + red(x1 - 16 + d + 6, y1 - 16 + e + 6);
    }
  EXPECT_GT(heart, 20) << "red at the heart of the splash";
  EXPECT_LT(corners, 5) << "clear at its rectangle's corners";
}

// The puzzle and note panels, as a level places them: scaled with the screen like the rest of
// the interface (the whole panel fits the small picture), every button's figure on its button.
struct PuzzlePanel {
  const char* name;
  const char* templatePath;
  const char* panel;  // under the template's root; activated with its ancestors
  std::vector<const char*> buttons;
};

void PrintTo(const PuzzlePanel& p, std::ostream* os) { *os << p.name; }

class PuzzlePanelPicture : public GameplayPictures, public ::testing::WithParamInterface<PuzzlePanel> {};

TEST_P(PuzzlePanelPicture, FitsTheScreenAndLabelsItsButtons) {
  const PuzzlePanel& c = GetParam();
  Start(2);
  engine::LoadErrors errors;
  engine::GameObject* root = engine::SceneLoader::Instantiate(w->world, c.templatePath, nullptr, &errors);
  ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].ToString());
  const std::string at = root->path() + "/" + c.panel;
  for (engine::GameObject* o = root; ; ) {  // activate the path down to the panel
    o->SetActive(true);
    if (o->path() == at) break;
    const std::string rest = at.substr(o->path().size() + 1);
    o = o->FindChild(rest.substr(0, rest.find('/')));
    ASSERT_NE(o, nullptr) << at;
  }
  const auto img = Draw(std::string("panel-") + c.name);
  const auto [px0, py0, px1, py1] = PixelRect(at);
  EXPECT_TRUE(px0 >= 0 && py0 >= 0 && px1 <= kW && py1 <= kH)
      << "the whole panel on screen: " << px0 << "," << py0 << " - " << px1 << "," << py1;
  for (const char* button : c.buttons) {
    const auto [x0, y0, x1, y1] = PixelRect(at + "/" + button);
    const int qx = (x1 - x0) / 4, qy = (y1 - y0) / 4;
    EXPECT_GT(FractionDiffering(img, x0 + qx, y0 + qy, x1 - qx, y1 - qy, {0, 0, 0}, 170), 0.02f) << button << "'s figure";
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameplayPictures, PuzzlePanelPicture,
    ::testing::Values(
        PuzzlePanel{"keypad", "templates/world/keypad.template.yaml", "KeyPadCanvas/KeyPadUI",
                    {"Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Key0", "Clear", "Enter", "Close"}},
        PuzzlePanel{"dialpad", "templates/world/dial_pad.template.yaml", "PadCanvas/Panel",
                    {"Close", "Row/Dial0", "Row/Dial4", "Row/Dial8"}},
        PuzzlePanel{"note", "templates/world/note.template.yaml", "NoteCanvas/NoteUI", {"Close"}}),
    [](const auto& p) { return std::string(p.param.name); });

// The interact button, as it shows while the player looks at something to use: round, the hand
// in its upper half and "Use" under it.
TEST_F(GameplayPictures, TheInteractButtonShowsAHandAndUse) {
  Start(2);
  // Without the prompt's manager the kit leaves the button alone: shown for the picture.
  w->world.Destroy(*w->Find("/Controls/InteractPrompt"));
  w->Step();
  engine::GameObject* button = w->Find("/Controls/ControlsCanvas/Rig")->FindChild("Interact");
  ASSERT_NE(button, nullptr);
  button->SetActive(true);
  const auto img = Draw("interact-button");
  const auto [x0, y0, x1, y1] = PixelRect("/Controls/ControlsCanvas/Rig/Interact");
  const int cx = (x0 + x1) / 2, h = y1 - y0;
  const auto share = [&](int ya, int yb, auto pick) {
    int n = 0, hit = 0;
    for (int y = ya; y < yb; ++y)
      for (int x = cx - h / 5; x < cx + h / 5; ++x, ++n) hit += pick(testing_support::PixelAt(img, x, y));
    return n ? static_cast<float>(hit) / static_cast<float>(n) : 0.f;
  };
  const auto cream = [](glm::vec3 p) { return p.r > 150 && p.g > 110 && p.b < p.r - 30; };
  EXPECT_GT(share(y0 + h / 2, y0 + 5 * h / 6, cream), 0.25f) << "the hand above the middle";
  EXPECT_GT(share(y0 + h / 8, y0 + h / 3, [](glm::vec3 p) { return p.r > 200 && p.g > 180; }), 0.05f) << "Use below it";
  EXPECT_LT(testing_support::MeanLuma(img, x0 + 2, y0 + 2, 1), testing_support::MeanLuma(img, cx, y0 + 4, 1))
      << "round: the rectangle's corner is not drawn";
}

TEST_F(GameplayPictures, TheIntroSkipLabelSitsOnItsButton) {
  Open(2);
  const auto img = Draw("intro-skip");
  const auto [x0, y0, x1, y1] = PixelRect("/Canvas/Cutscene/Sequence/SkipButton");
  ASSERT_GT(x1 - x0, 20);
  // Light letters in the middle half of the button; none just outside it.
  const int qx = (x1 - x0) / 4, qy = (y1 - y0) / 4;
  EXPECT_GT(FractionDiffering(img, x0 + qx, y0 + qy, x1 - qx, y1 - qy, {0, 0, 0}, 170), 0.05f) << "the label";
  EXPECT_LT(FractionDiffering(img, x0, std::max(0, y0 - 12), x1, y0, {0, 0, 0}, 170), 0.01f) << "nothing below";
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

TEST_F(GameplayPictures, TheClownInTheLightReadsAsAClownAtFiveMetres) {
  Start(0);  // he never chases at the baby difficulty: he stays put for the picture
  auto* clown = w->world.FindObjectOfType<vesk::KillerClown>();
  ASSERT_NE(clown, nullptr);
  // The clown in the ground corridor, facing the player 5 m to the west.
  engine::GameObject& body = clown->gameObject();
  body.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
  body.transform().SetPosition({10, 0, 7});
  body.transform().SetRotation(engine::Rotations::Euler(0, 270, 0));
  player->transform().SetPosition({5, 0.05f, 7});
  player->GetComponent<fpkit::FirstPersonController>()->SetLook(90, 0);
  w->Step(3);
  const auto img = Draw("clown-5m");
  const glm::vec2 face = OnScreen({10, 1.82f, 7});
  ASSERT_GT(face.x, 0);
  ASSERT_LT(face.x, kW);
  // The lit face is pale against the dark picture; red (nose, hair, mouth) shows around it.
  const int fx = static_cast<int>(face.x), fy = static_cast<int>(face.y);
  const float faceLuma = MeanLuma(img, fx, fy, 4);
  EXPECT_GT(faceLuma, 90.f) << "a pale face";
  EXPECT_GT(faceLuma, MeanLuma(img, kW / 2, kH / 2, kH / 2 - 1) + 40) << "in the dark";
  int red = 0;
  for (int y = fy - 30; y < fy + 30; ++y)
    for (int x = fx - 30; x < fx + 30; ++x) {
      const glm::vec3 p = testing_support::PixelAt(img, x, y);
      if (p.r > 60 && p.r > 2.f * p.g && p.r > 2.f * p.b) ++red;
    }
  EXPECT_GT(red, 12) << "red nose, hair and grin";
  EXPECT_LE(drawCalls, 400) << "draw calls " << drawCalls;
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

// The player at a keypad on the corridor wall, its panel open over the dark house with two digits
// typed: the panel stands out, the typed digits sit in the entry field, and each key shows its
// label inside its own button.
TEST_F(GameplayPicturesWide, TheKeypadPanelOpenWithItsDigits) {
  Start(2);
  engine::LoadErrors errors;
  std::string reason;
  engine::Template* t = engine::AssetDatabase::Of(w->world).LoadTemplate("templates/world/keypad.template.yaml", errors, reason);
  ASSERT_NE(t, nullptr) << reason;
  // On the south wall of the ground corridor (its face at z 6.1), facing the corridor, placed
  // as a level places it; the player a step away.
  engine::GameObject* keypad = engine::SceneLoader::Instantiate(*t, nullptr, {4, 0, 6.15f}, engine::Rotations::Euler(0, 180, 0), &errors);
  ASSERT_NE(keypad, nullptr) << (errors.empty() ? "" : errors.front().ToString());
  player->transform().SetPosition({4, 0.05f, 7.2f});
  player->GetComponent<fpkit::FirstPersonController>()->SetLook(180, 0);
  w->Step(5);
  engine::InputScript input(w->world);
  input.TapKey(engine::Key::E);
  w->Step(3);
  const std::string panel = keypad->path() + "/KeyPadCanvas/KeyPadUI";
  ASSERT_TRUE(w->Find(panel)) << "the interact key opened the panel";
  EXPECT_FALSE(w->Find("/Controls/ControlsCanvas")) << "the on-screen controls make way";
  for (const char* key : {"/Key4", "/Key7"}) {
    const engine::ClickResult r = engine::UiScript(w->world).Click(panel + key);
    ASSERT_TRUE(r) << r.message;
    w->Step();
  }
  ASSERT_EQ(w->Find(panel + "/Entry")->GetComponent<engine::InputField>()->text(), "47");
  const auto img = Draw("keypad-open");
  const auto [lo, hi] = ScreenRect(*w->Find(panel));
  EXPECT_GT(lo.x, 0.f);
  EXPECT_LT(hi.y, static_cast<float>(height_)) << "the whole panel on screen";
  const float around = MeanLuma(img, 100, height_ / 2, 60);
  EXPECT_LT(around, 60.f) << "the dark house around the panel";
  // The entry field is pale with dark digits in its middle, none at its far right.
  const auto [elo, ehi] = ScreenRect(*w->Find(panel + "/Entry"));
  const auto dark = [](glm::vec3 p) { return Luma(p) < 90.f; };
  const glm::vec2 mid = (elo + ehi) * 0.5f;
  EXPECT_GT(Share(img, elo, ehi, [](glm::vec3 p) { return Luma(p) > 150.f; }), 0.5f) << "a pale entry field";
  EXPECT_GT(Share(img, {mid.x - 30, elo.y + 8}, {mid.x + 30, ehi.y - 8}, dark), 0.05f) << "the digits typed";
  EXPECT_LT(Share(img, {ehi.x - 30, elo.y + 8}, {ehi.x - 4, ehi.y - 8}, dark), 0.01f) << "nothing beyond them";
  // Every key: its white label drawn inside it near the middle, not at its edges (the key's
  // rounded face and lighter rim are far darker than the label).
  for (const char* key : {"Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Clear", "Enter"}) {
    SCOPED_TRACE(key);
    const auto [klo, khi] = ScreenRect(*w->Find(panel + "/" + key));
    const auto label = [](glm::vec3 p) { return Luma(p) > 170.f; };
    const glm::vec2 c = (klo + khi) * 0.5f;
    EXPECT_GT(Share(img, c - glm::vec2(18, 14), c + glm::vec2(18, 14), label), 0.04f) << "a label in the middle";
    EXPECT_LT(Share(img, klo + glm::vec2(1, 1), {klo.x + 12, khi.y - 1}, label), 0.02f) << "and not at the left edge";
  }
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

// The clown hunting the player down the ground corridor at the hardest difficulty, caught in the
// flashlight a few metres away: a pale face in the light, red around it, the rest dark.
TEST_F(GameplayPictures, TheClownInTheFlashlightDuringAChase) {
  Start(4);
  auto* clown = w->world.FindObjectOfType<vesk::KillerClown>();
  ASSERT_NE(clown, nullptr);
  // The player in the west half of the corridor looking east; the clown further along it.
  player->transform().SetPosition({5, 0.05f, 7});
  player->GetComponent<fpkit::FirstPersonController>()->SetLook(90, 0);
  ASSERT_TRUE(clown->gameObject().GetComponent<engine::NavMeshAgent>()->Warp({16, 0, 7}));
  bool near = false;
  for (int i = 0; i < 10 * 60 && !near && !clown->isPlayerDead; ++i) {
    w->Step();
    near = clown->State() == vesk::ClownAIState::Chase &&
           glm::distance(clown->transform().position(), player->transform().position()) < 4.5f;
  }
  ASSERT_TRUE(near) << "he ran at the player";
  const auto img = Draw("clown-chase");
  ASSERT_EQ(clown->State(), vesk::ClownAIState::Chase) << "still hunting as the picture is taken";
  EXPECT_FALSE(clown->isPlayerDead);
  const float metres = glm::distance(clown->transform().position(), player->transform().position());
  EXPECT_GT(metres, 2.f);
  const glm::vec2 face = OnScreen(clown->gameObject().FindChild("LookPoint")->transform().position());
  ASSERT_GT(face.x, 40);
  ASSERT_LT(face.x, kW - 40);
  ASSERT_GT(face.y, 40);
  ASSERT_LT(face.y, kH - 40);
  const int fx = static_cast<int>(face.x), fy = static_cast<int>(face.y);
  const float whole = MeanLuma(img, kW / 2, kH / 2, kH / 2 - 1);
  EXPECT_GT(whole, 2.f) << "not blank";
  EXPECT_LT(whole, 80.f) << "a dark house";
  // The lit face is the brightest thing about: somewhere near the look point it is pale.
  float brightest = 0;
  for (int y = fy - 24; y <= fy + 24; y += 4)
    for (int x = fx - 24; x <= fx + 24; x += 4) brightest = std::max(brightest, MeanLuma(img, x, y, 3));
  EXPECT_GT(brightest, 90.f) << "a pale face in the light, " << metres << " m away";
  EXPECT_GT(brightest, whole + 50) << "against the dark";
  int red = 0;
  for (int y = fy - 40; y < fy + 40; ++y)
    for (int x = fx - 40; x < fx + 40; ++x) {
      const glm::vec3 p = testing_support::PixelAt(img, x, y);
      if (p.r > 60 && p.r > 2.f * p.g && p.r > 2.f * p.b) ++red;
    }
  EXPECT_GT(red, 12) << "red nose, hair and grin";
  EXPECT_LT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 2), 0.999f) << "not uniform";
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

}  // namespace
}  // namespace content_test
