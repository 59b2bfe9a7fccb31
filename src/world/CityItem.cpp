/*
 * Measures travel distance on the ring of cities and carries out the sweep of a city. OfferSweep
 * fixes prices and days in sweepOffer and asks the player, OnSweepChoice checks the funds and lets
 * the days pass, and FinishSweep takes the price and hands out the rewards. The city's free stock
 * room drives the whole sweep: it sets the price, the days, the number of finds and the number of
 * defeated persons, and the sweep then fills the stock to its cap. The city's description text
 * supplies the enemies and the two item lists.
 */
#include "world/CityItem.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameCtl.h"
#include "core/MoreSelectDlg.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "missions/BtlInfo.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// Empty pieces are dropped: a missing part gives no ids.
std::vector<std::string> SplitList(const std::string& text, std::string_view separator) {
  // "a、、b" gives a and b, and an empty text gives an empty list, which the callers must expect.
  // The scan moves on by the separator's full size because that character takes several bytes.
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t cut = text.find(separator, from);
    const size_t end = cut == std::string::npos ? text.size() : cut;
    if (end > from) parts.push_back(text.substr(from, end - from));
    if (cut == std::string::npos) break;
    from = cut + separator.size();
  }
  return parts;
}

// A whole number from low to high, both included.
int Draw(int low, int high) { return high <= low ? low : Utils::RandomInt(low, high + 1); }

}  // namespace

int CityItem::RingDistance(int current, int destination, int count) {
  // On a ring of 10, from 1 to 9, diff is -8 and the candidates are 8, 2 and 18, so the way over
  // the end wins with 2. Both indexes must lie in 0 to count - 1, or a candidate could turn
  // negative.
  const int diff = current - destination;
  return std::min({std::abs(diff), diff + count, count - diff});
}

int CityItem::RingDistance(int destination) {
  GameCtl* ctl = GameCtl::instance.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  if (current == nullptr) return 0;
  return RingDistance(current->index, destination, static_cast<int>(map->cityNodes.size()));
}

GameCtl* CityItem::Ctl() const { return GameCtl::instance.Get(); }

void CityItem::Tip(const std::string& text) const {
  GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// ---- Sweep ------------------------------------------------------------------------------

CityItem::SweepOffer CityItem::MakeSweepOffer(int room, int lv) {
  SweepOffer offer;
  // Room 7 at level 1 costs 1120 of resource 2, or 7 × 90 / 20 = 31 of resource 5, and takes 7 / 2
  // + 1 = 4 days. The divisions drop the remainder, so the multiplication has to come first.
  offer.priceA = room * lv * 160;
  offer.priceB = room * lv * 90 / 20;
  offer.days = room / 2 + 1;
  return offer;
}

std::vector<std::string> CityItem::SweepParts() const {
  if (!ctyInfo) return std::vector<std::string>(3);
  return SweepPartsOf(BtlInfo::LookupMissionName(ctyInfo->name));
}

std::vector<std::string> CityItem::SweepPartsOf(const std::string& text) {
  // The result has three entries whatever the text holds, so callers may index 0 to 2 unchecked.
  // "a|b" gives a, b and an empty part; anything after a third bar is ignored.
  std::vector<std::string> parts(3);
  size_t from = 0;
  for (size_t i = 0; i < 3 && from <= text.size(); ++i) {
    const size_t cut = text.find('|', from);
    parts[i] = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  return parts;
}

void CityItem::OfferSweep() {
  if (!ctyInfo) return;
  // The checks run from the city's own state to its description, and each refusal shows its own
  // tip before an offer is stored.
  if (ctyInfo->level < 1) {
    Tip(Utils::FormatStyledB(kSweepLevelFormat, {kSweepLevelArg}));
    return;
  }
  const int room = ctyInfo->GetStockRoom();
  if (room < 6) {
    Tip(std::string(kSweepRoomTip));
    return;
  }
  // A city without a description has nothing to sweep.
  if (BtlInfo::LookupMissionName(ctyInfo->name).empty()) {
    Tip(std::string(kSweepNoTextTip));
    return;
  }
  // Stored before the dialog opens, since OnSweepChoice ignores an answer without an offer. The
  // prices stay as shown even if the stock changes while the days pass.
  sweepOffer = MakeSweepOffer(room, lv);
  GameCtl* ctl = Ctl();
  if (ctl == nullptr || !ctl->sltLayout) return;
  engine::Ref<CityItem> self(this);
  ctl->sltLayout->ShowChoices(
      std::nullopt, Utils::FormatStyled(kSweepOfferFormat, {room, sweepOffer->priceA, sweepOffer->priceB}),
      {std::string(kCancelOption), std::string(kPriceAOption), std::string(kPriceBOption)}, [self](int choice) {
        if (CityItem* city = self.Get(); city != nullptr) city->OnSweepChoice(choice);
      });
}

void CityItem::OnSweepChoice(int choice) {
  GameCtl* ctl = Ctl();
  if (!sweepOffer || ctl == nullptr || !ctl->playerData) return;
  PlayerData& player = *ctl->playerData;
  if (choice != 1 && choice != 2) {
    sweepOffer.reset();
    if (ctl->sltLayout) ctl->sltLayout->CloseChoices();
    return;
  }
  // A shortage keeps the offer, so another answer can still be taken; nothing has been charged
  // yet.
  if (choice == 1 && player.GetStoredInt2() < sweepOffer->priceA) {
    Tip(std::string(kShortRes2Tip));
    return;
  }
  if (choice == 2 && player.GetStoredInt5() < sweepOffer->priceB) {
    Tip(std::string(kShortRes5Tip));
    return;
  }
  sweepOffer->choice = choice;
  if (ctl->sltLayout) ctl->sltLayout->CloseChoices();
  engine::Ref<CityItem> self(this);
  // The price is taken in FinishSweep, after the days. The city is looked up through the Ref then,
  // and nothing happens if it is gone.
  auto finish = [self, choice] {
    if (CityItem* city = self.Get(); city != nullptr) city->FinishSweep(choice);
  };
  ctl->OpenTimePass(sweepOffer->days, finish);
}

int CityItem::DefeatSweepPersons(const std::vector<std::string>& enemies, int v, std::string& report) {
  GameCtl* ctl = Ctl();
  std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  // No enemies: nobody is defeated (and no division by zero).
  if (v < 1 || enemies.empty()) return 0;
  // 10 persons over 3 enemies give 3 each, and the remaining one is dropped. 2 persons over 3
  // enemies give 0 each: the names are still listed, with ×0 and no experience.
  const int per = v / static_cast<int>(enemies.size());
  const int level = ctyInfo ? ctyInfo->level + 1 : 1;
  const std::string place = ctyInfo ? ctyInfo->name : GetLabelText();
  int total = 0;
  PersonFactory& factory = PersonFactory::GetPersonFactory();
  for (const std::string& enemy : enemies) {
    if (v <= 0) break;
    // The factory makes a (blank) person of any id, so the prefixed form is taken only when
    // it names a row of its own.
    const std::string prefixed = std::string(kPersonPrefix) + enemy;
    std::shared_ptr<UnitData> person =
        factory.MakePerson(PersonFactory::RowOf(prefixed) != nullptr ? prefixed : enemy, "", level, -1);
    if (person && hero) {
      const int gained = person->GetScaledPower() * per;
      hero->AddExp(gained);
      total += gained;
    }
    report +=
        std::string(kDefeatedLabel) + enemy + std::string(kTimesSign) + std::to_string(per) + std::string(kLineEnd);
    // Progress counts for the city where the sweep takes place, with the same number as the report
    // line.
    TaskManager::GetTaskManager().DistributeTaskProgress(place, person.get(), per);
    v -= per;
    // per 0 never brings v down: every enemy is listed once.
  }
  if (total > 0)
    report += std::string(kExpLabel) + std::to_string(total) + std::string(kExpEnd) + std::string(kLineEnd);
  return total;
}

std::map<std::string, int> CityItem::RollSweepDrops(const std::string& common, int draws, const std::string& rare,
                                                    int rareDraws) const {
  std::map<std::string, int> table;
  const int add = (ctyInfo ? ctyInfo->level : 0) + 1;
  if (draws > 0) {
    const std::vector<std::string> ids = SplitList(common, kListSeparator);
    const int k = static_cast<int>(ids.size());
    std::vector<int> weighted;
    // Id i goes in k + 2 - i times: three ids get 5, 4 and 3 entries of 12, so the order in the
    // description decides how common a find is.
    for (int i = 0; i < k; ++i) weighted.insert(weighted.end(), static_cast<size_t>(k + 2 - i), i);
    for (int d = 0; d < draws && !weighted.empty(); ++d) {
      const int at = weighted[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(weighted.size())))];
      // A find yields the city's level plus one pieces, and repeated finds of an id add up in its
      // one entry.
      table[ids[static_cast<size_t>(at)]] += add;
    }
  }
  if (rareDraws > 0 && !rare.empty()) {
    const std::vector<std::string> ids = SplitList(rare, kListSeparator);
    for (int d = 0; d < rareDraws && !ids.empty(); ++d) {
      // The draw is 0 to 99, so 0 to 50 find nothing and 49 of 100 draws give an item, each rare
      // id being equally likely.
      if (Utils::RandomInt(0, 100) <= 50) continue;
      table[ids[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(ids.size())))]] += add;
    }
  }
  return table;
}

void CityItem::FinishSweep(int choice) {
  GameCtl* ctl = Ctl();
  if (!ctyInfo || ctl == nullptr || !ctl->playerData) return;
  PlayerData& player = *ctl->playerData;
  // Copied out before the reset, so the price is still known while the city is already free for a
  // new offer. Without an offer the prices are 0.
  const SweepOffer offer = sweepOffer.value_or(SweepOffer{});
  sweepOffer.reset();
  // Taken even when the resource fell below the price during the days.
  if (choice == 1) {
    player.AddStoredInt2Capped(-offer.priceA, true);
  } else {
    player.AddStoredInt5Logged(-offer.priceB, true);
  }
  // Read again, because the stock may have changed during the days, and read before the stock is
  // filled at the end.
  const int room = ctyInfo->GetStockRoom();
  // Node level 1, city level 1 and room 10 give 200, so each of the three resources gains 0 to
  // 400.
  const int unit = (lv + ctyInfo->level) * room * 10;
  std::string report;
  const int r2 = Draw(0, 2 * unit), r3 = Draw(0, 2 * unit), r4 = Draw(0, 2 * unit);
  player.AddStoredInt2Capped(r2, true);
  player.AddStoredInt3Capped(r3, true);
  player.AddStoredInt4Capped(r4, true);
  if (r2 > 0) report += std::string(kRes2Label) + std::to_string(r2) + std::string(kLineEnd);
  if (r3 > 0) report += std::string(kRes3Label) + std::to_string(r3) + std::string(kLineEnd);
  if (r4 > 0) report += std::string(kRes4Label) + std::to_string(r4) + std::string(kLineEnd);

  TaskManager& tasks = TaskManager::GetTaskManager();
  // Off while the sweep adds its progress and on again before the tasks are checked below, once
  // all of it is counted.
  tasks.completionSwitch = false;
  const std::vector<std::string> parts = SweepParts();
  // A room below 4 leaves no range for t: t is then the room itself (0 at least).
  const int t = room >= 4 ? Draw(1, room - 3) : std::max(0, room);
  // t common draws and u rare draws share the room. Room 10 gives t from 1 to 7 and u from 3 to 9,
  // and 2 to 5 persons are defeated per u. With t equal to the room, u is 0 and there are no
  // fights or rare finds.
  const int u = room - t;
  const int v = Draw(2, 5) * u;
  DefeatSweepPersons(SplitList(parts[0], kListSeparator), v, report);

  const std::string place = ctyInfo->name;
  std::shared_ptr<Bag> bag = ctl->GetHeroBag();
  for (const auto& [id, count] : RollSweepDrops(parts[1], t, parts[2], u)) {
    // Tasks take their share first and the bag gets what is left, while the report shows the full
    // count.
    const int rest = tasks.CountTaskProgress(place, id, count);
    if (rest > 0 && bag) bag->AddItemById(id, rest);
    report += id + std::string(kTimesSign) + std::to_string(count) + std::string(kLineEnd);
  }
  ctyInfo->stock = ctyInfo->GetStockCap();
  Tip(report);
  tasks.completionSwitch = true;
  // A copy, so the loop stays valid and the tasks stay alive if a finished task changes the
  // player's list.
  std::vector<std::shared_ptr<Task>> saved = player.tasks;
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    if (*it) (*it)->CheckTaskDone(ctl);
  }
  if (ctl->bigMap) ctl->bigMap->RefreshCities();
  ctl->RequestSave();
}

}  // namespace game
