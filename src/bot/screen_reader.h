#pragma once
// What a person sees of the interface: every visible text on a screen-space canvas, with its
// rectangle on screen, and the button it labels. Reads only; queues nothing.
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bot {

struct ScreenRect {
  glm::vec2 min{0.f}, max{0.f};  // pixels, origin bottom-left
  [[nodiscard]] glm::vec2 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

struct ScreenText {
  std::string text;
  std::string path;        // the text's object, for messages
  ScreenRect rect;         // the text's own rectangle
  bool onButton = false;   // inside a button
  ScreenRect buttonRect;   // that button's rectangle, when onButton
  const engine::GameObject* button = nullptr;  // valid until the next frame
  bool pressable = false;  // the button reacts (a dimmed one does not)
};

// A picture on screen a person recognises by its look (an icon): its object's name stands for it.
struct ScreenWidget {
  std::string path;
  ScreenRect rect;
  bool isButton = false;
};

class ScreenReader {
 public:
  explicit ScreenReader(const engine::World& world) : world_(&world) {}

  // Every non-empty text drawn on screen now: active, enabled, not transparent, on an enabled
  // screen-space canvas and at least partly inside the screen. In hierarchy order.
  [[nodiscard]] std::vector<ScreenText> Texts() const;
  // The first visible text that reads exactly `text`.
  [[nodiscard]] std::optional<ScreenText> FindText(std::string_view text) const;
  // The first visible button labelled exactly `label`.
  [[nodiscard]] std::optional<ScreenText> FindButton(std::string_view label) const;
  // The visible text of the object at `path`, when it is drawn now (the quest line, a panel's
  // title: places on screen a person learns to look at).
  [[nodiscard]] std::optional<std::string> TextAt(std::string_view path) const;
  // The first drawn picture (an enabled, visible image or text) whose object is named `name`.
  [[nodiscard]] std::optional<ScreenWidget> FindWidget(std::string_view name) const;
  // Whether any visible text reads `text` or begins with it.
  [[nodiscard]] bool Shows(std::string_view text) const;

 private:
  const engine::World* world_;
};

}  // namespace bot
