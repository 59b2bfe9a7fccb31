#include "battle/BtlCtl.h"

#include <cmath>

#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUIHandle.h"
#include "battle/BtlUnit.h"
#include "battle/MpEftItem.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/CgHandler.h"
#include "missions/CmpHandler.h"
#include "missions/HdHandler.h"
#include "missions/JdHandler.h"
#include "missions/MpHandler.h"
#include "panels/XlLayout.h"

namespace game {

BtlCtl::BtlCtl() = default;
BtlCtl::~BtlCtl() = default;

void BtlCtl::Awake() {
  const engine::Object* l = groupL.Get();
  const engine::Object* r = groupR.Get();
  if (l != nullptr && r != nullptr) {
    const engine::Vec3 a = l->Position();
    const engine::Vec3 b = r->Position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    velocity = 0.05f * std::sqrt(dx * dx + dy * dy);
  }
}

void BtlCtl::OnDisable() {
  if (engine::Object* tip = msgTipTr.Get()) tip->SetActive(false);
}

bool BtlCtl::IsHeroAuto() const { return btlUIHandle && btlUIHandle->autoBattle; }

void BtlCtl::ShowBattleMessage(const std::string& text, float seconds) {
  if (btlUIHandle) btlUIHandle->ShowBattleMessage(text, seconds);
}

void BtlCtl::RefreshPanelSkillTexts() {
  if (btlUIHandle) btlUIHandle->RefreshSkillTexts();
}

void BtlCtl::RefreshPanelItemButtons() {
  if (btlUIHandle) btlUIHandle->RefreshItemButtons();
}

void BtlCtl::UsePanelItemOn(BtlUnit* unit) {
  if (btlUIHandle) btlUIHandle->UseItemOn(unit);
}

void BtlCtl::ScrollPanelToPoint(BtlMapPoint* point) {
  if (btlUIHandle) btlUIHandle->ScrollToPoint(point);
}

void BtlCtl::StartHeroAutoBattle() {
  if (btlUIHandle) btlUIHandle->StartAutoBattle();
}

void BtlCtl::OpenTrainingScreen() {
  GameCtl* main = gameCtl ? gameCtl.Get() : GameCtl::instance.Get();
  if (main != nullptr && main->xlLayout) main->xlLayout->StartTraining();
}

// ---- Point searches ----

BtlMapPoint* BtlCtl::FindEntryPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && p->isLoginPoint) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindTsBuildPoint() const {
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p == nullptr) continue;
    if (p->isTSBuild) return p;
    const engine::Object* marker = p->GetObject()->Find(kTsMarkerChild);
    const engine::Object* textObj = marker != nullptr ? marker->Find(kTsMarkerText) : nullptr;
    const engine::Text* text = textObj != nullptr ? textObj->GetComponent<engine::Text>() : nullptr;
    if (text != nullptr && text->text == kTsMarkerLabel) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindNamedPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && p->GetObject()->Name() == kNamedPoint) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindFreeExitPoint() const {
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get(); p != nullptr && !p->HasUnit() && p->isChukou) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::FindScenery() const {
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p != nullptr && !p->HasUnit() && p->GetObject()->Name().rfind(kSceneryPrefix, 0) == 0) return p;
  }
  return nullptr;
}

BtlMapPoint* BtlCtl::PickRandomFreePoint(bool exitsAllowed) {
  freePointScratch.clear();
  for (const auto& ref : scenerys) {
    BtlMapPoint* p = ref.Get();
    if (p != nullptr && !p->HasUnit() && (exitsAllowed || !p->isChukou)) freePointScratch.emplace_back(p);
  }
  // A full map has no point to give: the caller keeps its unit where it is.
  if (freePointScratch.empty()) return nullptr;
  return freePointScratch[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(freePointScratch.size())))].Get();
}

// ---- End ----

void BtlCtl::EndBattle() {
  if (battleEnded) return;
  battleEnded = true;
  GameGlobals::battleType = BattleType::Normal;
  MsgCenter& hub = MsgCenter::GetInstance();
  BtlUnit* hero = mHero.Get();
  const bool heroFell = hero != nullptr && hero->GetUnitRecord() && hero->GetUnitRecord()->GetCurrentHp() <= 0;
  if (heroFell && GameGlobals::storyRunning) hub.Post(MsgCenter::Type::JQDead);
  if (GameGlobals::pendingBattleKind == MsgCenter::Type::Action_PreTempBattle) {
    GameGlobals::pendingBattleKind = MsgCenter::Type::None;
    hub.Post(MsgCenter::Type::Team_Refresh);
  }
  foundObbs = 0;
  for (const auto& ref : scenerys) {
    if (BtlMapPoint* p = ref.Get()) p->ClearPoint();
  }
  scenerys.clear();
  allGroup.clear();
  orgGroup.reset();
  playerGpTmp.reset();
  allUnits.clear();
  preUnits.clear();
  plcShowRes.clear();
  plcDiscovers.clear();
  freePointScratch.clear();
  mHero = nullptr;
  mCurrUnit = nullptr;
  mCurrItems.reset();
  cmpHandler.reset();
  mpHandler.reset();
  jdHandler.reset();
  cgHandler.reset();
  hdHandle.reset();
  GameCtl* main = gameCtl.Get() != nullptr ? gameCtl.Get() : GameCtl::instance.Get();
  if (main != nullptr) main->OnChapterBack();
  if (engine::Object* self = GetObject()) self->SetActive(false);
}

// ---- Helpers of the sides ----

BtlGroup* BtlCtl::AddGroup(const std::string& name) {
  auto group = std::make_shared<BtlGroup>();
  group->label = name;
  group->tag = name;
  group->ownerCtl = this;
  allGroup.push_back(group);
  return group.get();
}

void BtlCtl::AddUnit(BtlUnit* unit, BtlGroup* group) {
  if (unit == nullptr) return;
  unit->btlCtl = this;
  unit->mGroup = group;
  allUnits.emplace_back(unit);
  if (group != nullptr) group->units.emplace_back(unit);
}

std::vector<BtlUnit*> BtlCtl::ActiveUnits() const {
  std::vector<BtlUnit*> out;
  for (const auto& ref : allUnits) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->GetUnitData() != nullptr) out.push_back(u);
  }
  return out;
}

}  // namespace game
