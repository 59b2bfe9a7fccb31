/*
 * Builds battle records for the map's current city and posts them, and turns a picked city action
 * into dialogue steps whose callbacks pay out or lead to such a battle. A start makes the record,
 * sets up the player's side, adds enemy groups where the contest doesn't form its own, and posts
 * last, so receivers get a filled record. HandleCityAction queues the opening steps; most outcomes
 * are drawn only when the player taps, inside callbacks that hold the event weakly. Battles and
 * stored resources go through GameCtl::instance as it is at that moment, not through the event's
 * own gameCtl.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "missions/BtlInfo.h"
#include "story/PlotEvent.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"

namespace game {

namespace {

constexpr std::string_view kNarrator = DialogKeys::kNarrator;
constexpr std::string_view kHero = DialogKeys::kSideHero;

// The ambushes: one fixed line and one generic enemy per row.
struct AmbushRow {
  // Compared whole with the action that HandleCityAction receives, so it must equal the option
  // text without separator and amount. A city key whose prefixed text has no row here makes an
  // option that does nothing when picked.
  std::string_view action;
  // Begins with the measure word because OfferAmbush puts the number straight before it: amount 3
  // gives "3个山贼拦住了去路！".
  std::string_view line;
  // The only id handed to FillEnemyGroup, so the announced amount is reached only if
  // BtlInfo::IsGenericKey accepts it; otherwise a single enemy stands there.
  std::string_view enemy;
};

constexpr AmbushRow kAmbushes[] = {
    {"遭遇山贼", "个山贼拦住了去路！", "tpl_山贼_dizi"},
    {"遭遇流寇", "个流寇围了上来！", "tpl_流寇_dizi"},
    {PlotEvent::kActionWaterAmbush, "个水匪从河边杀出！", "tpl_水匪_dizi"},
    {"遭遇刀客", "个刀客挡在路中！", "tpl_刀客_dizi"},
    {"遭遇剑客", "个剑客前来挑衅！", "tpl_剑客_dizi"},
    {"遭遇马贼", "个马贼呼啸而来！", "tpl_马贼_dizi"},
    {"遭遇刺客", "个刺客暗中尾随！", "tpl_刺客_dizi"},
    {"遭遇海盗", "个海盗上岸劫掠！", "tpl_海盗_dizi"},
};

// The step methods take std::string, and a string_view does not convert to it implicitly.
std::string Str(std::string_view text) { return std::string(text); }

}  // namespace

// ---- Battle starts ----------------------------------------------------------------------

std::shared_ptr<BtlInfo> PlotEvent::MakeCityBattle(BtlInfo::Type kind) const {
  // The place is where the map stands now, which need not be the event's own city. Without a
  // controller, map or current city the record gets an empty name and id -1; a city that has no
  // object keeps its id but has an empty name.
  GameCtl* ctl = GameCtl::instance.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  const CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  const std::string name = current != nullptr && current->GetObject() != nullptr ? current->GetObject()->Name() : "";
  return BtlInfo::MakeBtlInfo(ctl, name, current != nullptr ? current->id : -1, kind);
}

void PlotEvent::PostBattle(const std::shared_ptr<BtlInfo>& info) {
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
}

// With a save, its flags decide who follows. Without one it falls back to BuildEnemyLists, the
// same call the solo and timed starts use for a leader alone.
void PlotEvent::AddLeaderAndFollowers(BtlInfo& info) {
  const GameCtl* ctl = GameCtl::instance.Get();
  if (ctl != nullptr && ctl->playerData) {
    info.ApplySaveFlags(*ctl->playerData);
  } else {
    info.BuildEnemyLists();
  }
}

// Count is a minimum, not a limit: ids longer than count all go in. With count 5 and ids {G, N},
// where only G is generic, the group starts as G N and gains one G per pass, ending as G N G G G.
// With N alone the first pass adds nothing and the group stays at one.
void PlotEvent::FillEnemyGroup(int count, BtlInfo& info, const std::vector<std::string>& ids) {
  std::vector<std::string> group = ids;
  while (static_cast<int>(group.size()) < count) {
    // Only generic ids repeat; a pass that adds none cannot fill the group.
    const size_t before = group.size();
    for (const std::string& id : ids) {
      // Checked inside the pass too, so a pass over several generic ids stops exactly at count.
      if (static_cast<int>(group.size()) >= count) break;
      if (BtlInfo::IsGenericKey(id)) group.push_back(id);
    }
    if (group.size() == before) break;
  }
  info.AddGroupFromSpecs(group);
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattle(int count, const std::vector<std::string>& ids) {
  return StartCityBattleAs(BtlInfo::Type::Normal, count, ids);
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattleAs(BtlInfo::Type kind, int count,
                                                      const std::vector<std::string>& ids) {
  auto info = MakeCityBattle(kind);
  AddLeaderAndFollowers(*info);
  FillEnemyGroup(count, *info, ids);
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattleFromList(int count, const std::vector<std::string>& ids) {
  return StartCityBattle(count, ids);
}

std::shared_ptr<BtlInfo> PlotEvent::StartTimedCityBattle(int count, int rounds, const std::vector<std::string>& ids) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  info->BuildEnemyLists();
  FillEnemyGroup(count, *info, ids);
  info->roundLimit = rounds;
  // A trial of endurance: the hero only moves and waits out the rounds.
  info->allowItems = false;
  info->aiFlag = false;
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattleWithIds(int count, bool withFollowers,
                                                           const std::vector<std::string>& allies,
                                                           const std::vector<std::string>& enemies) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  const GameCtl* ctl = GameCtl::instance.Get();
  if (ctl != nullptr && ctl->playerData) {
    info->AddPlayerGroupWith(*ctl->playerData, withFollowers, allies);
  } else {
    info->BuildEnemyLists();
  }
  FillEnemyGroup(count, *info, enemies);
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattleFromLists(int count, bool withFollowers,
                                                             const std::vector<std::string>& allies,
                                                             const std::vector<std::string>& enemies) {
  return StartCityBattleWithIds(count, withFollowers, allies, enemies);
}

std::shared_ptr<BtlInfo> PlotEvent::StartLeveledCityBattle(int count, int level, const std::vector<std::string>& ids) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  AddLeaderAndFollowers(*info);
  FillEnemyGroup(count, *info, ids);
  info->unitLevel = level;
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartSoloCityBattle(int count, const std::vector<std::string>& ids) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  info->BuildEnemyLists();
  FillEnemyGroup(count, *info, ids);
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartCityBattleGroups(const std::vector<std::vector<std::string>>& groups) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  AddLeaderAndFollowers(*info);
  // Count equals the list's own size, so nothing is repeated: {{a, b}, {c}} becomes a group of two
  // and a group of one, even when the ids are generic.
  for (const auto& ids : groups) FillEnemyGroup(static_cast<int>(ids.size()), *info, ids);
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartTeamBattle(const std::vector<std::string>& ids) {
  auto info = MakeCityBattle(BtlInfo::Type::Normal);
  // This mark is what sets the battle apart from a normal start; the enemies are exactly the given
  // ids, without repeats.
  info->childKind = BtlInfo::ChildType::TZMP;
  AddLeaderAndFollowers(*info);
  FillEnemyGroup(static_cast<int>(ids.size()), *info, ids);
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartLeiTaiBattle(int tier) {
  auto info = MakeCityBattle(BtlInfo::Type::LeiTai);
  info->BuildEnemyLists();
  info->contestTier = tier;
  PostBattle(info);
  return info;
}

std::shared_ptr<BtlInfo> PlotEvent::StartContestBattle(BtlInfo::Type kind, int tier) {
  // Any other kind becomes an arena battle, because a kind that expects enemy groups would be
  // posted here without one.
  if (kind != BtlInfo::Type::BiWu && kind != BtlInfo::Type::WeiBu) return StartLeiTaiBattle(tier);
  auto info = MakeCityBattle(kind);
  info->BuildEnemyLists();
  info->contestTier = tier;
  PostBattle(info);
  return info;
}

// ---- City actions -----------------------------------------------------------------------

void PlotEvent::GiveCityFind(const std::string& id, int count) {
  AddDialogueLine(Str(kNarrator), Utils::FormatPlaces(kFindFormat, {id, std::to_string(count)}));
  // The items are added now, while the line is still waiting in the queue. It is the running
  // hero's bag, not the playerBag kept when the event was made; without a bag the line is queued
  // all the same.
  if (auto bag = GetPlayerBag()) bag->AddItemById(id, count);
}

void PlotEvent::OfferAmbush(int amount, std::string_view line, const std::string& enemy, std::string_view escapedLine) {
  AddDialogueLine(Str(kNarrator), std::to_string(amount) + Str(line));
  // The callback sits in a step of the queue that the event itself holds, so a shared_ptr here
  // would form a cycle and keep the event alive. For an event not owned by a shared_ptr this
  // pointer is empty and the callbacks do nothing.
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  auto choice = AddChoiceStep({Str(kAmbushEscape), Str(kAmbushFight)});
  // The callback outlives this call, so the escaped line is copied into a string rather than kept
  // as a view of the caller's text.
  choice->onChoice = [weak, amount, enemy, escaped = Str(escapedLine)](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 1) {
      self->StartCityBattle(amount, {enemy});
      return;
    }
    if (index != 0) return;
    if (Utils::RandomInt(0, 10) > 5) {
      // The fight hangs on the tap of the caught line, so the player reads it before the battle is
      // posted.
      self->AddDialogueLine(Str(kNarrator), Str(kAmbushCaughtLine), [weak, amount, enemy] {
        if (auto again = weak.lock()) again->StartCityBattle(amount, {enemy});
      });
    } else {
      self->AddDialogueLine(Str(kNarrator), escaped);
    }
  };
}

// Compares the action with each table and constant in turn and returns at the first match; an
// unknown action falls through with no effect. Only the ambushes use amount, since the other
// actions take their quantities from the city's level.
void PlotEvent::HandleCityAction(const std::string& action, int amount) {
  const int gain = AddCityLevel(1);
  std::weak_ptr<PlotEvent> weak = weak_from_this();
  for (const AmbushRow& row : kAmbushes) {
    if (action != row.action) continue;
    OfferAmbush(amount, row.line, std::string(row.enemy), kAmbushEscapedLine);
    return;
  }
  if (action == kActionFind) {
    AddDialogueLine(Str(kNarrator), Str(kFindLine));
    const auto id = PickCityItem(Str(ItemIds::Category(2)));
    if (!id) {
      AddDialogueLine(Str(kNarrator), Utils::FormatPlaces(kFindFormat, {"", std::to_string(gain)}));
      return;
    }
    GiveCityFind(*id, gain);
    return;
  }
  // The line opens the trip, done follows a found item, and format reports a stored resource.
  // Category is the index for ItemIds::Category; resource 4 selects AddStoredInt4Capped and the
  // herb goal, any other value AddStoredInt3Capped and the wood goal.
  struct Search {
    std::string_view action, line, done, format;
    int category, resource;
  };
  static constexpr Search kSearches[] = {
      {kActionSearchA, "去山里采些药材吧。", "满载而归！", "采得药材{0}。", 3, 4},
      {kActionSearchB, "去林中伐些木材吧。", "收获颇丰！", "伐得木材{0}。", 1, 3},
  };
  for (const Search& row : kSearches) {
    if (action != row.action) continue;
    // Nothing is drawn or given until this line is tapped. The row is copied, and its views point
    // at string literals, so they stay valid that long.
    AddDialogueLine(Str(kHero), Str(row.line), [weak, row] {
      auto self = weak.lock();
      if (!self) return;
      const int gain = self->AddCityLevel(1);
      // A draw above 30 looks for an item, anything else yields the resource. A city with no item
      // of the category ends in the empty line and does not fall back to the resource.
      if (Utils::RandomInt(0, 100) > 30) {
        const auto id = self->PickCityItem(Str(ItemIds::Category(row.category)));
        if (!id) {
          self->AddDialogueLine(Str(kHero), Str(kEmptyFindLine));
          return;
        }
        self->GiveCityFind(*id, gain);
        self->AddDialogueLine(Str(kHero), Str(row.done));
        TaskDefs::GetTaskDefs().SetTaskProgress(GoalKeys::kItemFind, *id, gain);
        return;
      }
      // Grows by a fifth of the base per city level: level 0 gives 100, level 5 gives 200.
      const int b = self->ScaleByCityLevel(100);
      GameCtl* ctl = GameCtl::instance.Get();
      if (ctl != nullptr && ctl->playerData) {
        if (row.resource == 4) {
          ctl->playerData->AddStoredInt4Capped(b, true);
        } else {
          ctl->playerData->AddStoredInt3Capped(b, true);
        }
      }
      self->AddDialogueLine(Str(kHero), Utils::FormatPlaces(row.format, {std::to_string(b)}));
      if (row.resource == 4) {
        TaskDefs::GetTaskDefs().AddTaskProgress(GoalKeys::kHerbFind, 1);
      } else {
        TaskDefs::GetTaskDefs().AddTaskProgress(GoalKeys::kWoodFind, 1);
      }
      // A trip counts as one step towards both its own goal and the general one, however large the
      // yield was.
      TaskDefs::GetTaskDefs().AddTaskProgress(GoalKeys::kResourceFind, 1);
    });
    return;
  }
  struct Find {
    std::string_view action, line, done;
    int category;
    bool progress;
  };
  static constexpr Find kFinds[] = {
      {kActionFindC, "听说城里有好东西，去看看。", "运气不错！", 5, true},
      {kActionFindD, "四处逛逛，说不定有收获。", "今天真走运！", 4, false},
  };
  for (const Find& row : kFinds) {
    if (action != row.action) continue;
    AddDialogueLine(Str(kHero), Str(row.line), [weak, row] {
      auto self = weak.lock();
      if (!self) return;
      const int gain = self->AddCityLevel(1);
      // A failed draw and a category without items both end as no id, so one empty line serves
      // both.
      const auto id =
          Utils::RandomInt(0, 100) > 20 ? self->PickCityItem(Str(ItemIds::Category(row.category))) : std::nullopt;
      if (!id) {
        self->AddDialogueLine(Str(kHero), Str(kEmptyFindLine));
        return;
      }
      self->GiveCityFind(*id, gain);
      self->AddDialogueLine(Str(kHero), Str(row.done));
      if (row.progress) TaskDefs::GetTaskDefs().SetTaskProgress(GoalKeys::kItemFind, *id, gain);
    });
    return;
  }
  if (action == kActionChallenge) {
    AddDialogueLine(Str(kNarrator), Str(kChallengeLine));
    auto choice = AddChoiceStep({Str(kChallengeNo), Str(kChallengeYes)});
    choice->onChoice = [weak](int index, const ChoiceButtons&) {
      auto self = weak.lock();
      if (!self) return;
      // Refusal is the first option, and any index other than 1 is treated as refusal too, so only
      // the explicit choice starts the battle.
      if (index != 1) {
        self->AddDialogueLine(Str(kHero), Str(kChallengeRefusedLine));
        return;
      }
      std::vector<std::string> ids;
      for (const std::string& key : self->cityOptionKeys) ids.push_back(BtlInfo::GenericKey(key));
      // Set before the battle is posted, since FinishEvent reads this mark to know that a win
      // raises the city's level.
      self->battleMark = BtlTypeTY::CX;
      // The keys repeat up to 20 enemies if their ids count as generic: three keys give six rounds
      // of three and then the first two again. Enemies are one level above the city's stored
      // level.
      self->StartLeveledCityBattle(20, self->AddCityLevel(1), ids);
    };
    return;
  }
  if (action == kActionCarriage) {
    // Set ahead of OpenMap so the carriage is already the transport when the map opens. This
    // action queues no step.
    GameGlobals::transport = YunshuType::MaChe;
    GameCtl* ctl = GameCtl::instance.Get();
    if (ctl != nullptr && ctl->bigMap) ctl->bigMap->OpenMap(true);
  }
}
}  // namespace game
