#pragma once

// One unit on the battle map, wrapping one unit record: set-up for a battle, the damage
// pipeline on the defender (bonuses, criticals, the hit roll, block, armour and defence),
// HP changes and the five points at which the inner arts react.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BtlUnitBase.h"
#include "data/BattleTypes.h"
#include "data/ItemUseTarget.h"
#include "skills/BufferHandle.h"
#include "skills/SkillOwner.h"

namespace game {

class BWItem;
class BufferBase;
class ItemData;
class MpEftItem;
class Skill;
class UnitAttackBehaviour;

class BtlUnit : public BtlUnitBase, public SkillOwner, public ItemUseTarget {
 public:
  // ---- Fixed texts ----
  // The picture of the two special kinds, and the name that is always drawn red.
  static constexpr std::string_view kSpecialPicture = "special_unit";
  static constexpr std::string_view kRedName = "恶人";
  static constexpr std::string_view kHpFillChild = "Fill";
  static constexpr std::string_view kHoldPrefix = "占领中 ";
  static constexpr std::string_view kHoldSuffix = "%";
  static constexpr std::string_view kHoldStartText = "占领中 0%";
  static constexpr std::string_view kKthTipLow = "此物坚不可摧，唯有设法绕行。";
  static constexpr std::string_view kKthTipHigh = "此物已有松动，全力一击或可摧毁。";
  static constexpr std::string_view kMlTip = "迷雾之中，看不清虚实。";
  static constexpr float kUnitScale = 0.67f;
  static constexpr int kHoldTurns = 30;

  BtlUnit();
  ~BtlUnit() override;

  // ---- Fields ----
  engine::Ref<engine::Text> textTip;
  // The two special kinds: no HP bar, a fixed picture, fixed tips when tapped.
  bool isKth = false;
  bool isML = false;
  engine::Ref<engine::Image> hpFill;
  int holdTurnsLeft = 0;
  std::vector<std::shared_ptr<ItemData>> sealScratch;
  // The last hit taken counted as real.
  bool mIsRealed = false;
  // The side and unit of the last attacker that got a hit through.
  engine::Ref<BtlGroup> killerGroup;
  engine::Ref<BtlUnit> killer;
  // The unit an attack of this unit goes at, while it flies there.
  engine::Ref<BtlUnit> targetTmp;
  // A charged move has fired in this battle.
  bool hasUseSk = false;

  // ---- Set-up ----
  // Binds the record for the battle: the texts, the floating texts, the effects, the battle
  // state, the starting kit (not in a WeiBu battle), the main move, the picture, the side's
  // colour, the stats, the skills, the items and armour, the AI and the buttons.
  void Setup(std::shared_ptr<UnitData> record, bool kth, std::shared_ptr<BWItem> statTable, bool ml);
  // Binds the equipped moves and the first two inner arts to this unit.
  void AttachSkills();
  // Red for the fixed name or an opponent of the hero, blue otherwise.
  void RefreshNameColour();
  engine::Color NameColour() const;
  // The unit's attack behaviour for a weapon kind, made on first use; null for kinds
  // without one.
  UnitAttackBehaviour* GetAttackBehaviour(SkillEnum kind);
  // The bare-hand behaviour that runs TeShuJinZhan moves under any weapon, kept under that
  // kind; made on first use.
  UnitAttackBehaviour* GetSpecialBehaviour();
  // Armour shield chance in percent: none while the armour is sealed.
  int GetShieldValue() const override;
  int GetHitValue() const;
  // The unit's effect of a kind (made on first use).
  BufferBase* GetBuffer(BufferHandle::Type kind) override;
  bool HasActiveBuffer(BufferHandle::Type kind) const override;

  // ---- Turn ----
  // Holding a post counts down; the six turn arts; huan strikes; jin seals items.
  void OnTurnStart() override;
  // One action spent: with chance SPD / (SPD + 500) (against a living opponent
  // 0.5 SPD / (0.5 SPD + its SPD)) the unit keeps its remaining actions, with a note;
  // otherwise it has none left.
  void RollExtraAction(BtlUnit* opponent);
  // Starts an attack with a weapon at a target: the weapon kind's behaviour, the move.
  void StartAttack(BtlUnit* target, std::shared_ptr<ItemData> weapon);
  // The move an attack with the weapon uses: a fully charged fitting move, else the
  // default one.
  std::shared_ptr<Skill> PickAttackSkill(const EquipItem& weapon) const;
  // Starts or stops holding the unit's post (30 turns); ends the turn.
  void SetZhanDian(bool on);
  // Rewrites the stat texts and the HP bar.
  void RefreshStats();
  void RefreshHpBar();
  // Stat-text rewrites so far (the screen draws them).
  int statRefreshes = 0;

  // ---- Taps ----
  void OnUnitClicked() override;
  void BindView() override;
  void OnAttackClick();
  void OnUseClick();

  // ---- Damage pipeline; this unit is the defender ----
  // The amount on a hit, 0 on a miss (a miss text floats over the attacker). Rebound and
  // Continue always hit; at least 18 draws in 100 hit.
  int RollHit(BtlUnit* attacker, int amount, int extraEvasion, DamageType damageType, AttackType attackType,
              Skill* skill);
  // A blow on this unit: the bonuses, criticals, reactions, hit roll and reduction, then
  // the HP change. The damage dealt (0 when missed or absorbed, 2 for WuShang).
  int ResolveIncomingAttack(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill,
                            bool certainCritical = false);
  // Block, armour, KuangBao, reflection, terrain, the KSD cut and defence; never below 0.
  int ReduceDamage(int amount, bool real, AttackType attackType, BtlUnit* attacker, Skill* skill);
  // The share of a blow that passes a defence (halved for a real hit).
  float GetDefenceFactor(BtlUnit* attacker, float defence, bool real) const;
  // change > 0 heals, < 0 damages; 0 redraws the HP bar (with a source: the zero text).
  void TakeDamage(int change, BtlUnit* source, Skill* skill, bool show, DamageType damageType, bool real,
                  bool critical);

  // ---- The five reaction points (first inner art, then second) ----
  // Attacker side, before the defender's check: the new amount.
  int ApplyOutgoingReactions(BtlUnit* target, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  // Defender side, the evasion tests and the incoming change: the new amount (0: missed).
  int ApplyIncomingReactions(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  // Defender side, after it was hit.
  void ApplyTakenReactions(BtlUnit* attacker, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  // Attacker side, after it hit.
  void ApplyDealtReactions(BtlUnit* target, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  // Inside TakeDamage: each reacting art starts from the same change; the larger wins.
  int ApplyHpReactions(int change, Skill* skill, bool shown, DamageType damageType, bool real);

  // ---- SkillOwner (BtlUnitSkillOwner.cpp) ----
  const std::string& GetSkillOwnerId() const override { return id; }
  // The battle's sect effect, or null when the battle has none.
  const MpEftItem* GetSkillOwnerSectEffect() const;
  int GetSkillOwnerLevelCut(SkillClassType classType) const override;
  float GetSkillOwnerChargeCut() const override;
  const BWItem* GetSkillOwnerTreasure() const override;
  engine::Object* GetSkillOwnerObject() const override { return GetObject(); }
  UnitData* GetUnitData() const override { return BtlUnitBase::GetUnitData(); }
  const std::shared_ptr<UnitData>& GetUnitRecord() const override { return BtlUnitBase::GetUnitRecord(); }
  BufferHandle* GetSkillOwnerBuffers() const override { return bufferHandle.get(); }
  engine::Object* GetBufferPanel() const override { return BtlUnitBase::GetBufferPanel(); }
  TJSkill* GetTjSkill(TJEnum identity) const override { return BtlUnitBase::GetTjSkill(identity); }
  int GetAttackValue() const override { return BtlUnitBase::GetAttackValue(); }
  void AddAtkBuff(int delta) override { BtlUnitBase::AddAtkBuff(delta); }
  void AddDefBuff(int delta) override { BtlUnitBase::AddDefBuff(delta); }
  void AddSpdBuff(int delta) override { BtlUnitBase::AddSpdBuff(delta); }
  void AddNlBuff(int delta) override { BtlUnitBase::AddNlBuff(delta); }
  void BoostCharge(float fraction) override { BtlUnitBase::BoostCharge(fraction); }
  int RollSkillHit(SkillOwner* attacker, int amount, int extraEvasion, DamageType damageType, AttackType attackType,
                   Skill* skill) override;
  int ResolveSkillHit(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill,
                      bool certainCritical = false) override;
  void TakeSkillDamage(int change, SkillOwner* source, Skill* skill, bool show, DamageType damageType, bool real,
                       bool critical) override;
  void Jump(engine::Color colour, float size, const std::string& text) override {
    BtlUnitBase::Jump(colour, size, text);
  }
  int GetFacingSign() const override { return BtlUnitBase::GetFacingSign(); }
  float DistanceToOwner(const SkillOwner& other) const override;
  SkillOwner* FindSideTarget(bool inRange) const override;
  bool IsSideFirstAlive() const override;
  int BattleRound() const override;
  std::vector<SkillOwner*> BattleActiveUnits() const override;
  std::vector<SkillOwner*> BattleAllUnits() const override;
  bool BattleAnimationOn() const override;

  // ---- ItemUseTarget ----
  UnitData* GetUseTargetRecord() const override { return GetUnitData(); }
  void ShowUseJump(UseColour colour, const std::string& text) override;
  void TakeUseHeal(int amount) override;
  BufferBase* GetUseTargetBuffer(BufferHandle::Type kind) override { return GetBuffer(kind); }

  // The fixed text floated over a unit that was missed.
  static constexpr const char* kMissText = "闪避";
  // Floated over a unit a blow left unharmed, and before the number of a critical hit.
  static constexpr const char* kZeroDamageText = "无伤";
  static constexpr const char* kCriticalPrefix = "暴击 ";
  // The block picture by the defender's sex (1 selects the second), and the reflection's.
  static constexpr std::string_view kBlockPictures[2] = {"effect_block_m", "effect_block_f"};
  static constexpr std::string_view kReflectPicture = "effect_reflect";
  // Floated when a unit keeps its actions.
  static constexpr const char* kExtraActionText = "连动";
  // Marks the main move: the hero's first, else the last after sorting the record's moves
  // by charge maximum in place (equal maxima keep their order).
  static void MarkMainMove(UnitData& record);

 private:
  // The starting kit, or in a WeiBu battle only an empty bag when the record has none.
  void StockForBattle(UnitData& record);

  std::map<SkillEnum, std::unique_ptr<UnitAttackBehaviour>> atkBehaviours;
};

}  // namespace game
