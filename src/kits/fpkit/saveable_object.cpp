#include "kits/fpkit/saveable_object.h"

#include "engine/core/type_builder.h"

namespace fpkit {

std::string SaveableObject::saveKey() const { return saveId.empty() ? path() : saveId; }

void SaveableObject::RegisterType() {
  engine::Register<SaveableObject>().Field("saveId", &SaveableObject::saveId);
}

}  // namespace fpkit
