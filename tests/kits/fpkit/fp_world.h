/*
 * Gives the first-person tests one ready scene and the handles to drive it. The constructor resets
 * the process-wide screen and cursor state, installs the UI and then builds controls, floor,
 * managers and player in that order; a test adds its own boxes, feeds input through the script and
 * advances the world by steps. The world owns the objects, and the pointers here merely refer to
 * them. The destructor resets the shared state so that one test can't influence the next.
 */
#pragma once
// A small first-person scene: a 40 m floor (top at y = 0), the player standing at the origin
// facing +Z (capsule 2 m tall, radius 0.5, camera 1.6 m up), the input manager, the interaction
// manager and the inventory, and an 800x600 overlay canvas with a move stick (centre (150, 150),
// 100 px to full scale) on a touch-control rig.
#include "engine/app/screen.h"
#include "engine/input/cursor.h"
#include "engine/input/input_script.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/register_types.h"
#include "kits/touch/joystick.h"
#include "kits/touch/touch_control_rig.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <memory>
#include <string>

namespace fp_testing {

class FpWorld {
 public:
  FpWorld() {
    fpkit::RegisterFpkitTypes();
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
    engine::Cursor::ResetState();
    engine::UiSystem::Install(w.world());
    BuildControls();
    // The centre lies half the thickness below zero, which puts the top at y = 0.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});

    managers = &w.Make("Managers");
    input = &managers->AddComponent<fpkit::InputManager>();
    interaction = &managers->AddComponent<fpkit::InteractionManager>();
    inventory = &managers->AddComponent<fpkit::Inventory>();

    player = &w.Make("Player");
    player->SetTag("Player");
    // Half the capsule is 1 m, so the player starts 0.05 m above the floor and not inside it.
    // Tests step a few times to let it settle.
    player->transform().SetPosition({0, 1.05f, 0});
    camera = &w.Make("Camera", player);
    camera->transform().SetLocalPosition({0, 0.6f, 0});
    player->AddComponent<engine::CharacterController>();
    controller = &player->AddComponent<fpkit::FirstPersonController>();
    // The look pivot and the ray origin are the same transform, so turning the view also aims the
    // interaction ray.
    controller->cameraPivot = &camera->transform();
    interaction->rayOrigin = &camera->transform();
  }
  ~FpWorld() {
    engine::Screen::ResetState();
    engine::Cursor::ResetState();
    // A test may end while the game is paused; a time scale left at 0 would stop time for the next
    // one.
    engine::Time::SetTimeScale(1.f);
  }

  engine::GameObject& Box(std::string name, glm::vec3 position, glm::vec3 size) {
    engine::GameObject& o = w.Make(std::move(name));
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  // A 0.5 m box carrying an Interactable straight ahead of the camera at `z`.
  fpkit::Interactable& Thing(std::string name, float z, float interactionDistance,
                             fpkit::InteractionKind kind = fpkit::InteractionKind::Use) {
    // The height is the player's 1.05 m plus the camera's 0.6 m. `z` is the centre, so the ray
    // meets the box 0.25 m sooner: at z = 1.5 the near face is 1.25 m away.
    auto& it = Box(std::move(name), {0, 1.65f, z}, glm::vec3(0.5f)).AddComponent<fpkit::Interactable>();
    it.interactionDistance = interactionDistance;
    it.kind = kind;
    return it;
  }

  // Must stay declared before the script, which is built from this world. One step is 0.1 s.
  testing_support::TestWorld w{0.1};
  engine::InputScript script{w.world()};
  engine::GameObject* managers = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* camera = nullptr;
  fpkit::InputManager* input = nullptr;
  // Dangles once a test destroys the manager, so don't use it after that.
  fpkit::InteractionManager* interaction = nullptr;
  fpkit::Inventory* inventory = nullptr;
  fpkit::FirstPersonController* controller = nullptr;
  touch::Joystick* stick = nullptr;
  touch::TouchControlRig* rig = nullptr;
  static constexpr glm::vec2 kStickCentre{150, 150};

 private:
  engine::GameObject& Ui(std::string name, engine::GameObject* parent) {
    return testing_support::MakeUiObject(w.world(), std::move(name), parent);
  }
  void BuildControls() {
    engine::GameObject& canvas = Ui("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& stickObject = Ui("Stick", &canvas);
    // Corner (50, 50) plus half of 200 px gives the centre (150, 150). Keep it in line with
    // kStickCentre, where tests put the finger down.
    testing_support::PlaceAtPixels(stickObject, {50, 50}, {200, 200});
    stickObject.AddComponent<engine::Image>();
    stick = &stickObject.AddComponent<touch::Joystick>();
    rig = &Ui("Rig", &canvas).AddComponent<touch::TouchControlRig>();
    // Nothing here links the controller to the stick; the rig is the one object told about it.
    rig->moveStick = stick;
  }
};

}  // namespace fp_testing
