#pragma once
// What the kit's start-up made in one world: the player and the managers. It lives with the
// world, not with a scene, so the core component of any scene can shut down what another
// started, and when a scene is activated while the kit runs the player moves to that scene's
// start point (the kit is started before the scene it plays in is loaded).
#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace fpkit {

class KitSession : public engine::WorldSystem {
 public:
  [[nodiscard]] int order() const override { return engine::OrderOf(engine::SystemSlot::SessionSetup); }
  // The world's session, added on first use.
  [[nodiscard]] static KitSession& Of(engine::World& world);
  // Null when the world has none yet.
  [[nodiscard]] static KitSession* Find(engine::World& world);

  [[nodiscard]] bool running() const { return static_cast<bool>(player_); }
  [[nodiscard]] engine::GameObject* player() const { return player_.get(); }
  [[nodiscard]] engine::GameObject* managers() const { return managers_.get(); }

  // `startPointName` names the object a newly activated scene places the player on (empty:
  // scenes do not move the player).
  void Begin(engine::GameObject& player, engine::GameObject* managers, std::string startPointName);
  // Destroys the player and the managers (deferred to the end of the frame).
  void End();

  // Moves the player onto `start`: position, and yaw through its controller when it has one.
  static void PlacePlayer(engine::GameObject& player, const engine::Transform& start);
  // The first object named `name` in the scene, active or not; null when none.
  [[nodiscard]] static engine::GameObject* FindInScene(const engine::Scene& scene, const std::string& name);

  void SceneActivated(engine::World& world, engine::Scene& scene) override;

  // How the last start-up made the kit, kept with the world so that the kit can be made again
  // from a scene that holds no core of its own (its core went with the scene that shut it down).
  struct Recipe {
    std::function<engine::GameObject*(engine::World&)> playerFactory;
    std::function<engine::GameObject*(engine::World&)> managersFactory;
    engine::Ref<engine::Asset> playerTemplate;
    engine::Ref<engine::Asset> managersTemplate;
    std::string startPointName;
    bool keepAcrossLoads = true;
  };
  void Remember(Recipe recipe) { recipe_ = std::move(recipe); }
  // Null before the first start-up of this world.
  [[nodiscard]] const Recipe* recipe() const { return recipe_ ? &*recipe_ : nullptr; }

 private:
  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::GameObject> managers_;
  std::string startPointName_;
  std::optional<Recipe> recipe_;
};

}  // namespace fpkit
