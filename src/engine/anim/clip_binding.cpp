/*
 * Connects a clip's curves to live objects and fields, then writes sampled values into them.
 * Bind() does the lookups by path, component and field name once, and Apply() walks the resulting
 * entries for a given time. Entries point at the clip's own curves, so the clip must stay alive
 * and its curve list unchanged until Clear() or the next Bind().
 */
#include "engine/anim/clip_binding.h"

#include "engine/anim/object_path.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/rotations.h"

#include <cmath>

namespace engine {
namespace {

// Keep this list in step with the cases in Sample(): a kind accepted here but not handled there
// would yield an empty Value.
bool Animatable(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: case FieldKind::Int: case FieldKind::Float: case FieldKind::Double:
    case FieldKind::Vector2: case FieldKind::Vector3: case FieldKind::Vector4:
    case FieldKind::Quaternion: case FieldKind::Color: case FieldKind::Enum:
      return true;
    default:
      return false;
  }
}

Value Sample(const ClipCurve& curve, FieldKind kind, float time) {
  switch (kind) {
    // The threshold is strict, so a sample of exactly 0.5 gives false.
    case FieldKind::Bool: return curve.SampleScalar(time, true) > 0.5f;
    // lround rounds to the nearest whole number, halves away from zero: 1.5 becomes 2 and -1.5
    // becomes -2.
    case FieldKind::Int: case FieldKind::Enum: return static_cast<int>(std::lround(curve.SampleScalar(time, true)));
    case FieldKind::Float: return curve.SampleScalar(time);
    case FieldKind::Double: return static_cast<double>(curve.SampleScalar(time));
    case FieldKind::Vector2: { glm::vec4 v = curve.SampleVector(time); return glm::vec2(v.x, v.y); }
    case FieldKind::Vector3: { glm::vec4 v = curve.SampleVector(time); return glm::vec3(v); }
    case FieldKind::Vector4: return curve.SampleVector(time);
    // Rotation curves hold Euler angles in their first three components, not a quaternion; the
    // fourth is ignored.
    case FieldKind::Quaternion: return Rotations::Euler(glm::vec3(curve.SampleVector(time)));
    case FieldKind::Color: return Color::FromVector4(curve.SampleVector(time));
    default: return {};
  }
}

}  // namespace

void ClipBinding::Clear() {
  entries_.clear();
  rootPosition_ = nullptr;
}

void ClipBinding::Bind(GameObject& root, const AnimationClip& clip, bool rootMotion,
                       std::unordered_set<std::string>& warned) {
  // The full message is the key in the caller's set, so binding again doesn't repeat a warning
  // already given.
  auto warn = [&warned](std::string line) {
    if (warned.insert(line).second) Log::Warning("{}", line);
  };
  Clear();
  for (const ClipCurve& curve : clip.curves) {
    if (curve.keys.empty()) continue;
    GameObject* object = ObjectPath::FindRelative(root, curve.path);
    if (!object) {
      warn(fmt::format("{}: clip '{}' animates missing object '{}'", root.path(), clip.assetPath(), curve.path));
      continue;
    }
    // The active flag is set through SetActive() rather than a registered field, so its entry has
    // a null field that Apply() recognises.
    if (curve.component == "GameObject") {
      if (curve.field == "active") entries_.push_back({&curve, Ref<Object>(object), nullptr});
      else warn(fmt::format("{}: clip '{}' animates unknown field GameObject.{}", root.path(), clip.assetPath(), curve.field));
      continue;
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(curve.component);
    Component* component = type && type->isComponent ? object->GetComponent(*type) : nullptr;
    // An unknown type, a type that isn't a component, an absent component and an unknown field all
    // end as a null field and share one warning.
    const FieldInfo* field = component ? component->GetType().FindField(curve.field) : nullptr;
    if (!field || !Animatable(field->type->kind)) {
      warn(fmt::format("{}: clip '{}' animates missing {}.{} on '{}'", root.path(), clip.assetPath(), curve.component,
                       curve.field, curve.path));
      continue;
    }
    // With root motion the root's position curve is set aside in rootPosition_ instead of becoming
    // an entry, so Apply() never overwrites the object's position with it. Children's
    // localPosition curves still bind as usual.
    if (rootMotion && object == &root && type == &Transform::StaticType() && curve.field == "localPosition") {
      rootPosition_ = &curve;
      continue;
    }
    entries_.push_back({&curve, Ref<Object>(static_cast<Object*>(component)), field});
  }
}

void ClipBinding::Apply(float time) const {
  for (const Entry& e : entries_) {
    Object* target = e.target.get();
    // The target may have been destroyed since Bind(); its entry is skipped.
    if (!target) continue;
    if (!e.field) {
      // The cast holds because Bind() leaves the field null only for entries whose target is a
      // GameObject.
      static_cast<GameObject*>(target)->SetActive(e.curve->SampleScalar(time, true) > 0.5f);
      continue;
    }
    (void)e.field->SetValue(target, Sample(*e.curve, e.field->type->kind, time));
  }
}

}  // namespace engine
