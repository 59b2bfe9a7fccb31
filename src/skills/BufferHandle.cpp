/*
 * Creates, stores and drives the status effects of one unit. GetBuffer is the one place that makes
 * an effect, and it enters each one both in the map, for lookup by kind, and in the vector, for
 * the ordered walks. Turn end and death walk the vector backwards, while ClearTickEffects walks
 * the map. SetUnit has to come before the first GetBuffer, because an effect copies the unit when
 * it is made.
 */
#include "skills/BufferHandle.h"

#include "skills/BufferBase.h"
#include "skills/BufferContinue.h"
#include "skills/BufferCounter.h"
#include "skills/BufferDu.h"
#include "skills/BufferHuan.h"
#include "skills/BufferHuo.h"
#include "skills/BufferKindA.h"
#include "skills/BufferKindB.h"
#include "skills/BufferKindC.h"
#include "skills/BufferKindD.h"
#include "skills/BufferShang.h"
#include "skills/BufferTickA.h"
#include "skills/BufferXuan.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {

std::shared_ptr<BufferBase> MakeEffect(BufferHandle::Type kind) {
  using T = BufferHandle::Type;
  // There is no default case, so a value outside the kinds drops through to the null return.
  switch (kind) {
    case T::du:
      return std::make_shared<BufferDu>();
    case T::ming:
      return std::make_shared<BufferKindC>();
    case T::jie:
      return std::make_shared<BufferKindA>();
    case T::huan:
      return std::make_shared<BufferHuan>();
    case T::jin:
      return std::make_shared<BufferTickA>();
    case T::huo:
      return std::make_shared<BufferHuo>();
    case T::gongDown:
      return std::make_shared<BufferCounter>();
    case T::shang:
      return std::make_shared<BufferShang>();
    case T::han:
      return std::make_shared<BufferKindB>();
    case T::xuan:
      return std::make_shared<BufferXuan>();
    case T::zui:
      return std::make_shared<BufferKindD>();
    case T::xue:
      return std::make_shared<BufferContinue>();
  }
  return nullptr;
}

}  // namespace

BufferHandle::BufferHandle() = default;
BufferHandle::~BufferHandle() = default;

BufferBase* BufferHandle::GetBuffer(Type kind) {
  if (auto it = effectsByKind.find(kind); it != effectsByKind.end()) return it->second.get();
  std::shared_ptr<BufferBase> effect = MakeEffect(kind);
  if (effect == nullptr) return nullptr;
  // Kind and unit must be set before the effect is handed out: Apply uses them to find the bearer
  // and to spread the same kind.
  effect->SetKind(kind);
  effect->unit = unit;
  effectsByKind.emplace(kind, effect);
  effects.push_back(effect);
  return effect.get();
}

bool BufferHandle::HasActiveBuffer(Type kind) const {
  auto it = effectsByKind.find(kind);
  return it != effectsByKind.end() && !it->second->IsExpired();
}

const char* BufferHandle::GetStatusMark() const {
  // The order of these checks is the ranking: a unit both dizzy and poisoned reports only the
  // controlled mark.
  if (HasActiveBuffer(Type::xuan) || HasActiveBuffer(Type::huan)) return kMarkControlled;
  if (HasActiveBuffer(Type::shang) || HasActiveBuffer(Type::huo)) return kMarkBurning;
  if (HasActiveBuffer(Type::du)) return kMarkPoisoned;
  return nullptr;
}

int BufferHandle::SumDamageStacks() {
  int sum = 0;
  // gongDown stacks too but is not counted. Each listed kind has a case in MakeEffect, so
  // GetBuffer cannot return null here.
  for (Type kind : {Type::huo, Type::xuan, Type::shang, Type::du, Type::jin, Type::xue, Type::huan}) {
    sum += GetBuffer(kind)->stacks;
  }
  return sum;
}

void BufferHandle::NotifyBuffersTurnEnd() {
  // By index from the end: an effect made during the walk is appended and not visited.
  for (size_t i = effects.size(); i-- > 0;) {
    // The local shared_ptr keeps the effect alive until its Tick returns.
    std::shared_ptr<BufferBase> effect = effects[i];
    effect->Tick();
  }
}

void BufferHandle::NotifyBuffersDeath() {
  for (size_t i = effects.size(); i-- > 0;) {
    std::shared_ptr<BufferBase> effect = effects[i];
    effect->Clear();
  }
}

void BufferHandle::ClearTickEffects() {
  for (const auto& [kind, effect] : effectsByKind) {
    // The cast picks kinds by base class, so gongDown is included and its Clear gives back the
    // stat 1 it held.
    if (dynamic_cast<BufferTick*>(effect.get()) != nullptr) effect->Clear();
  }
}

void BufferHandle::SetUnit(SkillOwner* u) { unit = u; }

}  // namespace game
