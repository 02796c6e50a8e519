#pragma once
// Writes scene data into registered fields: scalars, enums, vectors, colours, lists, records,
// asset references (loaded at once), and object/component references and hook bindings, which
// wait in the session until the whole tree exists.
#include "engine/scene/build_session.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class FieldWriter {
 public:
  explicit FieldWriter(BuildSession& session) : s_(session) {}

  // Writes every key of `map` except those in `skip` into the fields of `type` on `instance`
  // (an Object* for objects, the struct for records). `label` names the owner in hook errors.
  // `rewrite` drops what an earlier write of the same field left pending (overrides).
  void WriteFields(const TypeInfo& type, void* instance, const DataNode& map, const PathScope& scope,
                   std::initializer_list<std::string_view> skip, const std::string& label, bool rewrite);
  bool WriteField(const FieldInfo& field, void* instance, const DataNode& value, const PathScope& scope,
                  const std::string& label, bool rewrite);

 private:
  bool WriteAt(const FieldType& type, void* address, const DataNode& v, const PathScope& scope,
               const WriteTag& tag, const std::string& label);
  bool WriteProperty(const FieldInfo& field, void* instance, const DataNode& v, const PathScope& scope,
                     const WriteTag& tag);
  // Hands a property its value through the setter; a setter that throws is a positioned error.
  bool Set(const FieldInfo& field, void* instance, const Value& value, const PathScope& scope, const DataNode& v);
  bool LoadAsset(const FieldType& type, const DataNode& v, const PathScope& scope, Object*& out);
  bool WriteHook(const FieldType& type, HookBase& hook, const DataNode& v, const PathScope& scope,
                 const WriteTag& tag, const std::string& label);
  bool Fail(const PathScope& scope, const DataNode& at, std::string reason) {
    s_.Error(scope, at, std::move(reason));
    return false;
  }

  BuildSession& s_;
};

}  // namespace engine
