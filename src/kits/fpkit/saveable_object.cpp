#include "kits/fpkit/saveable_object.h"

#include "engine/core/scene.h"
#include "engine/core/type_builder.h"

#include <memory>
#include <vector>

namespace fpkit {

namespace {

// "/Name", or "/Name#k" for the k-th (k >= 2) object of that name among its siblings, so that
// two props of one name in one place keep apart.
std::string Segment(const engine::GameObject& o) {
  const auto& siblings = o.parent() ? o.parent()->children() : o.scene().roots();
  int sameBefore = 0;
  for (const auto& s : siblings) {
    if (s.get() == &o) break;
    if (s->name() == o.name()) ++sameBefore;
  }
  return "/" + o.name() + (sameBefore > 0 ? "#" + std::to_string(sameBefore + 1) : "");
}

}  // namespace

std::string SaveableObject::saveKey() const {
  if (!saveId.empty()) return saveId;
  std::string key;
  for (const engine::GameObject* o = &gameObject(); o; o = o->parent()) key = Segment(*o) + key;
  // A second saveable on the same object.
  const auto mine = gameObject().GetComponents<SaveableObject>();
  for (std::size_t i = 1; i < mine.size(); ++i)
    if (mine[i] == this) return key + ":" + std::to_string(i + 1);
  return key;
}

void SaveableObject::RegisterType() {
  engine::Register<SaveableObject>().Field("saveId", &SaveableObject::saveId);
}

}  // namespace fpkit
