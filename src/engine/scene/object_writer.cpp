/*
 * Applies one object entry of scene data to a GameObject, either new or overridden. Apply reads
 * the object's own keys, then hands transform and components to their own methods; for an override
 * it also takes name and rect. Component and rect fields go through a FieldWriter on the same
 * session, while transform keys are set directly. A bad value is recorded in the session, and the
 * rest of the entry is still applied.
 */
#include "engine/scene/object_writer.h"

#include "engine/core/transform.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/value_reader.h"

#include <variant>

namespace engine {

void ObjectWriter::Apply(GameObject& go, const DataNode& entry, const PathScope& scope, bool isOverride) {
  std::string reason;
  // Uses whatever `reason` holds at the time of the call, so it must directly follow the read that
  // failed.
  auto bad = [&](const DataNode& at, const std::string& what) { s_.Error(scope, at, what + ": " + reason); };
  // For a new object these two keys are not read here.
  if (isOverride) {
    if (const DataNode* n = entry.Find("name")) {
      std::string name;
      if (ValueReader::String(*n, name, reason)) go.SetName(std::move(name));
      else bad(*n, "object name");
    }
    if (const DataNode* r = entry.Find("rect")) {
      const TypeInfo& t = go.transform().GetType();
      if (t.name != "RectTransform") {
        s_.Error(scope, *r, go.path() + " has no RectTransform to override");
      } else {
        WriteRect(go, t, *r, scope, true);
      }
    }
  }
  // An absent key leaves the object's value as it is, which lets an override name only what it
  // changes.
  if (const DataNode* n = entry.Find("tag")) {
    std::string tag;
    if (ValueReader::String(*n, tag, reason)) go.SetTag(std::move(tag));
    else bad(*n, "tag");
  }
  if (const DataNode* n = entry.Find("layer")) {
    int layer = 0;
    // 32 and -1 read well as integers but are refused here, and the layer stays as it was.
    if (!ValueReader::Int(*n, layer, reason)) bad(*n, "layer");
    else if (layer < 0 || layer > 31) s_.Error(scope, *n, "layer " + std::to_string(layer) + " is outside 0-31");
    else go.SetLayer(layer);
  }
  if (const DataNode* n = entry.Find("active")) {
    bool active = true;
    if (ValueReader::Bool(*n, active, reason)) go.SetActive(active);
    else bad(*n, "active");
  }
  // Components come last, so an entry for the transform's type can still change what `transform`
  // set.
  if (const DataNode* n = entry.Find("transform")) ApplyTransform(go, *n, scope);
  if (const DataNode* n = entry.Find("components")) ApplyComponents(go, *n, scope, isOverride);
}

void ObjectWriter::WriteRect(GameObject& go, const TypeInfo& type, const DataNode& map, const PathScope& scope,
                             bool isOverride) {
  if (!map.isMap()) {
    s_.Error(scope, map, "'rect' is a map of anchors, pivot, position and size");
    return;
  }
  FieldWriter writer(s_);
  // Converted through Object* because FieldWriter takes the void* of an object to be an Object*; a
  // derived pointer's address could differ.
  void* instance = static_cast<Object*>(&go.transform());
  const std::string label = go.path() + " " + type.name;
  auto write = [&](const DataNode& key, std::string_view name, const DataNode& value) {
    const FieldInfo* f = type.FindField(name);
    if (!f) s_.Error(scope, key, type.name + " has no field '" + std::string(name) + "'");
    else writer.WriteField(*f, instance, value, scope, label, isOverride);
  };
  // Sets a field without the writer, for values that have no node in the data to point an error
  // at.
  const auto setVec2 = [&](std::string_view name, glm::vec2 v) {
    if (const FieldInfo* f = type.FindField(name)) (void)f->SetValue(instance, Value(v));
  };
  // Gives zero when the field is missing or does not hold a vec2.
  const auto getVec2 = [&](std::string_view name) {
    const FieldInfo* f = type.FindField(name);
    const Value v = f ? f->GetValue(instance) : Value();
    return std::holds_alternative<glm::vec2>(v) ? std::get<glm::vec2>(v) : glm::vec2(0.f);
  };
  // A new rectangle starts at its anchors: it was made at its parent's pivot, which is not the
  // anchors' reference point unless that pivot is the centre.
  if (!isOverride) setVec2("anchoredPosition", {0.f, 0.f});
  // These note that a key was present, even if its value then fails to read.
  bool anchorsWritten = false, sizeWritten = false;
  for (std::size_t i = 0; i < map.keys.size(); ++i) {
    const DataNode& key = map.keys[i];
    const DataNode& value = map.items[i];
    anchorsWritten |= key.text == "anchors" || key.text == "anchorMin" || key.text == "anchorMax";
    sizeWritten |= key.text == "size" || key.text == "sizeDelta";
    // The short names designers write, besides the registered ones.
    if (key.text == "position") write(key, "anchoredPosition", value);
    else if (key.text == "size") write(key, "sizeDelta", value);
    else if (key.text == "anchors") {
      const DataNode* min = value.Find("min");
      const DataNode* max = value.Find("max");
      // Both corners and nothing else: {min: [0, 0]} alone is refused, and neither anchor is
      // written.
      if (!min || !max || value.keys.size() != 2) s_.Error(scope, value, "'anchors' is {min: [x, y], max: [x, y]}");
      else {
        write(key, "anchorMin", *min);
        write(key, "anchorMax", *max);
      }
    } else {
      write(key, key.text, value);
    }
  }
  // Stretched without a size: fill the anchors (the default size belongs to unstretched rects).
  if (anchorsWritten && !sizeWritten) {
    // Decided per axis: anchors (0, 0) and (1, 0) differ only in x, so a size of (100, 30) becomes
    // (0, 30).
    const glm::vec2 lo = getVec2("anchorMin"), hi = getVec2("anchorMax");
    glm::vec2 size = getVec2("sizeDelta");
    for (int a = 0; a < 2; ++a)
      if (lo[a] != hi[a]) size[a] = 0.f;
    if (size != getVec2("sizeDelta")) setVec2("sizeDelta", size);
  }
}

void ObjectWriter::ApplyTransform(GameObject& go, const DataNode& map, const PathScope& scope) {
  if (map.isNull()) return;
  if (!map.isMap()) {
    s_.Error(scope, map, "'transform' is a map of position, rotation and scale");
    return;
  }
  Transform& t = go.transform();
  std::string reason;
  for (std::size_t i = 0; i < map.keys.size(); ++i) {
    const std::string& key = map.keys[i].text;
    const DataNode& v = map.items[i];
    if (key == "position" || key == "scale") {
      // Read into a local first, so a value that fails leaves the transform unchanged.
      glm::vec3 p{0.f};
      if (!ValueReader::Floats(v, &p.x, 3, reason)) s_.Error(scope, v, key + ": " + reason);
      else if (key == "position") t.SetLocalPosition(p);
      else t.SetLocalScale(p);
    } else if (key == "rotation") {
      glm::quat q{1.f, 0.f, 0.f, 0.f};
      if (!ValueReader::Euler(v, q, reason)) s_.Error(scope, v, "rotation: " + reason);
      else t.SetLocalRotation(q);
    } else {
      s_.Error(scope, map.keys[i], "unknown key '" + key + "' in a transform (position, rotation, scale)");
    }
  }
}

// An override reuses the object's component of the named type and adds one only if there is none.
// Without an override a component is asked for per entry, even when a type is repeated.
void ObjectWriter::ApplyComponents(GameObject& go, const DataNode& list, const PathScope& scope, bool isOverride) {
  if (list.isNull()) return;
  if (!list.isSequence()) {
    s_.Error(scope, list, "'components' must be a list of {type: ..., fields}");
    return;
  }
  FieldWriter writer(s_);
  for (const DataNode& c : list.items) {
    const DataNode* typeNode = c.Find("type");
    if (!c.isMap() || !typeNode || !typeNode->isScalar()) {
      s_.Error(scope, c, "a component entry needs 'type: ComponentType'");
      continue;
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(typeNode->text);
    if (!type) {
      s_.Error(scope, *typeNode, "unknown type '" + typeNode->text + "'");
      continue;
    }
    if (!type->isComponent) {
      s_.Error(scope, *typeNode, type->name + " is not a component type");
      continue;
    }
    Component* target = nullptr;
    // Transform types are never added: the entry writes to the transform the object has. That one
    // must be of the named type or derive from it, so `Transform` fits an object with a
    // RectTransform, but `RectTransform` does not fit one with a plain Transform.
    if (type->IsA(Transform::StaticType())) {
      target = &go.transform();
      if (!target->GetType().IsA(*type)) {
        s_.Error(scope, *typeNode, go.path() + " has a " + target->GetType().name + ", not a " + type->name);
        continue;
      }
    } else {
      if (isOverride) target = go.GetComponent(*type);
      if (!target) {
        // Checked before AddComponent, so that the message can say why the type is refused.
        if (!type->create) {
          s_.Error(scope, *typeNode, type->name + " cannot be added (abstract or not default-constructible)");
          continue;
        }
        target = go.AddComponent(*type);
      }
      if (!target) {
        s_.Error(scope, *typeNode, type->name + " cannot be added");
        continue;
      }
    }
    // Fields are looked up in the type the entry names, even if the target's own type derives from
    // it. `type` is skipped because it belongs to the entry and is not a field.
    writer.WriteFields(*type, static_cast<Object*>(target), c, scope, {"type"}, go.path() + " " + type->name,
                       isOverride);
  }
}

}  // namespace engine
