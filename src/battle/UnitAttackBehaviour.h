#pragma once

// Base of the attack behaviours: one attack of a battle unit played out on the map. A melee
// attacker flies to its target, strikes by its skill's rules, may jump on to further targets
// and flies back (or takes the point of a target it killed); a ranged attacker stays and
// shoots projectiles. Then the unit's action ends. One behaviour per weapon kind and unit,
// kept by the unit and reused by every later attack with that kind. The base also holds
// the rules of the bare-hand moves, which act inside any melee kind.
//
// The unit calls Tick once per frame while the behaviour is its current one. With the
// battle's animation off every move and turn completes at once, with the same strikes and
// draws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BattleTypes.h"
#include "data/SkillTypes.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "skills/BufferHandle.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BtlUnit;
class Skill;
class UnitData;

class UnitAttackBehaviour {
 public:
  static constexpr int kBaseSpeed = 16;
  // No attack strikes more often than this through StrikeOnce.
  static constexpr int kMaxStrikes = 12;
  static constexpr float kArriveDistance = 50.0f;
  static constexpr float kAdjustDistance = 20.0f;
  static constexpr float kJumpRadius = 260.0f;
  static constexpr float kProjectileHitDistance = 40.0f;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr int kFrontSibling = 5;

  // ---- Sounds and pictures, by role ----
  static constexpr std::string_view kHitSound = "sfx_hit";
  static constexpr std::string_view kSwordSound = "sfx_sword";
  static constexpr std::string_view kWristSound = "sfx_wrist";
  static constexpr std::string_view kSpearSound = "sfx_spear";
  static constexpr std::string_view kPunchSound = "sfx_punch";
  static constexpr std::string_view kSoundA = "sfx_hidden_a";
  static constexpr std::string_view kSoundB = "sfx_hidden_b";
  static constexpr std::string_view kLaunchSound = "sfx_launch";
  static constexpr std::string_view kRetreatSound = "sfx_retreat";
  static constexpr std::string_view kSwordPicture = "eft_sword";
  static constexpr std::string_view kBladePicture = "eft_blade";
  static constexpr std::string_view kSplashPicture = "eft_blade_splash";
  static constexpr std::string_view kWristPicture = "eft_wrist";
  static constexpr std::string_view kGlovePicture = "eft_glove";
  static constexpr std::string_view kSpearPicture = "eft_spear";
  static constexpr std::string_view kBoltPicture = "proj_bolt";

  // The seven hidden weapons, told apart by the weapon's shown text.
  enum class HiddenWeapon { None, Stunning, Harmless, Bleeding, Wounding, Heavy, Burning, Poisoned };
  static constexpr std::string_view kHiddenIds[7] = {"飞蝗石", "铜钱镖", "袖箭", "飞刀", "流星锤", "霹雳弹", "毒蒺藜"};
  // The projectile pictures of the five with a picture of their own (stunning, wounding,
  // heavy, burning, poisoned); the others fly as the picture named by their text.
  static constexpr std::string_view kHiddenPictures[7] = {
      "proj_stone", "", "", "proj_knife", "proj_hammer", "proj_bomb", "proj_caltrop"};
  static HiddenWeapon HiddenWeaponOf(std::string_view shownText);
  static std::string ProjectilePicture(std::string_view itemText);

  // Construct: the attacker and its rectangle, an empty default skill.
  explicit UnitAttackBehaviour(BtlUnit* owner);
  virtual ~UnitAttackBehaviour();
  UnitAttackBehaviour(const UnitAttackBehaviour&) = delete;
  UnitAttackBehaviour& operator=(const UnitAttackBehaviour&) = delete;

  // ---- Fields ----
  engine::Ref<BtlUnit> attacker;
  engine::Vec2 attackerRect{};
  engine::Ref<BtlUnit> target;
  engine::Ref<BtlUnit> firstTarget;
  engine::Vec3 moveGoal{};
  engine::Ref<engine::Object> projectile;
  std::shared_ptr<Skill> skill;
  std::shared_ptr<Skill> defaultSkill;
  int baseSpeed = kBaseSpeed;
  float moveSpeed = kBaseSpeed;
  float projectileSpeed = kBaseSpeed;
  int pierceBonus = 0;
  int strikeCount = 0;
  int savedSiblingIndex = -1;

  // ---- Virtual operations, in slot order ----
  virtual void Step() {}
  // Takes back the attack's temporary changes, then ends the action.
  virtual void RestoreUnit();
  // One hit on the target with the attacker's ATK: the damage dealt.
  virtual int Strike();
  virtual void AfterProjectileHit() { FinishAttack(); }
  // Raises the attacker's view in the draw order.
  virtual void OnAttackBegin();

  // ---- The attack ----
  void BeginAttack(const std::shared_ptr<Skill>& s, BtlUnit* t);
  void Tick();
  // The Step of the melee kinds: adjust, fly and arrive by the attacker's action state.
  void StepMelee();
  // One strike through the bare-hand rules; the twelfth ends the repeats.
  int StrikeOnce();
  // A jump to a point 260 from the unit, on the side its facing gives.
  void JumpAround(BtlUnit* t);
  void Retreat();
  void OnBackHome();
  // The running skill has no repeats left.
  void Cancel();
  void UseRepeat(Skill* s);

  // ---- Projectile ----
  void LaunchProjectile(const std::string& itemText);
  void StepProjectile();
  void AimProjectile();
  void FinishAttack();

  // A picture on the unit, facing right when the attacker starts left of it; it grows and
  // fades out.
  void ShowHitEffect(BtlUnit* unit, std::string_view picture, float scale);
  // The skill when it has that identity, else the default one.
  Skill* GetSkillRecord(TJEnum identity) const;
  Skill* GetCurrentSkill() const { return skill.get(); }
  UnitData* GetAttackerData() const;
  // Keeps a skill of the unit the player observes in the battle's list of seen skills.
  void NoteObservedSkill(const std::string& skillId);

 protected:
  // The skill announcement, when the running skill is of the kind.
  void AnnounceSkill(SkillEnum kind);
  // The skill's value hooks, 0 without a skill.
  int Hook(int n) const;
  float HookPercent(int n) const;
  // True with a chance of n in 100.
  static bool Chance(int n);
  // The battle's units with a record, in fielding order.
  std::vector<BtlUnit*> BattleUnits() const;
  std::vector<BtlUnit*> LivingOpponents() const;
  std::vector<BtlUnit*> LivingFriends() const;
  // A random living opponent of the attacker anywhere, or null.
  BtlUnit* RandomOpponent() const;
  // A hit of the attacker on the unit: the damage dealt (0 for a missing unit).
  int HitOn(BtlUnit* unit, int amount, DamageType damageType, AttackType attackType, bool crit);
  void HealOn(BtlUnit* unit, int amount);
  void ApplyEffect(BtlUnit* unit, BufferHandle::Type kind, int value);
  static int Stacks(BtlUnit* unit, BufferHandle::Type kind);
  static bool Living(const BtlUnit* unit);
  // The ranged kinds announce their skills themselves.
  bool ranged_ = false;

 private:
  void BeginBareHandRule();
  void MoveView(engine::Vec2 goal, float speed);
  void Arrive();
  void NextTarget();
  void Continue();
  void Spin(engine::Object* view, bool thenRestore);
};

}  // namespace game
