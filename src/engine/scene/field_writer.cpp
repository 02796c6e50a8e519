#include "engine/scene/field_writer.h"

#include "engine/core/asset.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/asset_path.h"
#include "engine/scene/value_reader.h"

namespace engine {
namespace {

bool IsEmptyRef(const DataNode& v) { return v.isNull() || (v.isScalar() && v.text.empty()); }

std::string KindName(const FieldType& t) {
  std::string s(ToString(t.kind));
  if (t.refType) s += " of " + t.refType->name;
  if (t.enumInfo) s += " " + t.enumInfo->name;
  return s;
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
  const WriteTag tag{instance, &field};
  if (rewrite) s_.Purge(tag);
  if (!field.address) return WriteProperty(field, instance, value, scope, tag);
  // An override of a hook replaces the bindings its template gave.
  if (rewrite && field.type->kind == FieldKind::Hook) static_cast<HookBase*>(field.address(instance))->ClearBindings();
  return WriteAt(*field.type, field.address(instance), value, scope, tag, label + "." + field.name);
}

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

bool FieldWriter::WriteAt(const FieldType& type, void* a, const DataNode& v, const PathScope& scope,
                          const WriteTag& tag, const std::string& label) {
  std::string reason;
  auto check = [&](bool ok) { return ok || Fail(scope, v, reason); };
  switch (type.kind) {
    case FieldKind::Bool: return check(ValueReader::Bool(v, *static_cast<bool*>(a), reason));
    case FieldKind::Int: return check(ValueReader::Int(v, *static_cast<int*>(a), reason));
    case FieldKind::Float: return check(ValueReader::Float(v, *static_cast<float*>(a), reason));
    case FieldKind::Double: return check(ValueReader::Double(v, *static_cast<double*>(a), reason));
    case FieldKind::String: return check(ValueReader::String(v, *static_cast<std::string*>(a), reason));
    case FieldKind::Vector2: return check(ValueReader::Floats(v, &static_cast<glm::vec2*>(a)->x, 2, reason));
    case FieldKind::Vector3: return check(ValueReader::Floats(v, &static_cast<glm::vec3*>(a)->x, 3, reason));
    case FieldKind::Vector4: return check(ValueReader::Floats(v, &static_cast<glm::vec4*>(a)->x, 4, reason));
    case FieldKind::Quaternion: return check(ValueReader::Euler(v, *static_cast<glm::quat*>(a), reason));
    case FieldKind::Color: return check(ValueReader::ColorValue(v, *static_cast<Color*>(a), reason));
    case FieldKind::Enum: {
      std::int64_t n = 0;
      if (!type.enumInfo || !type.enumSet) return Fail(scope, v, "enum field without registration");
      if (!check(ValueReader::Enum(v, *type.enumInfo, n, reason))) return false;
      type.enumSet(a, n);
      return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      auto* handle = static_cast<ObjectHandle*>(a);
      *handle = {};
      if (IsEmptyRef(v)) return true;
      if (!v.isScalar()) return Fail(scope, v, "expected an object path like /Root/Child for a " + KindName(type));
      if (AssetPath::HasPrefix(v.text)) return Fail(scope, v, "expected an object path, not an asset, for a " + KindName(type));
      if (!scope.objects) return Fail(scope, v, "a data asset cannot refer to scene object '" + v.text + "'");
      s_.refs.push_back({&v, &type, a, nullptr, nullptr, scope, tag});
      return true;
    }
    case FieldKind::AssetRef: {
      Object* asset = nullptr;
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
      type.listResize(a, v.items.size());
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
        if (!f->address) ok = WriteProperty(*f, a, v.items[i], scope, tag) && ok;
        else ok = WriteAt(*f->type, f->address(a), v.items[i], scope, tag, label + "." + f->name) && ok;
      }
      return ok;
    }
    case FieldKind::Hook: return WriteHook(type, *static_cast<HookBase*>(a), v, scope, tag, label);
  }
  return Fail(scope, v, "unsupported field kind");
}

bool FieldWriter::WriteHook(const FieldType& type, HookBase& hook, const DataNode& v, const PathScope& scope,
                            const WriteTag& tag, const std::string& label) {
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

bool FieldWriter::WriteProperty(const FieldInfo& field, void* instance, const DataNode& v, const PathScope& scope,
                                const WriteTag& tag) {
  if (!field.set) return Fail(scope, v, "field '" + field.name + "' cannot be written");
  const FieldType& t = *field.type;
  std::string reason;
  Value value;
  bool ok = true;
  switch (t.kind) {
    case FieldKind::Bool: { bool x = false; ok = ValueReader::Bool(v, x, reason); value = x; break; }
    case FieldKind::Int: { int x = 0; ok = ValueReader::Int(v, x, reason); value = x; break; }
    case FieldKind::Float: { float x = 0; ok = ValueReader::Float(v, x, reason); value = x; break; }
    case FieldKind::Double: { double x = 0; ok = ValueReader::Double(v, x, reason); value = x; break; }
    case FieldKind::String: { std::string x; ok = ValueReader::String(v, x, reason); value = x; break; }
    case FieldKind::Vector2: { glm::vec2 x{0.f}; ok = ValueReader::Floats(v, &x.x, 2, reason); value = x; break; }
    case FieldKind::Vector3: { glm::vec3 x{0.f}; ok = ValueReader::Floats(v, &x.x, 3, reason); value = x; break; }
    case FieldKind::Vector4: { glm::vec4 x{0.f}; ok = ValueReader::Floats(v, &x.x, 4, reason); value = x; break; }
    case FieldKind::Quaternion: { glm::quat x{1.f, 0.f, 0.f, 0.f}; ok = ValueReader::Euler(v, x, reason); value = x; break; }
    case FieldKind::Color: { Color x; ok = ValueReader::ColorValue(v, x, reason); value = x; break; }
    case FieldKind::Enum: {
      std::int64_t x = 0;
      ok = t.enumInfo && ValueReader::Enum(v, *t.enumInfo, x, reason);
      value = static_cast<int>(x);
      break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (IsEmptyRef(v)) {
        value = Ref<Object>();
        break;
      }
      if (!v.isScalar() || AssetPath::HasPrefix(v.text)) return Fail(scope, v, "expected an object path");
      if (!scope.objects) return Fail(scope, v, "a data asset cannot refer to scene object '" + v.text + "'");
      s_.refs.push_back({&v, &t, nullptr, &field, instance, scope, tag});
      return true;
    case FieldKind::AssetRef: {
      Object* asset = nullptr;
      if (!LoadAsset(t, v, scope, asset)) return false;
      value = Ref<Object>(asset);
      break;
    }
    case FieldKind::List:
    case FieldKind::Record:
    case FieldKind::Hook: return Fail(scope, v, "field '" + field.name + "' cannot be written from data");
  }
  if (!ok) return Fail(scope, v, reason);
  try {
    field.set(instance, value);
  } catch (const std::exception& e) {
    return Fail(scope, v, "field '" + field.name + "' refused the value: " + e.what());
  }
  return true;
}

}  // namespace engine
