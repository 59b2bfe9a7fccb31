#include "battle/BtlUnitBase.h"

#include <cmath>

#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/JumpColors.h"
#include "battle/JumpText.h"
#include "core/MsgCenter.h"
#include "data/EquipItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "skills/BufferHandle.h"
#include "skills/TJSkill.h"

namespace game {

BtlUnitBase::~BtlUnitBase() = default;

void BtlUnitBase::AddStat1(int amount) {
  if (!unitData_) return;
  unitData_->AddStatBuff1(amount);
  RefreshStatLabel(1);
}

void BtlUnitBase::AddStat2(int amount) {
  if (!unitData_) return;
  unitData_->AddStatBuff2(amount);
  RefreshStatLabel(2);
}

void BtlUnitBase::AddStat3(int amount) {
  if (!unitData_) return;
  unitData_->AddStatBuff3(amount);
  RefreshStatLabel(3);
}

void BtlUnitBase::AddStat4(int amount) {
  if (!unitData_) return;
  unitData_->AddStatBuff4(amount);
  RefreshStatLabel(4);
}

void BtlUnitBase::StartTurn() {
  if (isZhanDian) return;
  for (const auto* slot : {&mTJSkill1, &mTJSkill2}) {
    if (!IsAlive()) break;
    TJSkill* art = slot->get();
    if (art == nullptr) continue;
    art->SetValueRate(0);
    art->SetRunCount(0);
    art->SetHitCount(0);
    art->OnTurnStart();
  }
}

void BtlUnitBase::EndUnitTurn() {
  // An extra action left: the unit acts again and its turn goes on.
  if (extraActions > 0) {
    --extraActions;
    return;
  }
  if (!isZhanDian) {
    if (mTJSkill1) mTJSkill1->OnTurnEnd();
    if (mTJSkill2) mTJSkill2->OnTurnEnd();
  }
  if (bufferHandle) bufferHandle->NotifyBuffersTurnEnd();
}

int BtlUnitBase::GetAttackValue() {
  if (!unitData_) return 0;
  const int stat1 = unitData_->GetStat1();
  const auto* equip = dynamic_cast<const EquipItem*>(weapon.get());
  if (equip == nullptr) return stat1;
  const float prof = unitData_->GetProficiency(equip->weaponKind);
  return stat1 + trunc::ToInt((1.0f + prof) * static_cast<float>(equip->GetEquipStatA()));
}

TJSkill* BtlUnitBase::GetTjSkill(TJEnum identity) const {
  if (isZhanDian) return nullptr;
  if (mTJSkill1 && mTJSkill1->GetIdentity() == identity) return mTJSkill1.get();
  if (mTJSkill2 && mTJSkill2->GetIdentity() == identity) return mTJSkill2.get();
  return nullptr;
}

UnitData* BtlUnitBase::GetUnitData() const {
  const engine::Object* obj = GetObject();
  if (obj == nullptr || !obj->ActiveInHierarchy()) return nullptr;
  return unitData_.get();
}

void BtlUnitBase::SetUnitRecord(std::shared_ptr<UnitData> record) { unitData_ = std::move(record); }

void BtlUnitBase::ScaleSkillCharges(float rate) {
  if (unitData_) {
    for (const auto& move : unitData_->zsSkills) {
      if (move) move->AddCharge(move->GetCharge() * rate);
    }
  }
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_NuQi);
}

bool BtlUnitBase::IsAlive() const {
  UnitData* record = GetUnitData();
  return record != nullptr && record->GetCurrentHp() > 0;
}

float BtlUnitBase::DistanceTo(const BtlUnitBase& other) const {
  const float dx = startPos.x - other.startPos.x;
  const float dy = startPos.y - other.startPos.y;
  return std::sqrt(dx * dx + dy * dy);
}

void BtlUnitBase::SetPlace(BtlMapPoint* point) {
  if (point == nullptr) return;
  if (BtlMapPoint* old = place.Get(); old != nullptr && old != point) old->ClearUnit();
  place = point;
  point->SetUnit(static_cast<BtlUnit*>(this));
  startPos = point->GetAnchorPosition();
}

void BtlUnitBase::MoveToPlace(BtlMapPoint* point) {
  if (point == nullptr) {
    BtlCtl* ctl = btlCtl.Get();
    point = ctl != nullptr ? ctl->PickRandomFreePoint(true) : nullptr;
    if (point == nullptr) return;
  } else {
    point->ClearUnit();
  }
  SetPlace(point);
  point->isHightLight = false;
}

void BtlUnitBase::SetFacing(bool left) { facing = left ? -1 : 1; }

void BtlUnitBase::Jump(int colour, float size, const std::string& text) { Jump(JumpColors::Get(colour), size, text); }

void BtlUnitBase::Jump(engine::Color colour, float size, const std::string& text) {
  JumpText* jt = mSingleJumpText.Get();
  if (jt == nullptr) {
    engine::Object* obj = GetObject();
    if (obj == nullptr) return;
    jt = obj->GetComponent<JumpText>();
    if (jt == nullptr) jt = obj->AddComponent<JumpText>();
    mSingleJumpText = jt;
  }
  jt->Jump(colour, size, text);
}

engine::Object* BtlUnitBase::GetBufferPanel() const {
  if (engine::Object* panel = bufferPanel.Get()) return panel;
  return GetObject();
}

}  // namespace game
