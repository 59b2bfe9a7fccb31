#pragma once

// Base of everything attached to a scene object: widgets (plain state) and behaviours (scripts).
//
//   class Marker : public engine::Component {
//    public:
//     ENGINE_CLONEABLE(Marker)   // lets Object::Instantiate copy it
//     int value = 0;
//   };
//   auto* m = obj->AddComponent<Marker>();
//   m->GetObject();             // the owner
//
// A component lives as long as its owner unless destroyed on its own (Object::Destroy(component)).

#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {

class Object;
class CloneMap;

class Component : public RefTarget {
 public:
  ~Component() override = default;

  // The owning object; null once destroyed.
  Object* GetObject() const { return IsAlive() ? owner_ : nullptr; }
  const std::string& Name() const;

  template <class T>
  T* GetComponent() const;

  // A fresh copy for Object::Instantiate (its owner and lifecycle state are not copied).
  // The default says "not copyable"; ENGINE_CLONEABLE(Type) provides the usual copy.
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }
  // After a tree was copied: point Ref fields that aimed into the original at the copy.
  virtual void RemapRefs(const CloneMap&) {}
  // Right after the component joins its object, active or not and before any Awake: the
  // first moment a Ref to it can be taken.
  virtual void OnAttached() {}

 protected:
  Component() = default;
  Component(const Component& other) : RefTarget(other) {}
  Component& operator=(const Component&) { return *this; }

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

}  // namespace engine

#define ENGINE_CLONEABLE(Type) \
  std::shared_ptr<::engine::Component> Clone() const override { return std::make_shared<Type>(*this); }
