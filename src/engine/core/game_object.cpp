/*
 * Keeps the scene tree and carries activation, destruction marks and messages through it. An
 * object is held by a unique_ptr in its parent's children or its scene's roots, and reparenting
 * moves that pointer between lists. The object's own active flag is separate from the effective
 * one, which ActivateTree and DeactivateTree bring into line after SetActive or SetParent.
 * Lifecycle hooks run inside those walks and may alter the tree, so the loops around them go by
 * index or over a snapshot.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), scene_(&scene) {
  if (!transform) transform = std::make_unique<Transform>();
  transform_ = transform.get();
  // Wired by hand instead of through Attach, which would notify the world and could run hooks
  // while the object is still being constructed.
  transform->owner_ = this;
  transform->type_ = &transform->GetType();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components, so nothing sees a half-freed parent.
  children_.clear();
  components_.clear();
}

World& GameObject::world() const { return scene_->world(); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("{}: layer {} is outside 0-31", path(), layer);
    return;
  }
  layer_ = layer;
}

// A root has no parent to follow, so its scene being live takes that role.
bool GameObject::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : scene_->isLive(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || isDestroyed()) return;
  activeSelf_ = active;
  // Switching on a child of an inactive parent just stores the flag; the parent's own activation
  // picks it up later.
  if (active && !activeInHierarchy_ && ParentActive()) ActivateTree();
  else if (!active && activeInHierarchy_) DeactivateTree();
}

void GameObject::ActivateTree() {
  // Set before any hook runs, so that an OnCreate or OnEnable can already start routines, which
  // inactive objects are refused.
  activeInHierarchy_ = true;
  World& w = world();
  // Indexes, not iterators: callbacks may add components and children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy_) return;  // a callback deactivated us
    Component& c = *components_[i];
    if (!c.isDestroyed()) w.CreateAndEnable(c);
  }
  // A snapshot of the children, for the same reason: a callback may reparent or add children.
  std::vector<GameObject*> children;
  children.reserve(children_.size());
  for (const auto& c : children_) children.push_back(c.get());
  for (GameObject* child : children) {
    if (!activeInHierarchy_) return;
    if (child->parent_ != this) continue;  // moved away; its new place decides
    if (child->activeSelf_ && !child->activeInHierarchy_ && !child->isDestroyed()) child->ActivateTree();
  }
}

void GameObject::DeactivateTree() {
  // Cleared first, so a routine started from an OnDisable is refused instead of outliving the
  // deactivation.
  activeInHierarchy_ = false;
  World& w = world();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    w.Disable(c);
  }
  // A separate pass after the OnDisable hooks, covering components that were disabled already,
  // since their routines may still be running.
  for (const auto& c : components_) w.routines().StopAll(*c);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    if (child.activeInHierarchy_) child.DeactivateTree();
  }
}

// Frees nothing: objects and components stay in place, marked, so lookups skip them while existing
// pointers remain valid. Leaving the tick lists at once stops further per-frame callbacks.
void GameObject::MarkSubtreeDestroyed() {
  MarkDestroyed();
  World& w = world();
  for (const auto& c : components_) {
    c->MarkDestroyed();
    for (auto& list : w.ticks_) list.Remove(*c);
  }
  for (const auto& child : children_) child->MarkSubtreeDestroyed();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and type must be set before CreateAndEnable, because hooks may ask for the world, the
  // path or sibling components.
  c.owner_ = this;
  c.type_ = &c.GetType();
  components_.push_back(std::move(component));
  world().NoteComponentAdded();
  if (activeInHierarchy_) world().CreateAndEnable(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  // A second Transform is refused: the constructor has already supplied the one that `transform_`
  // points to.
  if (!type.isComponent || !type.create || type.IsA(Transform::StaticType())) return nullptr;
  std::unique_ptr<Object> made = type.create();
  auto* c = static_cast<Component*>(made.release());
  Attach(std::unique_ptr<Component>(c));
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->type_->IsA(type) && !c->isDestroyed()) return c.get();
  return nullptr;
}

Component* GameObject::FindInChildren(const TypeInfo& type, bool includeInactive) const {
  // Ends the search for the whole branch, as nothing below an inactive object is active.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (const auto& child : children_)
    if (Component* c = child->FindInChildren(type, includeInactive)) return c;
  return nullptr;
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view n) const {
  for (const auto& c : children_)
    if (c->name_ == n && !c->isDestroyed()) return c.get();
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& s = Siblings();
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& s = Siblings();
  const std::size_t from = GetSiblingIndex();
  // The subtraction cannot wrap, because the list contains at least this object.
  index = std::min(index, s.size() - 1);
  if (index == from) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
  // `index` is the final position, counted after the removal. Moving sibling 1 of 0,1,2,3 to
  // position 3 leaves 0,2,3 and then gives 0,2,3,1.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  world().NoteHierarchyChanged();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (const auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // A destroyed object goes with the subtree it was destroyed in; moved out of it, it would
  // never be finalized (no OnDisable/OnDestroy, routines left behind).
  if (parent == parent_ || isDestroyed()) return;
  // IsChildOf is true for the object itself, so this refuses self-parenting as well as cycles.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("{}: cannot become a child of {}, which is inside it", path(), parent->path());
    return;
  }
  // Read while the old parent still defines the pose.
  const glm::mat4 worldPose = transform_->localToWorldMatrix();
  const glm::quat worldRotation = transform_->rotation();
  const glm::vec3 worldScale = transform_->lossyScale();

  // Siblings() depends on `parent_` and `scene_`, so the old list is fetched before either
  // changes; the later call yields the new one. The pointer is moved out before the erase, which
  // would otherwise delete this object.
  auto& from = Siblings();
  const std::size_t at = GetSiblingIndex();
  std::unique_ptr<GameObject> self = std::move(from[at]);
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));

  parent_ = parent;
  // Without a parent the object stays in its current scene and becomes a root there.
  Scene& target = parent ? *parent->scene_ : *scene_;
  if (&target != scene_) SetSceneRecursive(target);
  Siblings().push_back(std::move(self));
  world().NoteHierarchyChanged();

  if (keepWorldPose) {
    const Transform* pt = parent ? &parent->transform() : nullptr;
    const glm::vec3 p(worldPose[3]);
    // With an unrotated, unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
    transform_->SetLocalPosition(pt ? glm::vec3(pt->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
    transform_->SetLocalRotation(pt ? glm::inverse(pt->rotation()) * worldRotation : worldRotation);
    glm::vec3 s = worldScale;
    // Divides per axis: world scale 6 under a parent scale of 2 gives local scale 3.
    if (pt) s /= pt->lossyScale();
    transform_->SetLocalScale(s);
  } else {
    // The local values stay as they are, but the world pose derived from them now depends on
    // another parent.
    transform_->MarkDirty();
  }

  // Comes last, so hooks see the finished move. Going under an inactive parent deactivates the
  // subtree, and leaving one can activate it.
  const bool shouldBeActive = activeSelf_ && ParentActive();
  if (shouldBeActive && !activeInHierarchy_) ActivateTree();
  else if (!shouldBeActive && activeInHierarchy_) DeactivateTree();
}

std::string GameObject::path() const {
  std::string p = "/" + name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

int GameObject::SendMessage(std::string_view method, const Value& arg) const {
  int receivers = 0;
  // By index: a receiver may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isDestroyed()) continue;
    const MethodInfo* m = c.type_->FindMethodFor(method, arg);
    if (!m) continue;
    // Counted before the call, so a receiver that throws is still included; the catch lets the
    // remaining components get the message.
    ++receivers;
    try {
      m->call(c, arg);
    } catch (...) {
      World::ReportException(c, std::string(method) + " (message)");
    }
  }
  return receivers;
}

void GameObject::RegisterType() {
  Register<GameObject>().Method("SetActive", &GameObject::SetActive);
}

}  // namespace engine
