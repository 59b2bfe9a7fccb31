#pragma once

// A behaviour made as a scene object where a fixture would hold a plain instance: fields
// keep behaviours by engine::Ref, which reads null for anything no scene owns. Its object
// starts inactive, so none of its hooks run, as with a plain instance. It is destroyed with
// the holder (at the end of the frame, or by the engine's reset, whichever comes first).
//
//   SceneHeld<GameCtl> ctl = SceneHeld<GameCtl>::Make("GameCtl");
//   data->gameCtl = ctl.get();

#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace game::test {

template <class T>
class SceneHeld {
 public:
  SceneHeld() = default;
  SceneHeld(SceneHeld&& other) noexcept : ref_(std::move(other.ref_)) { other.ref_.Reset(); }
  SceneHeld& operator=(SceneHeld&& other) noexcept {
    if (this != &other) {
      reset();
      ref_ = std::move(other.ref_);
      other.ref_.Reset();
    }
    return *this;
  }
  SceneHeld(const SceneHeld&) = delete;
  SceneHeld& operator=(const SceneHeld&) = delete;
  ~SceneHeld() { reset(); }

  template <class... Args>
  static SceneHeld Make(const std::string& name, Args&&... args) {
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(false);
    SceneHeld held;
    held.ref_ = object->AddComponent<T>(std::forward<Args>(args)...);
    return held;
  }

  T* get() const { return ref_.Get(); }
  T* operator->() const { return ref_.operator->(); }
  T& operator*() const { return *ref_; }
  explicit operator bool() const { return static_cast<bool>(ref_); }
  void reset() {
    if (T* held = ref_.Get()) engine::Object::Destroy(held->GetObject());
    ref_.Reset();
  }

 private:
  engine::Ref<T> ref_;
};

}  // namespace game::test
