#pragma once

// A small battle built in code (shared by the battle, skill and data tests): a controller,
// two sides, units with plain stats and inner arts with constant hooks, the effect-icon
// template and a seeded shared random source. Battle animation is off, so attacks happen
// at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "battle/JumpText.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/UnitData.h"
#include "data/UnitType.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "skills/BufferBase.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "skills/TJSkill.h"
#include "support/GameReset.h"

namespace game::test {

struct Stats {
  int hp = 1000;
  int atk = 100;
  int def = 100;
  int spd = 100;
  int nl = 100;
};

// An art (or move) of the identity with constant hooks {slot, value}.
template <class T>
std::shared_ptr<T> MakeArt(TJEnum identity, const std::vector<std::pair<int, int>>& hooks,
                           SkillClassType cls = SkillClassType::SXF) {
  auto art = std::make_shared<T>();
  art->SetClassType(cls);
  art->Configure("art" + std::to_string(static_cast<int>(identity)), 1.0f, 1, 0, 12);
  art->SetIdentity(identity);
  for (const auto& [slot, value] : hooks) art->EvalHook(slot, SkillFactory::ConstantHook(value));
  return art;
}

class BattleTest : public ResetTest {
 protected:
  static constexpr uint64_t kSeed = 20261230;
  // Set before SetUp by fixtures that count exact damage through the hit roll, block and defence.
  bool sureBlows = false;

  void SetUp() override { StartBattle(); }

  // The battle of the fixture, on the world as the shared reset leaves it.
  void StartBattle() {
    engine::Resources::RegisterTemplate(std::string("prefabs/") + BufferBase::kIconTemplate, [](engine::Object& root) {
      root.AddComponent<engine::Image>("icons/buffer");
      root.CreateChild("label")->AddComponent<engine::Text>();
    });
    GameSound::Install([this](const std::string& name) { sounds.push_back(name); });
    BtlCtl::animationOn = false;
    JumpText::effectsOn = true;
    root = engine::Object::Create("Battle");
    ctl = root->AddComponent<BtlCtl>();
    ctl->StartBattle(std::make_shared<BtlInfo>());
    Utils::ResetSharedRandom(kSeed);
    sideA = ctl->AddGroup("A");
    sideB = ctl->AddGroup("B");
  }
  // A new battle on a fresh world, for a test that compares several (seeds, say).
  void FreshBattle() {
    ResetAll();
    StartBattle();
  }

  // A unit with a bag of its own (no starting kit), set up and with its arts attached.
  BtlUnit* AddUnit(const std::string& id, BtlGroup* side, Stats s = {}, std::vector<std::shared_ptr<Skill>> arts = {},
                   std::vector<std::shared_ptr<Skill>> moves = {}) {
    auto record = std::make_shared<UnitData>();
    record->unitId = id;
    record->hpPoints = s.hp;
    record->atkPoints = s.atk;
    record->defPoints = s.def;
    record->spdPoints = s.spd;
    record->nlPoints = s.nl;
    record->hp = record->GetMaxHp();
    record->bag = std::make_shared<Bag>();
    record->sxfSkills = std::move(arts);
    record->zsSkills = std::move(moves);
    record->allZsSkills = record->zsSkills;  // equipped moves are learned ones
    if (sureBlows) {
      // Every blow lands in full: accuracy far above any dodge, a beast never blocks, pierce past any defence.
      record->accuracy = 100000;
      record->SetUnitType(UnitType::Animal);
      record->pierce = 100000;
    }
    engine::Object* obj = engine::Object::Create(id, root);
    auto* unit = obj->AddComponent<BtlUnit>();
    unit->id = id;
    ctl->AddUnit(unit, side);
    unit->Setup(record, false, nullptr, false);
    return unit;
  }

  // The inner arts' turn start alone, as a living unit's turn begins.
  static void StartArts(BtlUnit* u) {
    if (u->IsAlive()) u->StartTjSkillTurn(u->mTJSkill1.get());
    if (u->IsAlive()) u->StartTjSkillTurn(u->mTJSkill2.get());
  }
  // One hit of the attacker on the defender (short by default): the damage dealt.
  static int Hit(BtlUnit* attacker, BtlUnit* defender, int amount, AttackType t = AttackType::Short) {
    return defender->ResolveIncomingAttack(attacker, amount, DamageType::Normal, t, nullptr);
  }
  // One hit on a human defender that no block stops: a real hit, which only halves the defence
  // the sure blows pierce anyway.
  static int HitHuman(BtlUnit* attacker, BtlUnit* defender, int amount, AttackType t = AttackType::Short) {
    defender->GetUnitRecord()->SetUnitType(UnitType::Human);
    return defender->ResolveIncomingAttack(attacker, amount, DamageType::Real, t, nullptr);
  }
  static UnitData& Rec(BtlUnit* u) { return *u->GetUnitRecord(); }
  static int Hp(BtlUnit* u) { return u->GetUnitRecord()->GetCurrentHp(); }
  static BufferBase& Eff(BtlUnit* u, BufferHandle::Type kind) { return *u->GetBuffer(kind); }
  // Texts floated over a unit so far.
  static std::vector<std::string> Floated(BtlUnit* u) {
    std::vector<std::string> out;
    if (auto* jt = u->GetObject()->GetComponent<JumpText>()) out = jt->AliveTexts();
    return out;
  }
  static bool FloatedText(BtlUnit* u, const std::string& text) {
    for (const auto& t : Floated(u)) {
      if (t == text) return true;
    }
    return false;
  }
  // The next draw of the shared source, without disturbing a copy of its state.
  static int PeekDraw() {
    engine::Random copy = Utils::SharedRandom();
    return copy.Next(0, 1000000);
  }
  static void Seed(uint64_t seed) { Utils::ResetSharedRandom(seed); }
  void EndFrame() { engine::Engine::Get().Step(1.0 / 60); }

  engine::Object* root = nullptr;
  BtlCtl* ctl = nullptr;
  BtlGroup* sideA = nullptr;
  BtlGroup* sideB = nullptr;
  std::vector<std::string> sounds;
};

// Skill fixtures: the arts and moves are measured on blows that always land unblocked on no defence.
class SureBlowBattleTest : public BattleTest {
 protected:
  SureBlowBattleTest() { sureBlows = true; }
};

}  // namespace game::test
