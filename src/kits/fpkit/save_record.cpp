/*
 * Registers the four fields of SaveRecord under their C++ names; the save file's JSON uses its own
 * shorter keys.
 */
#include "kits/fpkit/save_record.h"

#include "engine/core/type_builder.h"

namespace fpkit {

void RegisterSaveRecord() {
  engine::Register<SaveRecord>()
      .Field("name", &SaveRecord::name)
      .Field("intValue", &SaveRecord::intValue)
      .Field("floatValue", &SaveRecord::floatValue)
      .Field("boolValue", &SaveRecord::boolValue);
}

}  // namespace fpkit
