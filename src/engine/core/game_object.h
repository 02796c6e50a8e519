#pragma once
// A scene object: name, tag, layer, own active flag, parent and ordered children, one Transform
// (component 0) and ordered components. Objects are owned by their parent or their scene.
#include "engine/core/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
  VESK_TYPE(GameObject, Object)
  static void RegisterType();

  ~GameObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);  // [0, 31]; other values are refused with a logged error

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation walks the subtree in pre-order (OnCreate once, then OnEnable); deactivation runs
  // OnDisable on the live components and stops every routine of the subtree's objects.
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() const { return *transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] World& world() const;
  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] std::size_t childCount() const { return children_.size(); }
  // Null when `index` is out of range.
  [[nodiscard]] GameObject* GetChild(std::size_t index) const;
  [[nodiscard]] GameObject* FindChild(std::string_view name) const;
  [[nodiscard]] std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);  // clamped to the last position
  // Moves this object under `parent` (null: to its scene's roots), keeping its world pose when
  // `keepWorldPose`. A parent inside this object's own subtree is refused with a logged error.
  // A destroyed object stays where it is (it goes with the subtree it was destroyed in).
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;  // true for itself
  [[nodiscard]] std::string path() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds a component created from its registry type; null when the type is not a creatable
  // component.
  Component* AddComponent(const TypeInfo& type);

  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    const TypeInfo& want = T::StaticType();
    for (const auto& c : components_)
      if (c->type_->IsA(want) && !c->isDestroyed()) return static_cast<T*>(c.get());
    return nullptr;
  }
  [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->type_->IsA(T::StaticType()) && !c->isDestroyed()) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // This object first, then its subtree in pre-order; inactive objects only on request.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindInChildren(T::StaticType(), includeInactive));
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(T::StaticType(), includeInactive, [&out](Component* c) { out.push_back(static_cast<T*>(c)); });
    return out;
  }
  // This object, then its ancestors.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  int SendMessage(std::string_view method, const Value& arg = {}) const;

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class Behaviour;

  GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform);

  void Attach(std::unique_ptr<Component> component);
  void ActivateTree();
  void DeactivateTree();
  void MarkSubtreeDestroyed();
  void SetSceneRecursive(Scene& scene);
  [[nodiscard]] bool ParentActive() const;
  [[nodiscard]] std::vector<std::unique_ptr<GameObject>>& Siblings() const;
  Component* FindInChildren(const TypeInfo& type, bool includeInactive) const;
  template <typename F>
  void CollectInChildren(const TypeInfo& type, bool includeInactive, F&& add) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (c->type_->IsA(type) && !c->isDestroyed()) add(c.get());
    for (const auto& child : children_) child->CollectInChildren(type, includeInactive, add);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool finalized_ = false;  // its OnDestroy ran; freed when the flush of destroys ends
  Scene* scene_;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
