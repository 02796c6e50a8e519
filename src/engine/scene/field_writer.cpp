/*
 * Turns parsed nodes into field values. WriteFields looks up the keys and passes them to
 * WriteField, which sends a field with an address to WriteAt, to be written in memory, and one
 * without to WriteProperty, which builds a Value for the setter. Both read plain kinds through
 * ReadPlain and load assets on the spot, but queue object references in the session; hook bindings
 * are queued too. A failure is recorded through Fail and gives false, and the remaining keys and
 * elements are still written.
 */
#include "engine/scene/field_writer.h"

#include "engine/core/asset.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/asset_path.h"
#include "engine/scene/value_reader.h"

#include <type_traits>
#include <variant>

namespace engine {
namespace {

// Null and the empty string both mean no reference; callers take this as a valid value, not as an
// error.
bool IsEmptyRef(const DataNode& v) { return v.isNull() || (v.isScalar() && v.text.empty()); }

std::string KindName(const FieldType& t) {
  std::string s(ToString(t.kind));
  if (t.refType) s += " of " + t.refType->name;
  if (t.enumInfo) s += " " + t.enumInfo->name;
  return s;
}

// Where a plain value is read to: a field's own memory, or the Value a property's setter takes.
// Reading into what is there keeps the parts a partial value leaves out ({x: 1} keeps y and z).
class InPlace {
 public:
  InPlace(const FieldType& type, void* address) : type_(type), address_(address) {}
  template <typename T>
  T& As() {
    return *static_cast<T*>(address_);
  }
  void SetEnum(std::int64_t n) { type_.enumSet(address_, n); }
  [[nodiscard]] bool CanSetEnum() const { return type_.enumSet != nullptr; }

 private:
  const FieldType& type_;
  void* address_;
};

// Holds the Value by reference, so what ReadPlain writes through As is in the caller's Value when
// it returns. Enums are stored as int here, so no enumSet is needed.
class IntoValue {
 public:
  explicit IntoValue(Value& value) : value_(value) {}
  template <typename T>
  T& As() {
    // A Value of another type is replaced by a neutral one first, since std::get throws on a
    // mismatch. A quaternion starts as the identity (w comes first, 1), not as all zeros.
    if (!std::holds_alternative<T>(value_)) {
      if constexpr (std::is_same_v<T, glm::quat>) value_ = glm::quat(1.f, 0.f, 0.f, 0.f);
      else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>)
        value_ = T(0.f);
      else value_ = T{};
    }
    return std::get<T>(value_);
  }
  void SetEnum(std::int64_t n) { value_ = static_cast<int>(n); }
  [[nodiscard]] static bool CanSetEnum() { return true; }

 private:
  Value& value_;
};

[[nodiscard]] bool IsPlain(FieldKind kind) {
  switch (kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
    case FieldKind::List:
    case FieldKind::Record:
    case FieldKind::Hook: return false;
    default: return true;
  }
}

// The one reader of each plain kind (scalars, text, vectors, rotations, colours, enums), for
// fields written in place and for properties alike. False with `reason` when `v` does not read.
template <typename Target>
bool ReadPlain(const FieldType& type, const DataNode& v, Target&& to, std::string& reason) {
  switch (type.kind) {
    case FieldKind::Bool: return ValueReader::Bool(v, to.template As<bool>(), reason);
    case FieldKind::Int: return ValueReader::Int(v, to.template As<int>(), reason);
    case FieldKind::Float: return ValueReader::Float(v, to.template As<float>(), reason);
    case FieldKind::Double: return ValueReader::Double(v, to.template As<double>(), reason);
    case FieldKind::String: return ValueReader::String(v, to.template As<std::string>(), reason);
    case FieldKind::Vector2: return ValueReader::Floats(v, &to.template As<glm::vec2>().x, 2, reason);
    case FieldKind::Vector3: return ValueReader::Floats(v, &to.template As<glm::vec3>().x, 3, reason);
    case FieldKind::Vector4: return ValueReader::Floats(v, &to.template As<glm::vec4>().x, 4, reason);
    case FieldKind::Quaternion: return ValueReader::Euler(v, to.template As<glm::quat>(), reason);
    case FieldKind::Color: return ValueReader::ColorValue(v, to.template As<Color>(), reason);
    case FieldKind::Enum: {
      if (!type.enumInfo || !to.CanSetEnum()) {
        reason = "enum field without registration";
        return false;
      }
      // Read into a local, so a bad enum text leaves the target as it was.
      std::int64_t n = 0;
      if (!ValueReader::Enum(v, *type.enumInfo, n, reason)) return false;
      to.SetEnum(n);
      return true;
    }
    default: reason = "not a plain value"; return false;
  }
}

}  // namespace

void FieldWriter::WriteFields(const TypeInfo& type, void* instance, const DataNode& map, const PathScope& scope,
                              std::initializer_list<std::string_view> skip, const std::string& label,
                              bool rewrite) {
  if (!map.isMap()) {
    Fail(scope, map, "expected the fields of " + type.name + " as a map");
    return;
  }
  for (std::size_t i = 0; i < map.keys.size(); ++i) {
    const DataNode& key = map.keys[i];
    bool skipped = false;
    for (std::string_view k : skip) skipped = skipped || key.text == k;
    if (skipped) continue;
    const FieldInfo* f = type.FindField(key.text);
    if (!f) {
      Fail(scope, key, type.name + " has no field '" + key.text + "'");
      continue;
    }
    WriteField(*f, instance, map.items[i], scope, label, rewrite);
  }
}

bool FieldWriter::WriteField(const FieldInfo& field, void* instance, const DataNode& value, const PathScope& scope,
                             const std::string& label, bool rewrite) {
  // The tag names the owner and its top-level field. WriteAt passes the same tag down into list
  // elements and records, so one Purge covers what an earlier write queued at any depth.
  const WriteTag tag{instance, &field};
  // Comes before the write because queued references hold raw addresses, and resizing a list below
  // could leave them pointing at moved or freed elements.
  if (rewrite) s_.Purge(tag);
  if (!field.address) return WriteProperty(field, instance, value, scope, tag);
  // An override of a hook replaces the bindings its template gave.
  if (rewrite && field.type->kind == FieldKind::Hook) static_cast<HookBase*>(field.address(instance))->ClearBindings();
  return WriteAt(*field.type, field.address(instance), value, scope, tag, label + "." + field.name);
}

// True with a null `out` means the data asked for no asset; false means an error was recorded.
// Needs `type.refType`, which the loaded asset's type must equal or derive from.
bool FieldWriter::LoadAsset(const FieldType& type, const DataNode& v, const PathScope& scope, Object*& out) {
  out = nullptr;
  if (IsEmptyRef(v)) return true;
  if (!v.isScalar() || !AssetPath::HasPrefix(v.text))
    return Fail(scope, v, "expected an asset reference like asset:data/x.asset.yaml for a " + KindName(type));
  if (!s_.assets) return Fail(scope, v, "no asset database to load '" + v.text + "'");
  std::string reason;
  Asset* a = s_.assets->Load(v.text, s_.errors, reason, s_.prefetched);
  if (!a) return Fail(scope, v, reason);
  if (!a->GetType().IsA(*type.refType))
    return Fail(scope, v, "asset '" + v.text + "' is a " + a->GetType().name + ", not a " + type.refType->name);
  out = a;
  return true;
}

// Writes one value at `a`, calling itself for list elements and record fields. The label grows by
// the name of each record field on the way down, while list elements share the label of their
// list.
bool FieldWriter::WriteAt(const FieldType& type, void* a, const DataNode& v, const PathScope& scope,
                          const WriteTag& tag, const std::string& label) {
  if (IsPlain(type.kind)) {
    std::string reason;
    return ReadPlain(type, v, InPlace(type, a), reason) || Fail(scope, v, reason);
  }
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // Cleared before anything is checked: a refused or still waiting reference leaves the field
      // empty, not on its old target.
      auto* handle = static_cast<ObjectHandle*>(a);
      *handle = {};
      if (IsEmptyRef(v)) return true;
      if (!v.isScalar()) return Fail(scope, v, "expected an object path like /Root/Child for a " + KindName(type));
      if (AssetPath::HasPrefix(v.text)) return Fail(scope, v, "expected an object path, not an asset, for a " + KindName(type));
      if (!scope.objects) return Fail(scope, v, "a data asset cannot refer to scene object '" + v.text + "'");
      // The entry keeps pointers to the node, the type and the field memory, so all three must
      // stay in place until it is resolved. The two nulls are the property and its instance, which
      // WriteProperty fills in instead of an address.
      s_.refs.push_back({&v, &type, a, nullptr, nullptr, scope, tag});
      return true;
    }
    case FieldKind::AssetRef: {
      Object* asset = nullptr;
      // Unlike an object reference, a failed load returns before the handle is written, so the old
      // asset stays.
      if (!LoadAsset(type, v, scope, asset)) return false;
      *static_cast<ObjectHandle*>(a) = asset ? asset->handle() : ObjectHandle{};
      return true;
    }
    case FieldKind::List: {
      if (v.isNull()) {
        type.listResize(a, 0);
        return true;
      }
      if (!v.isSequence()) return Fail(scope, v, "expected a list of " + KindName(*type.element));
      // The list gets its full size before any element is written, since references queue element
      // addresses and later growth could move them.
      type.listResize(a, v.items.size());
      // The write stands to the left of `&&`, so elements after a failed one are still written
      // while `ok` stays false.
      bool ok = true;
      for (std::size_t i = 0; i < v.items.size(); ++i)
        ok = WriteAt(*type.element, type.listAt(a, i), v.items[i], scope, tag, label) && ok;
      return ok;
    }
    case FieldKind::Record: {
      if (!v.isMap()) return Fail(scope, v, "expected the fields of " + type.refType->name + " as a map");
      bool ok = true;
      for (std::size_t i = 0; i < v.keys.size(); ++i) {
        const FieldInfo* f = type.refType->FindField(v.keys[i].text);
        if (!f) {
          ok = Fail(scope, v.keys[i], type.refType->name + " has no field '" + v.keys[i].text + "'");
          continue;
        }
        // A property inside a record gets the record's address as its instance, not that of the
        // outer object.
        if (!f->address) ok = WriteProperty(*f, a, v.items[i], scope, tag) && ok;
        else ok = WriteAt(*f->type, f->address(a), v.items[i], scope, tag, label + "." + f->name) && ok;
      }
      return ok;
    }
    case FieldKind::Hook: return WriteHook(type, *static_cast<HookBase*>(a), v, scope, tag, label);
    default: break;
  }
  return Fail(scope, v, "unsupported field kind");
}

// Checks only the shape of a binding: known keys, with target and call present. Their values are
// not read here; the node and the hook are queued by pointer, so both must outlive the wait.
bool FieldWriter::WriteHook(const FieldType& type, HookBase& hook, const DataNode& v, const PathScope& scope,
                            const WriteTag& tag, const std::string& label) {
  // Set even when the value is null. For the owner label `/Door Lock` and a field `opened`,
  // WriteField passes `/Door Lock.opened`.
  hook.SetLabel(label);
  if (v.isNull()) return true;
  auto one = [&](const DataNode& b) {
    if (!b.isMap()) return Fail(scope, b, "expected a binding like {target: /Door, call: Door.Open}");
    for (const DataNode& k : b.keys)
      if (k.text != "target" && k.text != "call" && k.text != "arg")
        return Fail(scope, k, "unknown key '" + k.text + "' in a hook binding (target, call, arg)");
    if (!b.Find("target")) return Fail(scope, b, "a hook binding needs a target");
    if (!b.Find("call")) return Fail(scope, b, "a hook binding needs a call like Type.Method");
    s_.bindings.push_back({&b, &hook, &type, scope, tag});
    return true;
  };
  if (v.isMap()) return one(v);
  if (!v.isSequence()) return Fail(scope, v, "expected a hook binding or a list of them");
  bool ok = true;
  for (const DataNode& b : v.items) ok = one(b) && ok;
  return ok;
}

// Serves fields that have no address. Lists, records and hooks cannot be written this way and end
// in the default case as errors.
bool FieldWriter::WriteProperty(const FieldInfo& field, void* instance, const DataNode& v, const PathScope& scope,
                                const WriteTag& tag) {
  if (!field.set) return Fail(scope, v, "field '" + field.name + "' cannot be written");
  const FieldType& t = *field.type;
  if (IsPlain(t.kind)) {
    // Start from the current value, so that a partial vector changes only the parts it names.
    Value value = field.get ? field.get(instance) : Value{};
    std::string reason;
    // With a current value of (5, 6, 7), {x: 1} hands the setter (1, 6, 7). If the read fails, the
    // setter is not called.
    if (!ReadPlain(t, v, IntoValue(value), reason)) return Fail(scope, v, reason);
    return Set(field, instance, value, scope, v);
  }
  Value value;
  switch (t.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (IsEmptyRef(v)) {
        value = Ref<Object>();
        break;
      }
      if (!v.isScalar() || AssetPath::HasPrefix(v.text)) return Fail(scope, v, "expected an object path");
      if (!scope.objects) return Fail(scope, v, "a data asset cannot refer to scene object '" + v.text + "'");
      // There is no address to fill in later, so the entry carries the field and the instance, and
      // the setter is not called here.
      s_.refs.push_back({&v, &t, nullptr, &field, instance, scope, tag});
      return true;
    case FieldKind::AssetRef: {
      Object* asset = nullptr;
      if (!LoadAsset(t, v, scope, asset)) return false;
      value = Ref<Object>(asset);
      break;
    }
    default: return Fail(scope, v, "field '" + field.name + "' cannot be written from data");
  }
  return Set(field, instance, value, scope, v);
}

bool FieldWriter::Set(const FieldInfo& field, void* instance, const Value& value, const PathScope& scope,
                      const DataNode& v) {
  // Turning the exception into false lets the caller go on to the next field. Only types derived
  // from std::exception are caught.
  try {
    field.set(instance, value);
  } catch (const std::exception& e) {
    return Fail(scope, v, "field '" + field.name + "' refused the value: " + e.what());
  }
  return true;
}

}  // namespace engine
