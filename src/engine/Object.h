#pragma once

// Scene objects: a name, an active flag, a parent, ordered children, components and a transform.
//
//   engine::Object* canvas = engine::Object::Create("Canvas");          // a root of the scene
//   engine::Object* ok = canvas->CreateChild("Panel")->CreateChild("btnOk");
//   canvas->Find("Panel/btnOk") == ok;                                   // path below an object
//   engine::Object::FindPath("Canvas/Panel/btnOk") == ok;                // path from the roots
//   auto* b = ok->AddComponent<engine::Button>();
//   canvas->GetComponentInChildren<engine::Button>() == b;
//   engine::Object::Destroy(ok);               // gone at the end of the frame; Refs read null then
//   engine::Object* copy = engine::Object::Instantiate(canvas, nullptr); // deep copy of the tree
//
// Ownership: a parent owns its children, the scene owns its roots. Look-ups give raw pointers
// for immediate use; keep engine::Ref<T> in fields. Look-ups also find objects that were
// destroyed this frame, until the frame ends.
//
// Lifecycle: a behaviour gets Awake when its object is first active in the hierarchy, OnEnable /
// OnDisable on every change of (active in hierarchy && enabled), Start before its first Update,
// and OnDestroy (if it was awoken) when it is destroyed. Inside a BuildScope (scene builders,
// templates, Instantiate) Awake/OnEnable wait until the outermost scope closes, so fields set
// by the builder are in place when they run.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Object;

// Original-to-copy table handed to Component::RemapRefs after Object::Instantiate.
class CloneMap {
 public:
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    T* p = ref.Get();
    if (!p) return ref;
    auto it = map_.find(static_cast<const RefTarget*>(p));
    if (it == map_.end()) return ref;
    return Ref<T>(dynamic_cast<T*>(it->second));
  }

 private:
  friend class Object;
  std::unordered_map<const RefTarget*, RefTarget*> map_;
};

class Object : public RefTarget {
 public:
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // ---- creation and destruction ----
  // A new object under parent, or a new root of the current scene when parent is null.
  static Object* Create(const std::string& name, Object* parent = nullptr);
  Object* CreateChild(const std::string& name) { return Create(name, this); }
  // A deep copy of original (names, children, components, transform, active flags) under
  // parent. Components must be copyable (Component::Clone); throws std::logic_error otherwise,
  // leaving the scene as it was. The copy's behaviours get Awake/OnEnable once it is complete.
  static Object* Instantiate(const Object* original, Object* parent = nullptr);
  // Deferred to the end of the frame. Null or already destroyed: nothing.
  static void Destroy(Object* object);
  static void Destroy(Component* component);
  // Keeps the object's root across scene loads.
  static void DontDestroyOnLoad(Object* object);
  // Destroy for every child (at the end of the frame).
  void DestroyChildren();
  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool IsKeptOnLoad() const;

  // ---- name and activity ----
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // A screen that covers what is drawn beneath it (a full-screen panel, a dialog with its
  // backdrop): while it is active and not scaled to nothing, the taps meant for anything
  // drawn before it (scene order, depth first) are held. With `within`, only what is inside
  // that object is covered (a choice over the rest of its box). Set by the screen; see Touch.
  bool Covers() const { return covers_; }
  Object* CoversWithin() const { return coverWithin_.Get(); }
  void SetCovers(bool covers, Object* within = nullptr) {
    covers_ = covers;
    coverWithin_ = within;
  }

  // ---- hierarchy ----
  Object* Parent() const { return parent_; }
  // Moves this object under parent (null: a scene root), at index (-1: last). Local transform
  // values are kept. Refuses (returns false) to put an object under itself or its descendants.
  bool SetParent(Object* parent, int index = -1);
  size_t ChildCount() const { return children_.size(); }
  Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::vector<Object*> Children() const;
  // Child by name or path "a/b/c" below this object (active or not); null when missing.
  Object* Find(std::string_view path) const;
  // First descendant (depth first, in order) with this name.
  Object* FindDeep(std::string_view name) const;
  // Object by path from the scene roots, "Canvas/Panel/btnOk" (active or not).
  static Object* FindPath(std::string_view path);
  // First object of that name anywhere in the scene (roots in order, depth first).
  static Object* FindInScene(std::string_view name, bool includeInactive = false);
  static std::vector<Object*> Roots();
  // "Root/child/this".
  std::string Path() const;
  // True for the object itself and for any of its descendants.
  bool IsChildOf(const Object* ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->ChildCount() : 1 << 30)); }

  // ---- transform ----
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Interface objects have no anchors here: the anchored position is the local x and y.
  Vec2 AnchoredPosition() const { return {localPosition_.x, localPosition_.y}; }
  void SetAnchoredPosition(Vec2 p) {
    localPosition_.x = p.x;
    localPosition_.y = p.y;
  }
  // World position through the parents' positions, scales and z rotations.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float uniform) { localScale_ = {uniform, uniform, uniform}; }
  // Degrees about z.
  float RotationZ() const { return rotationZ_; }
  void SetRotationZ(float degrees) { rotationZ_ = degrees; }
  // The rect size (width, height) of interface objects.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  // On this object or its descendants, depth first; only active objects unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const Object& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const Object& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // On this object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Over the whole scene, roots in order, depth first.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Object* r : Roots())
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Object* r : Roots())
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Behaviour;
  explicit Object(std::string name) : name_(std::move(name)) {}

  std::shared_ptr<Object> Shared() { return std::static_pointer_cast<Object>(shared_from_this()); }
  void Attach(std::shared_ptr<Component> c);
  // Re-evaluates the lifecycle state of every behaviour in this subtree.
  void SyncLifecycle();
  // Pre-order walk; fn returns false to stop. Skips inactive subtrees unless includeInactive.
  template <class F>
  bool Walk(bool includeInactive, F&& fn) const {
    if (!IsAlive() || (!includeInactive && !ActiveInHierarchy())) return true;
    if (!fn(*this)) return false;
    for (const auto& c : children_)
      if (!c->Walk(includeInactive, fn)) return false;
    return true;
  }
  void DestroyNow();
  void DestroyComponentNow(Component* c);
  void MarkTreeDead();
  void DetachFromParent();
  static std::shared_ptr<Object> CopyTree(const Object& original, CloneMap& map,
                                          std::vector<std::shared_ptr<Component>>& copies);
  static Object* FindAlong(const std::vector<std::shared_ptr<Object>>& level,
                           const std::vector<std::string_view>& parts, size_t i);
  // End of frame: the destroys asked for during the frame.
  static void FlushDestroys();
  // Everything at once, kept roots too (Engine::Reset).
  static void DestroyAll();
  // A scene load: every root not kept.
  static void DestroyUnkeptRoots();

  std::string name_;
  bool activeSelf_ = true;
  bool covers_ = false;
  Ref<Object> coverWithin_;
  bool dying_ = false;
  bool pendingDestroy_ = false;
  bool keepOnLoad_ = false;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  float rotationZ_ = 0;
  Vec2 size_{100, 100};
};

template <class T>
T* Component::GetComponent() const {
  Object* o = GetObject();
  return o ? o->GetComponent<T>() : nullptr;
}

// Holds back Awake/OnEnable of the behaviours added while it is open, until the outermost
// scope closes. Scene loads, templates and Instantiate open one; builders may too.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
