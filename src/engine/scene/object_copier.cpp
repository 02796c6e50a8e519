/*
 * Copies an object tree in two passes. CopyTree makes objects and components from the root down,
 * copies their fields as they are, and records each original with its copy in a CopyMap. Copy then
 * runs RemapFields over the copies, replacing references to originals with their copies. The
 * second pass must wait for the full map, since a field may refer to an object that is made later.
 */
#include "engine/scene/object_copier.h"

#include "engine/core/game_object.h"
#include "engine/core/hook.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <unordered_map>

namespace engine {
namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

template <typename F>
void ForEachField(const TypeInfo& type, F&& f) {
  // Walks up the base chain, so inherited fields are visited too, after the type's own.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const FieldInfo& field : t->fields) f(field);
}

void CopyFields(const TypeInfo& type, const void* from, void* to) {
  ForEachField(type, [&](const FieldInfo& field) {
    if (field.address) {
      if (field.type->copy) field.type->copy(field.address(to), field.address(const_cast<void*>(from)));
    } else if (field.get && field.set) {
      field.set(to, field.get(const_cast<void*>(from)));
    }
  });
}

// A target with no entry, such as one outside the tree or a component that was left out, keeps its
// original handle.
ObjectHandle Remapped(ObjectHandle h, const CopyMap& map) {
  auto found = map.find(Object::Resolve(h));
  return found == map.end() ? h : found->second->handle();
}

void RemapValue(const FieldType& type, void* at, const CopyMap& map) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      auto* h = static_cast<ObjectHandle*>(at);
      *h = Remapped(*h, map);
      break;
    }
    case FieldKind::List:
      // Lists of plain elements are passed over, as they hold nothing to remap.
      if (type.element->kind == FieldKind::ObjectRef || type.element->kind == FieldKind::ComponentRef ||
          type.element->kind == FieldKind::Record || type.element->kind == FieldKind::List)
        for (std::size_t i = 0, n = type.listSize(at); i < n; ++i) RemapValue(*type.element, type.listAt(at, i), map);
      break;
    case FieldKind::Record:
      ForEachField(*type.refType, [&](const FieldInfo& f) {
        if (f.address) RemapValue(*f.type, f.address(at), map);
      });
      break;
    case FieldKind::Hook: {
      auto& hook = *static_cast<HookBase*>(at);
      // Taken as a copy, since the hook is cleared before the bindings go back in, in the same
      // order.
      std::vector<HookBinding> bindings = hook.bindings();
      hook.ClearBindings();
      for (HookBinding& b : bindings) {
        if (auto found = map.find(b.target.get()); found != map.end()) b.target = Ref<Object>(found->second);
        hook.AddBinding(std::move(b));
      }
      break;
    }
    default: break;
  }
}

void RemapFields(Object& copy, const CopyMap& map) {
  ForEachField(copy.GetType(), [&](const FieldInfo& field) {
    if (field.address) {
      RemapValue(*field.type, field.address(&copy), map);
    } else if (field.get && field.set &&
               (field.type->kind == FieldKind::ObjectRef || field.type->kind == FieldKind::ComponentRef)) {
      const Value v = field.get(&copy);
      if (auto* ref = std::get_if<Ref<Object>>(&v))
        if (auto found = map.find(ref->get()); found != map.end()) field.set(&copy, Value(Ref<Object>(found->second)));
    }
  });
}

GameObject& CopyTree(const GameObject& from, GameObject& parent, CopyMap& map, std::string& skipped) {
  const TypeInfo& transformType = from.transform().GetType();
  // A transform of a derived type is created here from its own type and handed to the new object,
  // so the fields copied below match it.
  std::unique_ptr<Transform> transform;
  if (&transformType != &Transform::StaticType() && transformType.create)
    transform.reset(static_cast<Transform*>(transformType.create().release()));
  GameObject& to = from.world().CreateGameObjectIn(parent.scene(), from.name(), &parent, std::move(transform));
  map[&from] = &to;
  to.SetTag(from.tag());
  to.SetLayer(from.layer());
  to.SetActive(from.activeSelf());
  CopyFields(transformType, &from.transform(), &to.transform());
  map[&from.transform()] = &to.transform();
  for (const auto& c : from.components()) {
    // The transform was already copied above, so it must not be added a second time.
    if (c.get() == &from.transform() || c->isDestroyed()) continue;
    Component* made = to.AddComponent(c->GetType());
    // A component that could not be made gets no map entry. Names are joined as they come: `A`,
    // then `A, B`.
    if (!made) {
      skipped += (skipped.empty() ? "" : ", ") + c->GetType().name;
      continue;
    }
    CopyFields(c->GetType(), c.get(), made);
    map[c.get()] = made;
  }
  for (const auto& child : from.children())
    if (!child->isDestroyed()) CopyTree(*child, to, map, skipped);
  return to;
}

}  // namespace

GameObject& ObjectCopier::Copy(const GameObject& original, GameObject& holder, std::string& skipped) {
  CopyMap map;
  GameObject& copy = CopyTree(original, holder, map, skipped);
  // The map is only read here, and no copy is itself a key, so the unordered visit gives the same
  // result in any order.
  for (const auto& [from, to] : map) RemapFields(*to, map);
  return copy;
}

}  // namespace engine
