#include "kits/fpkit/saveable_object.h"

namespace fpkit {

std::string SaveableObject::saveKey() const { return saveId.empty() ? path() : saveId; }

}  // namespace fpkit
