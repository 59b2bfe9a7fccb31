#pragma once

// The state and the view of one fighter on the battle map: record, side, place and facing,
// turn state with three actions a turn, the attack in progress with its weapon, battle
// items and armour, the two inner arts, status effects and the AI. BtlUnit adds identity
// rules, the damage pipeline and the tap handlers.
// A scene behaviour: while its object is inactive the unit has no record for anyone.

#include <memory>
#include <string>
#include <vector>

#include "data/BattleTypes.h"
#include "data/SkillTypes.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {
class Button;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BtlAI;
class BtlCtl;
class BtlGroup;
class BtlMapPoint;
class BtlUnit;
class BufferHandle;
class EquipItem;
class GoodsItem;
class ItemData;
class JumpText;
class Skill;
class TJSkill;
class UnitAttackBehaviour;
class UnitData;

// What a battle unit is doing.
enum class BattleActionType : int { Wait = 0, Attack = 1, Attack_Adjust = 2, Attack_Back = 3 };

class BtlUnitBase : public engine::Behaviour {
 public:
  using ItemList = std::vector<std::shared_ptr<ItemData>>;

  // ---- Fixed texts ----
  static constexpr std::string_view kHpTextChild = "textHp";
  static constexpr std::string_view kAvatarChild = "avatar";
  static constexpr std::string_view kBufferPanelChild = "bufferPanel";
  static constexpr std::string_view kStatChildren[4] = {"textAtk", "textDef", "textSpd", "textNl"};
  static constexpr std::string_view kStatPrefixes[4] = {"攻击 ", "防御 ", "速度 ", "内力 "};
  static constexpr const char* kRestText = "休息";
  static constexpr std::string_view kCountSeparator = "x";
  static constexpr std::string_view kClickSound = "click";
  static constexpr int kActionsPerTurn = 3;

  ~BtlUnitBase() override;

  // ---- Fields ----
  std::string id;  // units of one id are on one side
  // Holding a post: its inner arts neither start nor end turns.
  bool isZhanDian = false;
  // The attack in progress, or none.
  UnitAttackBehaviour* mCurrSkill = nullptr;
  engine::Ref<engine::Text> textAtk, textDef, textSpd, textNl;
  engine::Ref<engine::Image> mAvatar;
  engine::Ref<engine::Slider> sldHp;
  engine::Ref<engine::Object> detailTr;
  // The record is not the player's hero.
  bool isCom = false;
  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<JumpText> mSingleJumpText;
  engine::Ref<BtlGroup> mGroup;  // owned by the controller
  engine::Vec2 startPos;         // where the unit stands and returns to
  BattleActionType currActType = BattleActionType::Wait;
  std::shared_ptr<BufferHandle> bufferHandle;
  // Container of the effect icons; the unit's own object when unset.
  engine::Ref<engine::Object> bufferPanel;
  std::shared_ptr<EquipItem> currWeapon;
  engine::Ref<engine::Text> textHp;
  std::shared_ptr<GoodsItem> mCurrArmor;
  // Used when no charged move fits the weapon.
  std::shared_ptr<Skill> normalSkill;
  std::shared_ptr<TJSkill> mTJSkill1;
  std::shared_ptr<TJSkill> mTJSkill2;
  std::shared_ptr<BtlAI> btlAI;
  engine::Ref<engine::Button> btnAtk, btnBuffer, btnDetail;
  // Turns begun since the round started.
  int hasRun = 0;
  // The bare hands.
  std::shared_ptr<EquipItem> nolWp;
  engine::Ref<BtlMapPoint> place;
  bool isFly = false;
  bool isRunning = false;
  // Actions left in the current turn.
  int hasRound = kActionsPerTurn;
  float fadeTime = 0.0f;
  bool isFading = false;
  // The battle items: the record's bag's carried list itself (uses change the bag).
  std::shared_ptr<ItemList> items = std::make_shared<ItemList>();
  std::string reflectEffectName, blockEffectName;

  // ---- Creation ----
  void Awake() override;
  // The attack in progress steps, then the death fade.
  void Update() override;

  // ---- Record ----
  // The record, or null while the unit's object is inactive.
  UnitData* GetUnitData() const;
  const std::shared_ptr<UnitData>& GetUnitRecord() const { return unitData_; }
  void SetUnitRecord(std::shared_ptr<UnitData> record) { unitData_ = std::move(record); }
  // No record or HP below 1.
  bool IsDead() const;
  bool IsAlive() const { return !IsDead(); }

  // ---- Stat buffs: the record's capped adders, then the stat's text ----
  void AddAtkBuff(int delta);
  void AddDefBuff(int delta);
  void AddSpdBuff(int delta);
  void AddNlBuff(int delta);

  // ---- Turn ----
  // One more turn begun; the turn-start effects; three actions while the unit lives.
  void BeginTurn();
  // The inner art's counters cleared and its turn-start effect (not while holding a post).
  void StartTjSkillTurn(TJSkill* skill);
  // After an action: with actions left (not forced) the same unit acts again; otherwise the
  // end-of-turn effects, the seals lifted, the terrain's heal or loss, then Round_End.
  void EndUnitTurn(bool forced);
  // A note, then a forced end.
  void Rest();
  // At a round start: every move gains charge by NL (nothing with fewer than 2 units).
  void GainRoundCharge(int bonus);
  // Every skill of the third list gains its charge times fraction; Status_NuQi.
  void BoostCharge(float fraction);

  // ---- Values for the fight ----
  int GetAttackValue() const;
  int GetCritChance() const;
  int GetArmorBreak() const;
  int GetPierce() const;
  // The stat table's mastery of the weapon's kind, a fraction (0 without a weapon or affixes).
  float GetWeaponMastery(const EquipItem* weapon) const;
  // The damage less the stat table's resistance to the weapon's kind (other kinds and bare
  // hands: the general one); a tenth at most. Unchanged without affixes.
  int ApplyWeaponResistance(int damage, const EquipItem* weapon, const Skill* skill) const;
  // The inner art of that identity (first, then second); none while holding a post.
  TJSkill* GetTjSkill(TJEnum identity) const;

  // ---- Places and facing; neither moves the unit's rectangle ----
  // The old point forgets the unit, the new one records it, and the unit stands at its
  // anchor. None leaves the unit where it is.
  void SetPlace(BtlMapPoint* point);
  // With no point, a free point of the battle (exits allowed); when the battle has none
  // free the unit stays where it is. The new point's highlight is cleared.
  void MoveToPlace(BtlMapPoint* point);
  void SetFacing(bool left);
  int GetFacingSign() const;
  engine::Vec2 GetRect();
  float DistanceTo(const BtlUnitBase& other) const;

  // ---- Items ----
  void RemoveItem(bool keepIcon, const std::shared_ptr<ItemData>& item);
  void ConsumeItem(const std::shared_ptr<ItemData>& item);

  // ---- Death and effects ----
  void StartFadeOut();
  void StepFadeOut();
  void ShowBlockEffect(BtlUnit* source, const std::string& name, float size);
  void ShowReflectEffect(BtlUnit* source, const std::string& name, float size);

  // ---- Floating texts ----
  void Jump(engine::Color colour, float size, const std::string& text);
  void ShowJump(engine::Color colour, float size, const std::string& text);
  // The object the effect icons go under.
  engine::Object* GetBufferPanel() const;

  // ---- Taps ----
  void OnDetailClick();

  // ---- Virtual slots ----
  virtual void OnUnitClicked() {}
  virtual void OnTurnStart() {}
  // The derived unit binds its own children.
  virtual void BindView() {}

 protected:
  BtlUnitBase() = default;
  void WriteStatText(int stat);
  bool IsHero() const;
  void ShowEffect(BtlUnit* source, const std::string& name, float size, bool block);

  std::shared_ptr<UnitData> unitData_;
  bool rectCached_ = false;
  engine::Vec2 rect_{};
};

}  // namespace game
