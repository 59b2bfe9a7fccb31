/*
 * Runs a siege or rescue from its opening story to its aftermath. OnCgBattleStart binds info,
 * decides whether loot is collected and queues a story whose last line resumes the battle; the
 * later hooks rely on that info. DeployCgRound spawns the sides, and OnCgUnitKilled gathers loot
 * and, once HasSiegeSucceeded is true, may settle the threat, fell the sect or both. The city's
 * battleState links these steps: 1 is a threatened place, -1 a rescue under way, 2 a place held by
 * outsiders, 0 none of these. PrepareBattle pauses the game time and OnCgBattleEnd releases it.
 */
#include "missions/CgHandlerGongDa.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/MpEftItem.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/SkillBookItem.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "skills/Skill.h"
#include "story/BtlStoryTask.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Drops the last character of a UTF-8 text.
std::string WithoutLastCharacter(std::string text) {
  if (text.empty()) return text;
  // Steps back over UTF-8 continuation bytes to the lead byte, so a three-byte comma goes as a
  // whole and no broken character is left.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

}  // namespace

std::string CgHandlerGongDa::GetSiegeSideNames(const std::string& placeName) {
  for (const auto& [place, names] : kSiegeSides)
    if (place == placeName) return std::string(names);
  return placeName + kSideSeparator + std::string(kOtherSideName);
}

// The factor is 1 at progress 0 and grows by 1 for every 40. Progress 20 with a count of 3 gives
// 4.5, cut to 4; progress 80 with a count of 12 gives 36, capped at 30. A negative result becomes
// 0.
int CgHandlerGongDa::LootBooks(int f, int count) {
  const float g = static_cast<float>(f) / 40.0f + 1.0f;
  const float l = g * static_cast<float>(count);
  // Clamped in float: a huge progress number must not overflow the cast.
  return static_cast<int>(std::clamp(l, 0.0f, static_cast<float>(kLootMost)));
}

void CgHandlerGongDa::ShowSpecialUnitTip() { Tip(gameCtl.Get(), std::string(kSpecialUnitTip)); }

// The battle's city wins over the one in the info. The pointer is borrowed and may be null, so
// callers have to check it.
CtyInfo* CgHandlerGongDa::City() const {
  if (BtlCtl* battle = btlCtl.Get(); battle != nullptr && battle->ctyInfo) return battle->ctyInfo.get();
  return info && info->cityInfo ? info->cityInfo.get() : nullptr;
}

// A hero without a sect never matches, even if the place name is empty too.
bool CgHandlerGongDa::AtHeroSect() const {
  GameCtl* ctl = gameCtl.Get();
  auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero && info && !hero->menPai.empty() && info->placeName == hero->menPai;
}

void CgHandlerGongDa::PrepareBattle(BtlInfo& battleInfo) {
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = true;
  (void)battleInfo;
}

// In a rescue, side 2 must exist and be empty, so a missing side is no victory. In an assault,
// missing occupants do count as beaten, and while the seat's effect lasts a single one left is
// enough. Once the effect has ended, that last one must fall as well.
bool CgHandlerGongDa::HasSiegeSucceeded() const {
  const BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr || !info) return false;
  if (info->kind == BtlInfo::Type::JiuYuan)
    return battle->allGroup.size() > 2 && battle->allGroup[2] && battle->allGroup[2]->IsEmpty();
  if (info->kind == BtlInfo::Type::GongDa) {
    const auto& occupants = battle->orgGroup;
    return !occupants || occupants->IsEmpty() || (battle->mpEftItem && occupants->Count() < 2);
  }
  return false;
}

// Returns true when the handler takes over the start, and then the battle waits until Resume is
// called. Other battle kinds get false, though info and the loot table have been reset by then.
bool CgHandlerGongDa::OnCgBattleStart(BtlInfo& battleInfo) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  // Ownership is shared only if the controller holds this very object. Otherwise info becomes a
  // non-owning pointer, valid only as long as the caller's object lives.
  info = battle != nullptr && battle->mInfo.get() == &battleInfo ? battle->mInfo : nullptr;
  // An info the controller does not hold is only borrowed for the battle.
  if (!info) info = std::shared_ptr<BtlInfo>(std::shared_ptr<BtlInfo>{}, &battleInfo);
  // Without a table no loot is gathered; only a rescue or the retaking of a place creates one
  // below.
  lootTable.reset();
  const std::string names = GetSiegeSideNames(battleInfo.placeName);
  const size_t bar = names.find(kSideSeparator);
  const std::string first = names.substr(0, bar);
  const std::string second = bar == std::string::npos ? std::string() : names.substr(bar + 1);
  BtlStoryTask* story = battle != nullptr ? battle->btlStoryTask.get() : nullptr;
  CtyInfo* city = City();
  const std::string narrator(DialogKeys::kNarrator);
  const std::string hero(DialogKeys::kSideHero);
  // The callback runs after this method has returned, so it keeps its own Ref and checks it again
  // instead of using the local pointer.
  engine::Ref<BtlCtl> resumeOn = btlCtl;
  OnDailogClickDlg closing = [resumeOn] {
    if (BtlCtl* b = resumeOn.Get()) b->Resume();
  };
  // Gives the place's effect to one side by its tag; a missing side leaves the favoured key empty.
  auto effectOn = [&](const std::shared_ptr<BtlGroup>& side) {
    if (battle == nullptr) return;
    battle->mpEftItem = std::make_shared<MpEftItem>(MpEftItem::Construct(battleInfo.placeName));
    battle->mpEftItem->favouredKey = side ? side->tag : std::string();
  };
  if (battleInfo.kind == BtlInfo::Type::JiuYuan) {
    lootTable.emplace();
    if (battle != nullptr && battle->msgText) battle->msgText->text.clear();
    // Marks the rescue as under way. The mark lets a later kill settle the threat, and
    // OnCgBattleEnd looks for it if none did.
    if (city != nullptr) city->battleState = -1;
    effectOn(battle != nullptr && battle->allGroup.size() > 1 ? battle->allGroup[1] : nullptr);
    if (story != nullptr) {
      story->ShowDialogue(narrator, std::string(kRescueLine));
      story->ShowDialogue(narrator, Utils::FormatPlaces(kRescueFormat, {battleInfo.placeName, battleInfo.extraText}));
    }
  } else if (battleInfo.kind == BtlInfo::Type::GongDa) {
    effectOn(battle != nullptr ? battle->orgGroup : nullptr);
    // The owner's sect counts first; the place name serves when there is no city or it has no
    // owner.
    const std::string sectName = city != nullptr && !city->owner.empty() ? city->owner : battleInfo.placeName;
    auto sect = SectMgr::GetInstanceSect().GetSect(sectName);
    // Checked before the fallen sect, so a place held by outsiders gets the retaking story
    // whatever became of its sect.
    if (city != nullptr && city->battleState == 2) {
      lootTable.emplace();
      if (story != nullptr) story->ShowDialogue(narrator, std::string(kRetakeLine));
    } else if (sect && sect->defeated != 0) {
      if (story != nullptr) story->ShowDialogue(hero, std::string(kFallenSectLine));
      // Replaces the plain callback, so that the gain flag is set when the story closes, just
      // before the battle resumes.
      closing = [resumeOn] {
        GameGlobals::tripleGain = true;
        if (BtlCtl* b = resumeOn.Get()) b->Resume();
      };
    } else if (story != nullptr) {
      // The person is made only for the name on the dialogue; without a leader the narrator speaks
      // those lines.
      auto leader = battleInfo.leaderKey.empty()
                        ? nullptr
                        : PersonFactory::GetPersonFactory().MakePerson(battleInfo.leaderKey, "", 0, -1);
      const std::string leaderName = leader ? leader->unitLabel : narrator;
      const std::array<std::string, 5> speakers = {hero, leaderName, narrator, leaderName, hero};
      for (size_t i = 0; i < speakers.size(); ++i) story->ShowDialogue(speakers[i], std::string(kSiegeLines[i]));
    }
  } else {
    return false;
  }
  (void)ctl;
  if (story != nullptr) {
    // The callback hangs on the last line, so the battle cannot resume while earlier ones are
    // still waiting.
    story->ShowDialogue(narrator, Utils::FormatPlaces(kClosingFormat, {first, second}), closing);
    story->ShowInChapterView();
  } else if (battle != nullptr) {
    battle->Resume();  // nobody to tell the story: the battle goes on
  }
  return true;
}

// Shows resources at up to four random points, but only while none are on show. The list is tested
// and measured again before each draw, so an emptied one ends the loop and the index stays in
// range.
void CgHandlerGongDa::OnCgBattleMessage(MsgCenter::Type type) {
  BtlCtl* battle = btlCtl.Get();
  if (type != MsgCenter::Type::MHJT_Res || battle == nullptr || !battle->plcShowRes.empty()) return;
  for (int i = 0; i < 4; ++i) {
    if (battle->plcDiscovers.empty()) return;
    const int at = Utils::RandomInt(0, static_cast<int>(battle->plcDiscovers.size()));
    if (BtlMapPoint* point = battle->plcDiscovers[static_cast<size_t>(at)].Get()) point->ShowResource();
  }
}

// Fields units in a fixed order, with the last number of each call passed on as the cap. A side
// that does not exist is skipped. The result is false in every case.
bool CgHandlerGongDa::DeployCgRound(bool /*flag*/) {
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr || !info) return false;
  auto side = [battle](size_t i) { return i < battle->allGroup.size() ? battle->allGroup[i] : nullptr; };
  auto spawn = [](const std::shared_ptr<BtlGroup>& g, int calls, int cap) {
    for (int i = 0; g && i < calls; ++i) g->SpawnNext(true, cap, true);
  };
  if (info->kind == BtlInfo::Type::JiuYuan || (info->kind == BtlInfo::Type::GongDa && AtHeroSect())) {
    spawn(side(1), 3, 4);
    spawn(side(2), 3, 3);
  } else if (info->kind == BtlInfo::Type::GongDa) {
    // The occupants are served in two turns around side 1: one call before it and three after,
    // against its two.
    spawn(battle->orgGroup, 1, 4);
    spawn(side(1), 2, 3);
    spawn(battle->orgGroup, 3, 4);
  }
  return false;
}

// The table must exist, which the caller has checked. A linear search keeps the keys in the order
// they were first met.
void CgHandlerGongDa::AddLoot(const std::string& key) {
  auto it = std::find_if(lootTable->begin(), lootTable->end(), [&key](const auto& e) { return e.first == key; });
  if (it == lootTable->end()) {
    lootTable->emplace_back(key, 1);
  } else {
    ++it->second;
  }
}

// The steps depend on their order. The engine's fall removes the effect before success is tested,
// which raises what success requires, and loot from this kill is stored before SettleThreat pays
// it out. The hero's own death skips loot and threat.
void CgHandlerGongDa::OnCgUnitKilled(BtlUnit* unit) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (unit == nullptr || battle == nullptr) return;
  BtlUnit* hero = battle->mHero.Get();
  UnitData* record = unit->GetUnitData();
  CtyInfo* city = City();
  // Retaking a place sets its state to 0, which would also satisfy step 5. This flag keeps the
  // same kill from felling the sect as well.
  bool retaken = false;
  // The id is compared too, so another unit object with the hero's id also counts as the hero.
  if (hero == unit || (hero != nullptr && unit->id == hero->id)) {
    // 1. The hero fell defending its own sect.
    if (AtHeroSect() && ctl != nullptr) {
      if (ctl->playerData) ctl->playerData->AddCounterCapped(-70);
      if (ctl->ktmCtyInfo) {
        ctl->ktmCtyInfo->battleState = 0;
        ctl->ktmCtyInfo.reset();
        WaveManager::GetWaveManager().ShowMhjtButton();
      }
    }
  } else {
    // 2. The siege engine ends the seat's effect.
    if (record != nullptr && record->unitId == kSpecialUnitKey) {
      battle->mpEftItem.reset();
      Tip(ctl, std::string(kEffectEndTip));
    }
    // 3. Loot from invaders.
    if (lootTable && record != nullptr && record->category == kInvaderClass && ctl != nullptr) {
      const bool weak = std::find(kWeakDropKeys.begin(), kWeakDropKeys.end(), record->unitId) != kWeakDropKeys.end();
      // Weak invaders must pass a limit of 30 and then 50 for each skill, about 15 in 100 per
      // skill. For the others the second limit is 120, so that draw cannot stop a skill.
      const int c = weak ? 30 : 100;
      engine::Random& random = ctl->globaRandom;
      if (random.Next(0, 100) < c) {
        for (const SkillList* list : {&record->allZsSkills, &record->allSxfSkills}) {
          for (const auto& skill : *list) {
            if (!skill || random.Next(0, 100) >= c + 20) continue;
            const std::string& key = skill->GetName();
            // Comes after the draw, so a barred move still uses up a random number.
            if (std::find(kNeverDropped.begin(), kNeverDropped.end(), key) != kNeverDropped.end()) continue;
            AddLoot(key);
          }
        }
      }
    }
    // 4. The threat settles once the siege has succeeded.
    if (city != nullptr && city->battleState != 0 && HasSiegeSucceeded()) SettleThreat(retaken);
  }
  // 5. A beaten sect falls.
  if (info && info->kind == BtlInfo::Type::GongDa && !retaken && HasSiegeSucceeded() && city != nullptr &&
      city->battleState == 0)
    CheckSectFall(*unit);
}

// Rewards the player, pays out the loot and clears the threat. The caller has made sure that the
// city is not null.
void CgHandlerGongDa::SettleThreat(bool& retaken) {
  GameCtl* ctl = gameCtl.Get();
  CtyInfo* city = City();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  // Kept as a copy, because the city's own state may change further down.
  const int state = city->battleState;
  if (state == 1 || state == -1) {
    Tip(ctl, std::string(kThreatTip));
    if (player != nullptr) player->AddCounterCapped(25);
  } else if (state == 2) {
    Tip(ctl, std::string(kRetakeTipStart) + (info ? info->placeName : std::string()) + std::string(kRetakeTipEnd));
    if (player != nullptr) player->RaiseCounterLimit(30);
  }
  // Only state 2 is cleared on the city directly. A state of 1 or -1 goes to 0 through ktmCtyInfo
  // below when that is the same city, and then the sect may fall with the same kill.
  if (state == 2) {
    city->battleState = 0;
    retaken = true;
  }
  if (lootTable && player != nullptr) {
    const int f = player->GetNumberText78();
    auto bag = ctl->GetHeroBag();
    std::string text(kLootStart);
    for (const auto& [key, count] : *lootTable) {
      const int n = LootBooks(f, count);
      const std::string id = key + std::string(SkillBookItem::kFragmentSuffix);
      text += Utils::FormatPlaces(kLootLineFormat, {id, std::to_string(n)});
      if (bag) bag->AddItemById(id, n);
    }
    // Cuts the comma after the last entry. With an empty table it is the last character of the
    // opening text that goes.
    Tip(ctl, WithoutLastCharacter(text));
  }
  if (ctl != nullptr && ctl->ktmCtyInfo) {
    ctl->ktmCtyInfo->battleState = 0;
    ctl->ktmCtyInfo.reset();
    WaveManager::GetWaveManager().ShowMhjtButton();
  }
}

// The sect comes from the fallen unit's record, while the leader who speaks comes from the info.
void CgHandlerGongDa::CheckSectFall(BtlUnit& unit) {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  BtlStoryTask* story = battle != nullptr ? battle->btlStoryTask.get() : nullptr;
  UnitData* record = unit.GetUnitData();
  const std::string hero(DialogKeys::kSideHero);
  auto leader =
      info->leaderKey.empty() ? nullptr : PersonFactory::GetPersonFactory().MakePerson(info->leaderKey, "", 0, -1);
  auto sect = record != nullptr ? SectMgr::GetInstanceSect().GetSect(record->menPai) : nullptr;
  // No sect falls through a damage-scaled unit, one without a record or known sect, or a sect
  // already beaten. These cases share one closing line.
  if (record == nullptr || record->damageScaled || !sect || sect->defeated != 0) {
    if (story != nullptr) story->ShowDialogue(hero, std::string(kSectFallenLine));
  } else {
    // From here on, further kills take the branch above, so the reward is given once.
    sect->defeated = 1;
    if (auto bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr)
      bag->AddItemById(std::string(kRewardItem), kRewardCount);
    if (story != nullptr) story->ShowDialogue(hero, std::string(kSectFallsLine));
    WaveManager& waves = WaveManager::GetWaveManager();
    // An attack by the sect that has just fallen is called off; waves of other sects go on.
    if (waves.currWave && waves.currWave->sectName == info->placeName) waves.DropWave();
    if (story != nullptr) {
      // Copied for the callback, which shows the tip only when the leader's line is closed.
      engine::Ref<GameCtl> main = gameCtl;
      story->ShowDialogue(leader ? leader->unitLabel : std::string(DialogKeys::kNarrator),
                          std::string(kLeaderFallsLine), [main] { Tip(main.Get(), std::string(kSectFallsTip)); });
    }
  }
  // Both outcomes only queue their lines, so the story is shown once, after the last of them.
  if (story != nullptr) story->ShowInChapterView();
}

bool CgHandlerGongDa::OnCgBattleEnd() {
  BtlCtl* battle = btlCtl.Get();
  GameCtl* ctl = gameCtl.Get();
  if (battle != nullptr) battle->mpEftItem.reset();
  if (ctl != nullptr) ctl->isPauseTime = false;
  CtyInfo* city = City();
  if (city != nullptr && city->battleState == -1) {
    BtlUnit* hero = battle != nullptr ? battle->mHero.Get() : nullptr;
    // A hero who is missing counts as fallen.
    const bool heroGone = hero == nullptr || hero->IsDead();
    // A rescue that did not settle the threat leaves the place threatened.
    if (!(heroGone && AtHeroSect())) city->battleState = 1;
  }
  return false;
}

}  // namespace game
