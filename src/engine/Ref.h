#pragma once

// Weak handles to scene objects and components.
//
//   engine::Ref<engine::Text> label = obj->GetComponent<engine::Text>();
//   if (label) label->SetText("...");      // null once the object was destroyed (at frame end)
//   label->SetText("...");                 // throws std::logic_error when null
//
// Keep a Ref, never a raw pointer, in a field that outlives the current frame. Raw pointers
// returned by look-ups are valid until the end of the frame in which they were obtained.

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at (Object and Component). Dies when the engine
// destroys it at the end of a frame; a Ref then reads null even if memory is still held.
class RefTarget : public std::enable_shared_from_this<RefTarget> {
 public:
  virtual ~RefTarget() = default;
  bool IsAlive() const { return alive_; }

 protected:
  RefTarget() = default;
  // A copy is a new, live target: nothing of the original's identity carries over.
  RefTarget(const RefTarget&) : std::enable_shared_from_this<RefTarget>() {}
  RefTarget& operator=(const RefTarget&) { return *this; }
  void MarkDead() { alive_ = false; }

 private:
  friend class Object;
  bool alive_ = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  Ref(const std::shared_ptr<T>& p) { Assign(p.get()); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) {
    Assign(other.Get());
  }

  // The target, or null when empty or destroyed.
  T* Get() const {
    if (!p_) return nullptr;
    auto s = w_.lock();
    return (s && s->IsAlive()) ? p_ : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    if (!p) throw std::logic_error("engine::Ref: null reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    w_.reset();
    p_ = nullptr;
  }

  // Checked cast to another type of the same target; null when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Assign(T* p) {
    if (!p) return;
    const RefTarget* base = p;
    w_ = std::const_pointer_cast<RefTarget>(base->weak_from_this().lock());
    if (!w_.expired()) p_ = p;
  }
  std::weak_ptr<RefTarget> w_;
  T* p_ = nullptr;
};

}  // namespace engine
