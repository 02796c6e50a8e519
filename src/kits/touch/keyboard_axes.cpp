#include "kits/touch/keyboard_axes.h"

#include "engine/input/input.h"

#include <glm/geometric.hpp>

namespace touch {

namespace {
struct AxisKey {
  engine::Key key;
  glm::vec2 direction;
};
constexpr AxisKey kAxisKeys[] = {
    {engine::Key::D, {1, 0}},  {engine::Key::Right, {1, 0}}, {engine::Key::A, {-1, 0}},
    {engine::Key::Left, {-1, 0}}, {engine::Key::W, {0, 1}},  {engine::Key::Up, {0, 1}},
    {engine::Key::S, {0, -1}}, {engine::Key::Down, {0, -1}},
};
}  // namespace

glm::vec2 KeyboardAxes() {
  glm::vec2 d{0.f};
  for (const AxisKey& k : kAxisKeys)
    if (engine::Input::GetKey(k.key)) d += k.direction;
  d = glm::clamp(d, glm::vec2(-1.f), glm::vec2(1.f));  // D and Right together are still one step
  // Diagonals are not faster than straight moves.
  const float len = glm::length(d);
  return len > 1.f ? d / len : d;
}

}  // namespace touch
