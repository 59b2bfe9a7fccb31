#pragma once

// The description of one visit of a place on the battle map: its kind, the place, the side
// groups as lists of unit keys (the first is the player's), the place's own occupants, the
// items to spread, the shop lists, the round limit, flags and the battle's own seeded
// generator. Builders fill it and post it; the battle controller keeps it as mInfo for the
// whole battle. Sides take the key lists themselves as their reserves, so the lists are
// shared, and fielding consumes them.
//
//   auto info = BtlInfo::MakeBtlInfo(ctl, "洛阳", 3, BtlInfo::Type::Normal);
//   info->ApplySaveFlags(*ctl->playerData);
//   info->AddGroupFromSpecs({"tpl_洛阳_dizi|3"});
//   MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
//
// Texts that are "none" are held as the empty string.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "engine/Ref.h"
#include "world/PersonFactory.h"

namespace game {

class BWItem;
class CtyInfo;
class GameCtl;
class HeroRecord;
class ItemData;
class PlayerData;

class BtlInfo {
 public:
  // The battle kinds; stored as ints, values fixed.
  enum class Type : int {
    Normal = 0,
    QianRu = 1,
    JinRu = 2,
    GongDa = 3,
    JiuYuan = 4,
    LeiTai = 5,
    BiWu = 6,
    WeiBu = 7,
    DiJudian = 8,
    ZDJD = 9,
    TZLZ = 10,
    Fangshou = 11,
    GameFirst = 12,
    ChuangGuan = 13,
    MHJT = 14,
    GMF = 15,
    LJ = 16,
  };
  static constexpr int kTypeCount = 17;
  // With TZMP the side at index 2 may field one unit more, like the occupants.
  enum class ChildType : int { None = 0, TZMP = 1 };

  using KeyList = std::vector<std::string>;
  using KeyListRef = std::shared_ptr<KeyList>;

  // ---- Unit keys ----
  // Stands for the player's own hero.
  static constexpr std::string_view kHeroKey = PersonFactory::kHeroId;
  // A generic key is prefix + place or sect name + suffix: an anonymous member there. The
  // suffix alone marks a key as generic.
  static constexpr std::string_view kGenericPrefix = "tpl_";
  static constexpr std::string_view kGenericSuffix = "_dizi";
  // A key spec "key|count" is counted when it holds the marker.
  static constexpr std::string_view kCountMarker = "|";
  // The key of the player's own sect where a sect key is asked for.
  static constexpr std::string_view kOwnSectKey = "wjmp";
  // Random defenders of an assault or a rescue: picks with replacement from the first
  // pool, distinct keys from the second.
  static constexpr std::array<std::string_view, 2> kDefenderPool = {"tpl_守军_dizi", "tpl_弓手_dizi"};
  static constexpr std::array<std::string_view, 7> kDistinctDefenderPool = {
      "tpl_刀客_dizi", "tpl_枪手_dizi", "tpl_剑客_dizi", "tpl_拳师_dizi",
      "tpl_镖师_dizi", "tpl_刺客_dizi", "tpl_力士_dizi"};
  // The captain who leads an assault's defenders and a rescue's party.
  static constexpr std::string_view kCaptainKey = "tpl_统领_dizi";
  // Group texts of spread items; the battle's item screens group items by them.
  static constexpr std::array<std::string_view, 4> kSpreadTags = {"兵器", "药品", "暗器", "杂物"};

  // The heads of the place status tip's three texts, and the enemies' separator.
  static constexpr std::string_view kTipCommonHead = "常见物产：";
  static constexpr std::string_view kTipRareHead = "稀有物产：";
  static constexpr std::string_view kTipEnemyHead = "出没之敌：";
  static constexpr std::string_view kTipEnemySeparator = "、";

  // ---- Fields, in order ----
  std::string placeName;
  // One shared key list per side group; index 0 is the player's group.
  std::vector<KeyListRef> groups;
  // 1 to 4: a contest's opponents, by their place in the roster (LeiTai, BiWu, WeiBu); 0 or
  // less counts as 1.
  int contestTier = 0;
  KeyListRef placeUnits = std::make_shared<KeyList>();
  KeyList randomPicks;
  KeyList shopWQ, shopJS, shopZZ, shopCY, shopShi, shopZyj;
  std::vector<std::shared_ptr<ItemData>> spreadItems;
  std::string leaderKey;
  engine::Ref<GameCtl> gameCtl;
  // The place status tip of the operation panel: the place's description, when it has one
  // (common finds, rare finds, enemies met there).
  std::string tipText1, tipText2, tipText3;
  int challengeIndex = 0;
  // Level of persons made for groups without a label; 0 or less: the city's level.
  int unitLevel = 0;
  ChildType childKind = ChildType::None;
  std::shared_ptr<HeroRecord> heroRecord;
  // The random challenge's two rival sect names, joined by its separator (MHJT).
  std::string rivalText;
  // A floor of the floor challenge (MHJT): the buff accepted after the floor before (an
  // offer's "key_value_text", empty for none) and the floor's stat block its enemies carry.
  std::string floorBuff;
  std::shared_ptr<BWItem> floorStats;
  // The deciphered save text of a challenged player (LJ): the opponent's team comes from it.
  std::string opponentSave;
  std::map<int, std::string> groupLabels;
  std::shared_ptr<CtyInfo> cityInfo;
  // The battle ends at the end of this round when it is 1 or more.
  int roundLimit = 0;
  // Items may be used in the battle.
  bool allowItems = true;
  // Attacks allowed.
  bool aiFlag = true;
  std::string extraText;
  Type kind = Type::Normal;
  // The battle's own generator; none for an empty-constructed record.
  std::optional<engine::Random> random;
  KeyList spreadPool;
  int spreadTarget = 0;
  int placeIndex = 0;

  // ---- Construction ----
  BtlInfo() = default;
  // Empty construction: the controller is not stored.
  explicit BtlInfo(GameCtl* ctl);
  // Place construction: the city record, the controller, place, kind and the seeded
  // generator. A place of no map city (index below 0) gets no record: the caller that
  // knows the city sets it.
  BtlInfo(GameCtl* ctl, std::string place, int index, Type battleKind);
  virtual ~BtlInfo();
  BtlInfo(const BtlInfo&) = delete;
  BtlInfo& operator=(const BtlInfo&) = delete;

  static std::shared_ptr<BtlInfo> MakeBtlInfo(GameCtl* ctl, const std::string& place, int index, Type battleKind);
  // The battle's seed: the seed base plus (2 * (n mod 100))^2, n the player's progress
  // number (the remainder keeps n's sign); 32-bit arithmetic that wraps.
  static uint64_t SeedFor(const PlayerData& player);

  void Rebind(GameCtl* ctl, const std::string& place, Type battleKind);
  void SetKind(Type battleKind) { kind = battleKind; }
  int GetPlaceIndex() const { return placeIndex; }

  // ---- Virtual slots, in order ----
  // The title the hero holds at this place; none in the base.
  virtual std::string GetTitle();
  // Numbers joined by '_'; none in the base.
  virtual std::string GetParamText();
  // Appends the keys to placeUnits.
  virtual void AddOccupants(const KeyList& keys);
  // When allowed, draws pool entries with replacement (global source) until randomPicks
  // holds count entries.
  virtual void FillRandomPicks(int count, bool allowed, const KeyList& pool);

  // ---- Group builders (each appends one new list) ----
  // The hero, then every follower when the player's follow flag is set.
  void ApplySaveFlags(const PlayerData& player);
  // The hero alone.
  void BuildEnemyLists();
  // The hero, the keys, then the followers when both flags are set.
  void AddPlayerGroupWith(const PlayerData& player, bool withFollowers, const KeyList& keys = {});
  // The hero; from a limit of 3, the followers, cut at random indexes (never the hero)
  // to the limit. No generator: the global source.
  void AddLimitedPlayerGroup(const PlayerData& player, int limit, engine::Random* generator);
  void AddEnemyGroup(const KeyList& keys);
  // "a" adds a once; "b|3" adds b three times; a count of 0 or one that is not a whole
  // number adds nothing.
  void AddGroupFromSpecs(const KeyList& specs);

  // ---- Random fillers ----
  // Appends count pool entries drawn with replacement.
  static void AddRandomPicks(engine::Random& generator, int count, KeyList& list, const KeyList& pool);
  // Draws distinct pool entries until the list holds count entries (a total, not a number
  // to add); stops when the pool is used up.
  static void AddDistinctPicks(engine::Random& generator, int count, KeyList& list, const KeyList& pool);
  // Random defenders by the player's progress: into a new group for a rescue, into the
  // occupants for an assault; nothing for other kinds.
  static void AddRandomDefenders(GameCtl* ctl, BtlInfo& info, Type battleKind);

  // ---- Spread items ----
  void SetSpreadItems(int target, KeyList pool);
  // Fills spreadItems up to spreadTarget from spreadPool (global source), each with one
  // of the four group texts. Stops early on an empty pool or an id the catalogue lacks.
  void FillSpreadItems();
  // Fills spreadItems up to target with materials drawn with the generator; stops on an
  // id that is not a material.
  void FillSpreadMaterials(engine::Random& generator, int target, const KeyList& ids);
  // The same with the battle-map resources (the place's stock lying on its map).
  void FillSpreadResources(engine::Random& generator, int target);

  // ---- Shop lists ----
  void AddShopWQ(const KeyList& names);
  void AddShopJS(const KeyList& names);
  void AddShopZZ(const KeyList& names);
  void AddShopCY(const KeyList& names);
  void AddShopZyj(const KeyList& names);

  // ---- Lookup ----
  // A city's description, "enemies|common finds|rare finds" (each a list joined by
  // '、'); none for a key outside the table.
  static std::string LookupMissionName(std::string_view key);
  // The place status tip's texts from the place's description; none without one.
  void FillPlaceTips();
  // The keys of that table, in order (the world's cities).
  static std::vector<std::string_view> MissionNameKeys();

  // ---- Battle start (BtlInfoStart.cpp) ----
  // Builds the battle of a kind at a place and posts Action_StartBattle with it; the map
  // panel is hidden. Returns the posted record.
  static std::shared_ptr<BtlInfo> MakeAndStartBattle(GameCtl* ctl, const std::string& place, int index, Type battleKind,
                                                     const std::string& extra);
  // The same for a description already made for its place and kind (a sect's home).
  static std::shared_ptr<BtlInfo> FillAndStartBattle(GameCtl* ctl, std::shared_ptr<BtlInfo> info,
                                                     const std::string& extra);

  // Key helpers.
  static std::string GenericKey(std::string_view placeOrSect);
  static bool IsGenericKey(std::string_view key);
  // The group at an index, or null.
  KeyListRef GroupAt(size_t index) const { return index < groups.size() ? groups[index] : nullptr; }
};

}  // namespace game
