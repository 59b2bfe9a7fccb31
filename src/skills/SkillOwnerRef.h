#pragma once

// A weak handle to a skill owner (skills/SkillOwner.h): reads null once the owner's engine
// target is gone, as engine::Ref does. An owner that is no engine target is not kept.

#include <cstddef>

#include "engine/Ref.h"

namespace game {

class SkillOwner;

class SkillOwnerRef {
 public:
  SkillOwnerRef() = default;
  SkillOwnerRef(std::nullptr_t) {}
  SkillOwnerRef(SkillOwner* owner);

  SkillOwner* Get() const { return alive_.Get() != nullptr ? owner_ : nullptr; }
  SkillOwner* operator->() const;
  explicit operator bool() const { return Get() != nullptr; }

 private:
  engine::Ref<engine::RefTarget> alive_;
  SkillOwner* owner_ = nullptr;
};

}  // namespace game
