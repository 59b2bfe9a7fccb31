/*
 * Builds and edits the scene's tree of objects, searches it, and drives behaviours through their
 * lifecycle as the tree changes. Parents and the SceneManager root list own objects through shared
 * pointers, while parent_ is a raw back pointer, so every move must update both sides. Changes of
 * activity or place end in SyncLifecycle; behaviours added while a BuildScope is open wait in
 * g_deferred instead. Destroy only queues into g_pendingDestroy, and FlushDestroys later does the
 * teardown.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {

// Number of open BuildScopes; above zero, Attach queues behaviours instead of syncing them.
int g_buildDepth = 0;
std::vector<Ref<Behaviour>> g_deferred;  // behaviours added inside an open BuildScope
std::vector<Ref<RefTarget>> g_pendingDestroy;

// Keeps empty parts: "a//b" gives "a", "", "b", and "a/" gives "a", "". FindAlong turns an empty
// part into no match. The views point into path, which must outlive the result.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

BuildScope::BuildScope() { ++g_buildDepth; }

BuildScope::~BuildScope() {
  // The first test covers a scope still open when DestroyAll reset the depth to 0: the count must
  // not go negative.
  if (g_buildDepth > 0 && --g_buildDepth > 0) return;
  // Awake / OnEnable in the order the behaviours were added. An Awake may build more (in a
  // scope of its own or not): the list is taken out first so that nothing runs twice.
  while (!g_deferred.empty()) {
    auto list = std::move(g_deferred);
    g_deferred.clear();
    for (auto& ref : list) {
      // A behaviour destroyed while it waited reads as null here and is skipped.
      if (Behaviour* b = ref.Get()) {
        b->deferred_ = false;
        b->SyncState();
      }
    }
  }
}

Object::~Object() = default;

Object* Object::Create(const std::string& name, Object* parent) {
  std::shared_ptr<Object> o(new Object(name));
  // A dead parent counts as none, so the object becomes a root rather than joining a tree that is
  // gone.
  if (parent && parent->IsAlive()) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    SceneManager::RootList().push_back(o);
  }
  return o.get();
}

// The flag is read from the current root, so moving an object under another root changes the
// answer.
bool Object::IsKeptOnLoad() const {
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  return root->keepOnLoad_;
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || !object->IsAlive()) return;
  Object* root = object;
  while (root->parent_) root = root->parent_;
  root->keepOnLoad_ = true;
}

// One inactive, dying or dead ancestor is enough to make the whole subtree inactive; DestroyNow
// relies on this.
bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->dying_ || !o->IsAlive()) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  SyncLifecycle();
}

void Object::SyncLifecycle() {
  if (!IsAlive()) return;
  // Lifecycle callbacks may add, remove or destroy things, so the object is held alive and copies
  // of both lists are walked.
  auto keep = Shared();
  auto comps = components_;
  for (const auto& c : comps)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && c->IsAlive()) b->SyncState();
  auto kids = children_;
  for (const auto& k : kids) k->SyncLifecycle();
}

void Object::Attach(std::shared_ptr<Component> c) {
  // The owner must be set before OnAttached and SyncState, which may look at the object.
  c->owner_ = this;
  components_.push_back(c);
  c->OnAttached();
  if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
    b->Register();
    if (g_buildDepth > 0) {
      b->deferred_ = true;
      g_deferred.emplace_back(b);
    } else {
      b->SyncState();
    }
  }
}

std::vector<Object*> Object::Children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// Backtracks among siblings of the same name: for "a/b" with two children "a", where only the
// second holds "b", the first fails and the loop goes on to the second.
Object* Object::FindAlong(const std::vector<std::shared_ptr<Object>>& level, const std::vector<std::string_view>& parts,
                          size_t i) {
  if (parts[i].empty()) return nullptr;
  for (const auto& o : level) {
    if (!o->IsAlive() || o->name_ != parts[i]) continue;
    if (i + 1 == parts.size()) return o.get();
    if (Object* hit = FindAlong(o->children_, parts, i + 1)) return hit;
  }
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  return FindAlong(children_, SplitPath(path), 0);
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under an earlier child wins over a later direct child.
Object* Object::FindDeep(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* hit = c->FindDeep(name)) return hit;
  }
  return nullptr;
}

Object* Object::FindPath(std::string_view path) {
  if (path.empty()) return nullptr;
  auto roots = SceneManager::RootList();
  return FindAlong(roots, SplitPath(path), 0);
}

Object* Object::FindInScene(std::string_view name, bool includeInactive) {
  Object* found = nullptr;
  for (Object* r : Roots()) {
    r->Walk(includeInactive, [&](const Object& o) {
      if (o.name_ == name) found = const_cast<Object*>(&o);
      // Returning false stops the walk at the first match.
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

void Object::DestroyChildren() {
  for (auto& c : children_) Destroy(c.get());
}

std::vector<Object*> Object::Roots() {
  std::vector<Object*> out;
  for (const auto& r : SceneManager::RootList())
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

// Built from the leaf up by prepending each ancestor's name.
std::string Object::Path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool Object::IsChildOf(const Object* ancestor) const {
  if (!ancestor) return false;
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

bool Object::SetParent(Object* parent, int index) {
  if (!IsAlive() || (parent && !parent->IsAlive())) return false;
  // IsChildOf is also true for the object itself, so this one test prevents every cycle.
  if (parent && parent->IsChildOf(this)) return false;
  // Detaching erases the owning pointer from the old list; without this one the object could be
  // freed before it is inserted again.
  auto self = Shared();
  // Staying under the same parent changes no activity, so only the order may change, and a
  // negative index leaves that alone too.
  if (parent == parent_) {
    if (index >= 0) SetSiblingIndex(index);
    return true;
  }
  DetachFromParent();
  auto& list = parent ? parent->children_ : SceneManager::RootList();
  // An index past the end is clamped to last place.
  size_t at = index < 0 ? list.size() : std::min(static_cast<size_t>(index), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), self);
  parent_ = parent;
  // The new ancestors may differ in activity, so behaviours may need enabling or disabling.
  SyncLifecycle();
  return true;
}

void Object::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : SceneManager::RootList();
  std::erase_if(list, [this](const std::shared_ptr<Object>& o) { return o.get() == this; });
  parent_ = nullptr;
}

// Gives -1 when the owning list does not hold this object.
int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : SceneManager::RootList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : SceneManager::RootList();
  int from = SiblingIndex();
  if (from < 0) return;
  auto self = list[static_cast<size_t>(from)];
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C], then
  // inserts at the end for [B, C, A].
  size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), self);
}

namespace {

// Turns x towards y for positive degrees: (1, 0) by 90 becomes about (0, 1). z is untouched, and
// zero degrees returns the input without rounding.
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  double c = std::cos(rad), s = std::sin(rad);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

struct WorldFrame {
  Vec3 origin;
  Vec3 scale{1, 1, 1};
  float rotation = 0;
};

// Composes frames from the root down: the local position is scaled, then rotated, then offset by
// the parent's frame. With a parent at (10, 0), scale 2 and rotation 90, a child at local (3, 0)
// goes to (6, 0), then (0, 6), then world (10, 6).
WorldFrame FrameOf(const Object* o) {
  if (!o) return {};
  WorldFrame f = FrameOf(o->Parent());
  Vec3 lp = o->LocalPosition();
  Vec3 scaled{lp.x * f.scale.x, lp.y * f.scale.y, lp.z * f.scale.z};
  Vec3 r = Rotate(scaled, f.rotation);
  Vec3 ls = o->LocalScale();
  return {{f.origin.x + r.x, f.origin.y + r.y, f.origin.z + r.z},
          {f.scale.x * ls.x, f.scale.y * ls.y, f.scale.z * ls.z},
          f.rotation + o->RotationZ()};
}

}  // namespace

Vec3 Object::Position() const { return FrameOf(this).origin; }

// Undoes FrameOf in reverse order: subtract the origin, rotate back, divide by scale. World (10,
// 6) under that same parent gives (0, 6), (6, 0), then local (3, 0).
void Object::SetPosition(Vec3 world) {
  WorldFrame f = FrameOf(parent_);
  Vec3 d{world.x - f.origin.x, world.y - f.origin.y, world.z - f.origin.z};
  Vec3 r = Rotate(d, -f.rotation);
  // An axis scaled to zero cannot be inverted, so its local coordinate becomes 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  localPosition_ = {div(r.x, f.scale.x), div(r.y, f.scale.y), div(r.z, f.scale.z)};
}

// ---- destruction ----

void Object::Destroy(Object* object) {
  // The pending flag keeps an object from being queued twice.
  if (!object || !object->IsAlive() || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  g_pendingDestroy.emplace_back(object);
}

// May queue the same component twice; the later entry finds it gone or dead and does nothing.
void Object::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  g_pendingDestroy.emplace_back(component);
}

void Object::FlushDestroys() {
  // OnDestroy may ask for more destroys: those are done in the same frame, a few rounds deep.
  for (int round = 0; round < 16 && !g_pendingDestroy.empty(); ++round) {
    // Callbacks append to the global queue, so the current batch is moved out first. Requests
    // still queued after 16 rounds stay there for the next flush.
    auto list = std::move(g_pendingDestroy);
    g_pendingDestroy.clear();
    for (auto& ref : list) {
      // A target already freed or dead reads as null, fails both casts and is skipped.
      RefTarget* t = ref.Get();
      if (auto* o = dynamic_cast<Object*>(t)) {
        o->DestroyNow();
      } else if (auto* c = dynamic_cast<Component*>(t)) {
        if (c->owner_) c->owner_->DestroyComponentNow(c);
      }
    }
  }
}

void Object::DestroyAll() {
  // DestroyNow removes each root from the live list, so a copy is walked.
  auto roots = SceneManager::RootList();
  for (auto& r : roots) r->DestroyNow();
  // Also drops roots that callbacks created during the teardown; the queues are emptied last for
  // the same reason.
  SceneManager::RootList().clear();
  g_pendingDestroy.clear();
  g_deferred.clear();
  g_buildDepth = 0;
}

void Object::DestroyUnkeptRoots() {
  auto roots = SceneManager::RootList();
  for (auto& r : roots)
    if (!r->keepOnLoad_) r->DestroyNow();
}

void Object::DestroyNow() {
  if (!IsAlive()) return;
  auto keep = Shared();
  // Every behaviour below goes inactive first (OnDisable), then gets OnDestroy.
  std::vector<std::shared_ptr<Object>> tree;
  // An explicit stack gives parents before children. Children are pushed in reverse so that they
  // pop in sibling order: a root with A (holding A1) and B yields root, A, A1, B.
  std::vector<std::shared_ptr<Object>> stack{keep};
  while (!stack.empty()) {
    auto o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // Marks the whole tree before syncing, so that no behaviour still sees itself as active while
  // others are being disabled.
  for (auto& o : tree) o->dying_ = true;
  SyncLifecycle();
  for (auto& o : tree) {
    auto comps = o->components_;
    for (auto& c : comps) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !c->IsAlive() || b->destroyed_) continue;
      // Set before the callbacks, so a nested destroy of the same object cannot deliver OnDestroy
      // twice.
      b->destroyed_ = true;
      b->StopAllRoutines();
      if (b->awoken_) b->OnDestroy();
    }
  }
  // Death comes after all OnDestroy calls, so those callbacks can still reach the rest of the
  // tree.
  MarkTreeDead();
  DetachFromParent();
}

// Also stops routines that an OnDestroy started after the earlier stop. It calls no OnDestroy
// itself.
void Object::MarkTreeDead() {
  auto comps = components_;
  for (auto& c : comps) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->destroyed_ = true;
      RoutineRunner::StopAllOf(b);
      b->SetLive(false);
    }
    c->MarkDead();
  }
  MarkDead();
  auto kids = children_;
  for (auto& k : kids) k->MarkTreeDead();
}

void Object::DestroyComponentNow(Component* c) {
  if (!c || !c->IsAlive()) return;
  // Keeps c valid through the callbacks and through the erase below, which drops the owner's
  // pointer.
  auto keep = c->shared_from_this();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    b->destroyed_ = true;
    if (b->live_) {
      b->SetLive(false);
      b->StopAllRoutines();
      b->OnDisable();
    }
    // Repeated because OnDisable may have started a routine; the StopAllOf after OnDestroy does
    // the same for that callback.
    b->StopAllRoutines();
    if (b->awoken_) b->OnDestroy();
    RoutineRunner::StopAllOf(b);
  }
  c->MarkDead();
  std::erase_if(components_, [c](const std::shared_ptr<Component>& x) { return x.get() == c; });
}

// ---- copies ----

std::shared_ptr<Object> Object::CopyTree(const Object& original, CloneMap& map,
                                         std::vector<std::shared_ptr<Component>>& copies) {
  std::shared_ptr<Object> o(new Object(original.name_));
  o->activeSelf_ = original.activeSelf_;
  o->covers_ = original.covers_;
  o->coverWithin_ = original.coverWithin_;
  o->localPosition_ = original.localPosition_;
  o->localScale_ = original.localScale_;
  o->rotationZ_ = original.rotationZ_;
  o->size_ = original.size_;
  // Records objects and components alike, so references to either kind can be redirected to their
  // copies.
  map.map_[&original] = o.get();
  for (const auto& c : original.components_) {
    if (!c->IsAlive()) continue;
    auto copy = c->Clone();
    // Nothing has been linked into the scene yet, so throwing discards the partial copy and leaves
    // the scene unchanged.
    if (!copy) throw std::logic_error("Object::Instantiate: a component of '" + original.Path() + "' cannot be copied");
    copy->owner_ = o.get();
    o->components_.push_back(copy);
    copies.push_back(copy);
    map.map_[c.get()] = copy.get();
  }
  for (const auto& k : original.children_) {
    if (!k->IsAlive()) continue;
    auto kc = CopyTree(*k, map, copies);
    kc->parent_ = o.get();
    o->children_.push_back(kc);
  }
  return o;
}

Object* Object::Instantiate(const Object* original, Object* parent) {
  if (!original || !original->IsAlive()) return nullptr;
  BuildScope scope;
  CloneMap map;
  std::vector<std::shared_ptr<Component>> copies;
  auto root = CopyTree(*original, map, copies);
  // Must wait until the whole tree is copied, since a component may refer to one that is copied
  // later. CloneMap leaves references to things outside the tree as they are.
  for (auto& c : copies) c->RemapRefs(map);
  if (parent && parent->IsAlive()) {
    root->parent_ = parent;
    parent->children_.push_back(root);
  } else {
    SceneManager::RootList().push_back(root);
  }
  // Copies bypass Attach, so they are registered and queued here. If this scope is the outermost,
  // its closing runs Awake and OnEnable before the caller gets the pointer.
  for (auto& c : copies) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->Register();
      b->deferred_ = true;
      g_deferred.emplace_back(b);
    }
  }
  return root.get();
}

}  // namespace engine
