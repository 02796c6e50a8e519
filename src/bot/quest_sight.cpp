/*
 * Turns the on-screen objective indicator into a guess at a place in the world. Read takes one
 * look at the indicator and its label, Record turns a look that was not pinned to an edge into a
 * world-space ray, and Estimate combines the kept rays. When some pair of rays differs enough in
 * angle and origin, Estimate solves for a common point; otherwise it goes along the newest ray by
 * the distance that was read.
 */
#include "bot/quest_sight.h"

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>
#include <string>

namespace bot {

QuestSight::Reading QuestSight::Read() const {
  Reading r;
  const ScreenReader reader(*world_);
  const auto icon = reader.FindWidget(kIcon);
  if (!icon) return r;
  r.screen = icon->rect.center();
  // The label under the icon.
  for (const ScreenText& t : reader.Texts()) {
    if (t.path != icon->path + "/Distance") continue;
    // Digits only and at most five of them, so stoi can neither throw nor overflow; other text
    // leaves distance at -1.
    if (!t.text.empty() && t.text.find_first_not_of("0123456789") == std::string::npos && t.text.size() < 6)
      r.distance = std::stoi(t.text);
  }
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // One pixel of slack absorbs rounding: with a padding of 100, a centre at x = 101 still counts
  // as pinned.
  const float edge = kPadding + 1.f;
  const bool pinned = r.screen.x <= edge || r.screen.x >= w - edge || r.screen.y <= edge || r.screen.y >= h - edge;
  r.seen = pinned ? Seen::Edge : Seen::Point;
  return r;
}

void QuestSight::Record(const Reading& reading, glm::vec3 playerPosition) {
  if (reading.seen != Seen::Point) return;
  const engine::Camera* camera = engine::Camera::Main(*world_);
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(reading.screen);
  rays_.push_back({ray.origin, glm::normalize(ray.direction), playerPosition, reading.distance});
  // Only the twelve newest rays are kept, and back() is the latest one, which Estimate relies on.
  if (rays_.size() > 12) rays_.erase(rays_.begin());
}

std::optional<glm::vec3> QuestSight::Estimate() const {
  if (rays_.empty()) return std::nullopt;
  // Lines of sight that differ enough cross at the place: the point nearest to all of them.
  bool spread = false;
  for (std::size_t i = 0; i < rays_.size() && !spread; ++i)
    for (std::size_t j = i + 1; j < rays_.size() && !spread; ++j)
      spread = glm::dot(rays_[i].direction, rays_[j].direction) < std::cos(glm::radians(2.5f)) &&
               glm::distance(rays_[i].origin, rays_[j].origin) > 0.75f;
  if (spread) {
    glm::mat3 a(0.f);
    glm::vec3 b(0.f);
    for (const Ray& r : rays_) {
      // This matrix removes the part of a vector that lies along the ray, so the sums form the
      // least-squares equations for the point nearest to all the lines.
      const glm::mat3 m = glm::mat3(1.f) - glm::outerProduct(r.direction, r.direction);
      a += m;
      b += m * r.origin;
    }
    if (std::abs(glm::determinant(a)) > 1e-4f) {
      const glm::vec3 p = glm::inverse(a) * b;
      // A crossing behind the newest eye position cannot be what was seen, so the single-ray guess
      // is used instead.
      if (glm::dot(p - rays_.back().origin, rays_.back().direction) > 0.f) return p;
    }
  }
  // One line of sight: the point on it at the label's distance from the player.
  const Ray& r = rays_.back();
  const float d = r.distance >= 0 ? static_cast<float>(r.distance) : 3.f;
  const glm::vec3 o = r.origin - r.player;
  const float half = glm::dot(r.direction, o);
  // Solves for the distance t at which the ray is d away from the player. With the eye 1.6 above
  // the player, a level ray and d = 5, half is 0, disc is 25 - 2.56 = 22.44 and t is about 4.74.
  const float disc = half * half - (glm::dot(o, o) - d * d);
  const float t = disc >= 0.f ? -half + std::sqrt(disc) : d;
  return r.origin + r.direction * std::max(t, 0.f);
}

}  // namespace bot
