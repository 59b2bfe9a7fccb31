/*
 * Runs the trial as a chain of dialogue steps whose callbacks call the next method, from the entry
 * offer through payment and the start offer to the stages. FightStage hands over by posting a
 * message, and control returns in OnGameMessage with TTT_Finish, which shows the next stage,
 * raises the level or closes the trial. Level, day, price and current line-up are kept as text
 * through RunState, while the stage number and the lists of teams and texts live in this object.
 * Practice is a side path that leaves the entry offer and comes back to it through the battle's
 * end callback.
 */
#include "story/TowerTrialScript.h"

#include "battle/BtlCtl.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/OnlineServices.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Team.h"
#include "missions/BtlInfo.h"
#include "story/PlaceTravelTask.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/PlaceLabels.h"
#include "world/TeamFactory.h"

namespace game {

namespace {

// Stored values are outside data: a text that is no number reads as the default.
int NumberOr(std::string_view text, int def) {
  try {
    return Utils::ParseIntText(text);
  } catch (const std::exception&) {
    return def;
  }
}

// Empty pieces are kept: "a||b" gives three parts with an empty middle one, and an empty text
// gives one empty part, so the result has at least one element.
std::vector<std::string> SplitParts(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t cut = text.find(separator, from);
    parts.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) return parts;
    from = cut + 1;
  }
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one matches at every
// position.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// The trial must be owned by a shared_ptr before OpenTrial runs, because Self() relies on
// shared_from_this.
std::shared_ptr<TowerTrialScript> TowerTrialScript::Construct(GameCtl* ctl, CityItem* /*city*/,
                                                              const std::shared_ptr<PlotEvent>& parent) {
  // The gems and the trial level are the run record's, read with its team; in the main
  // mode nothing else has asked for them yet.
  RunState::GetInstanceRun().GetTeam();
  // The trial plays in its parent's conversation.
  auto trial = std::make_shared<TowerTrialScript>();
  trial->gameCtl = ctl;
  if (ctl != nullptr) trial->chapterView = ctl->chapterView;
  if (parent) {
    trial->parent = parent;
    // The queue has to be shared before OpenTrial adds its first line; otherwise that line would
    // land in a queue the parent's conversation does not play.
    trial->stepQueue = parent->GetStepQueue();
  }
  trial->OpenTrial();
  trial->travelParent = parent;
  return trial;
}

int TowerTrialScript::TrialLevel() const {
  return NumberOr(RunState::GetInstanceRun().tttLevel, NumberOr(kResetLevel, 0));
}

int TowerTrialScript::BestLevel() const { return NumberOr(RunState::GetInstanceRun().GetBestTTTLevel(), 0); }

int TowerTrialScript::EntryPrice() const { return NumberOr(entryPrice, NumberOr(kDefaultEntryPrice, 0)); }

// An expired parent, or one that is no travel task, casts to null and takes the world map way out.
void TowerTrialScript::Leave() {
  auto up = travelParent.lock();
  if (auto travel = std::dynamic_pointer_cast<PlaceTravelTask>(up)) {
    travel->OfferTravel();
    return;
  }
  // Opened from the world map: the keeper sends the player on, and the map opens to go.
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_Leave_NotCancel);
}

void TowerTrialScript::OpenTrial() {
  bagAllowed = true;
  // A level above 0 means a run is already paid for, so it resumes at the start offer without a
  // new charge.
  if (TrialLevel() > 0) {
    runActive = true;
    OfferStart();
    return;
  }
  runActive = false;
  // Callbacks hold a weak pointer and lock it when they fire: a queued step does not keep the
  // trial alive, and one that outlives it does nothing.
  auto self = Self();
  AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kWelcomeLine), [self] {
    if (auto trial = self.lock()) trial->OfferEntry();
  });
}

void TowerTrialScript::OfferEntry() {
  RunState& run = RunState::GetInstanceRun();
  const int64_t now = OnlineServices::ServerTime();
  // The date alone: the formatted time also carries the time of day, which would make
  // every entry the first of its "day".
  std::string today = Utils::FormatUnixTime(now);
  today = today.substr(0, today.find(' '));
  const std::optional<std::string> stored = run.GetTTTDayPref();
  if (!stored || *stored != today) {
    // The first offer of a day stores the day and falls back to the start price. Later offers that
    // day read the stored price, held to the cap: a stored 1280 is offered as 640.
    run.SetTTTDayPref(today);
    entryPrice = std::string(kDailyStartPrice);
  } else {
    const int daily = NumberOr(run.GetTTTDailyPref(), NumberOr(kDailyStartPrice, 0));
    entryPrice = std::to_string(daily > kPriceCap ? kPriceCap : daily);
  }
  run.SetTTTDailyPref(entryPrice);
  AddDialogueLine(std::string(DialogKeys::kNarrator), Utils::FormatStyled(kEntryFormat, {entryPrice}));
  // Skipping ahead costs the entry price once per level: at price 40 with best level 7 the option
  // shows 280.
  const int levelPrice = EntryPrice() * BestLevel();
  auto choice =
      AddChoiceStep({std::string(kEntryOptionStart) + entryPrice + std::string(kEntryOptionEnd),
                     Utils::FormatPlaces(kLevelOptionFormat, {std::to_string(BestLevel()), std::to_string(levelPrice)}),
                     std::string(DialogKeys::kLeaveOption), std::string(kPracticeOption)});
  auto self = Self();
  choice->onChoice = [self](int option, const ChoiceButtons&) {
    if (auto trial = self.lock()) trial->OnEntryPaid(option);
  };
}

// Options follow the order of the list in OfferEntry: 0 enters at the start level, 1 at the best
// level, 2 leaves, 3 practises. Too few gems end the call with a tip before anything is charged or
// stored.
void TowerTrialScript::OnEntryPaid(int option) {
  RunState& run = RunState::GetInstanceRun();
  std::string level;
  if (option == 3) {
    // Led there by a line: the battle's own opening line follows it in the box.
    auto self = Self();
    AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kPracticeLeadLine), [self] {
      if (auto trial = self.lock()) trial->StartPractice();
    });
    return;
  }
  if (option == 1) {
    const int price = EntryPrice() * BestLevel();
    if (run.GetBaoShi() < price) {
      if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(std::string(kShortGemsTip), true);
      return;
    }
    run.AddBaoShi(-price);
    level = std::to_string(BestLevel());
  } else if (option == 0) {
    if (run.GetBaoShi() < EntryPrice()) {
      if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(std::string(kShortGemsTip), true);
      return;
    }
    run.AddBaoShi(-EntryPrice());
    level = std::string(kStartLevel);
  } else {
    Leave();
    return;
  }
  // The level is stored before OfferStart, whose option text reads it back through TrialLevel.
  run.SetTTTLevel(level);
  OfferStart();
  // Doubling comes after the charge, since EntryPrice reads this same field. Entries on one day
  // therefore cost 20, 40, 80 and so on up to the cap.
  entryPrice = std::to_string(EntryPrice() * 2);
  run.SetTTTDailyPref(entryPrice);
  runActive = true;
}

void TowerTrialScript::StartPractice() {
  // Fought at the trial tower's own map; the city's record stays the tower city's.
  GameCtl* ctl = gameCtl.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  const CityItem* tower = map != nullptr ? map->GetCurrentCity() : nullptr;
  auto info = BtlInfo::MakeBtlInfo(ctl, std::string(place::kF3), -1, BtlInfo::Type::ChuangGuan);
  if (tower != nullptr) {
    // Without a current city the info keeps the -1 it was made with.
    info->placeIndex = tower->id;
    info->cityInfo = tower->ctyInfo;
  }
  practiceRunning = true;
  // The battle's own lines take the box over; its end hands the box back to this talk.
  DialogBox* view = chapterView.Get();
  // The running conversation is fetched before the battle starts, while the box still plays it, so
  // that the end callback can give it back.
  std::shared_ptr<DialogStepSource> talk = view != nullptr ? view->PlayedEvent() : nullptr;
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  if (battle != nullptr && !battle->onBattleEnd) {
    auto self = Self();
    engine::Ref<BtlCtl> owner(battle);
    battle->onBattleEnd = [self, owner, talk](std::optional<bool>) {
      // Taken out before the callback is dropped with the controller's field.
      auto trial = self.lock();
      auto conversation = talk;
      BtlCtl* b = owner.Get();
      if (b != nullptr) b->onBattleEnd = nullptr;
      // The flag lets the lesson end once; a further call finds it cleared and queues no second
      // line. The battle's result is not looked at.
      if (!trial || !trial->practiceRunning) return;
      // The closing line is queued before the box restarts the talk, so the conversation has a
      // step to go on with.
      trial->EndPractice();
      if (DialogBox* box = trial->chapterView.Get(); box != nullptr && conversation) box->StartDialog(conversation);
    };
  }
  BtlInfo::FillAndStartBattle(ctl, info, "");
}

void TowerTrialScript::EndPractice() {
  practiceRunning = false;
  auto self = Self();
  AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kPracticeDoneLine), [self] {
    if (auto trial = self.lock()) trial->OfferEntry();
  });
}

void TowerTrialScript::OfferStart() {
  bagAllowed = true;
  AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kStartLine));
  auto choice =
      AddChoiceStep({std::string(kStartOptionStart) + std::to_string(TrialLevel()) + std::string(kStartOptionEnd),
                     std::string(DialogKeys::kLeaveOption)});
  auto self = Self();
  choice->onChoice = [self](int option, const ChoiceButtons&) {
    if (auto trial = self.lock()) trial->OnStartChoice(option);
  };
}

void TowerTrialScript::OnStartChoice(int option) {
  if (option != 0) {
    // Leaving keeps the stored level, so the next OpenTrial offers the same run again.
    runActive = false;
    Leave();
    return;
  }
  stage = 1;
  stageTeams.clear();
  stageTexts.clear();
  // A line-up left by a fight the app stopped in is fought again first.
  if (std::optional<std::string> stored = RunState::GetInstanceRun().GetTTTStagePref(); stored && !stored->empty()) {
    std::vector<std::string> parts = SplitParts(*stored, kPartSeparator);
    // A line-up of fewer than three parts is no line-up: dropped.
    if (parts.size() >= 3) {
      parts.resize(3);
      AddStageText(*stored);
      AddStageTeam(parts);
    }
  }
  const std::vector<int> order =
      Utils::ShuffledRange(0, static_cast<int>(TeamFactory::GetTeamFactory().OpponentPool().size()) - 1);
  // Each stage takes the next three places of the shuffled order: k = 0 reads 0 to 2, k = 4 reads
  // 12 to 14. The pool must therefore hold at least fifteen opponents.
  for (size_t k = 0; k < 5; ++k) {
    std::vector<std::string> ids;
    for (size_t j = 0; j < 3; ++j)
      ids.emplace_back(TeamFactory::GetTeamFactory().OpponentPool()[static_cast<size_t>(order[3 * k + j])]);
    AddStageText(ids[0] + kPartSeparator + ids[1] + kPartSeparator + ids[2]);
    AddStageTeam(ids);
  }
  bagAllowed = false;
  ShowStage();
}

void TowerTrialScript::ShowStage() {
  // Stages count from 1 and the lists from 0, so stage 1 reads element 0.
  if (stage < 1 || static_cast<size_t>(stage) > stageTexts.size()) return;
  const std::string& text = stageTexts[static_cast<size_t>(stage - 1)];
  const std::string shown =
      ReplaceAll(ReplaceAll(text, std::string(1, kPartSeparator), kListSeparator), kGenericPrefix, "");
  // The raw text is stored before the fight, with separators and prefixes intact, because
  // OnStartChoice splits it again to rebuild the team. The shortened form is for display.
  RunState::GetInstanceRun().SetTTTStagePref(text);
  auto self = Self();
  AddDialogueLine(std::string(DialogKeys::kNarrator), Utils::FormatStyled(kStageFormat, {TrialLevel(), stage}) + shown,
                  [self] {
                    if (auto trial = self.lock()) trial->FightStage();
                  });
}

void TowerTrialScript::FightStage() {
  if (stage < 1 || static_cast<size_t>(stage) > stageTeams.size()) return;
  // Set before the post, so that whoever handles the message already sees the trial's battle type.
  GameGlobals::battleType = BattleType::TTT;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Action_PreBattle, stageTeams[static_cast<size_t>(stage - 1)]);
}

void TowerTrialScript::ClimbAgain() {
  RunState::GetInstanceRun().SetTTTLevel(std::to_string(TrialLevel() + 1));
  OfferStart();
}

// Texts and teams are added in pairs, since one stage number indexes both lists.
void TowerTrialScript::AddStageText(const std::string& text) { stageTexts.push_back(text); }

void TowerTrialScript::AddStageTeam(const std::vector<std::string>& ids) {
  stageTeams.push_back(TeamFactory::GetTeamFactory().MakeTeam(static_cast<int>(ids.size()), ids));
}

void TowerTrialScript::OnGameMessage(MsgCenter::Type type, const std::any& payload) {
  PlotEvent::OnGameMessage(type, payload);
  if (type != MsgCenter::Type::TTT_Finish) return;
  RunState& run = RunState::GetInstanceRun();
  // The stage's line left the queue when it was shown: what is dropped here is a choice
  // still open, never the lines queued below.
  DialogBox* view = chapterView.Get();
  if (view != nullptr) view->ClearChoiceStep();
  // A payload of any kind counts as a win and an empty one as a loss; its content is not read.
  if (payload.has_value()) {
    run.SetTTTStagePref("");
    // The limit is five fights, not the list's size: with a restored line-up in front there are
    // six entries and the last goes unfought.
    if (stage < 5) {
      ++stage;
      ShowStage();
    } else {
      auto self = Self();
      AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kClimbLine), [self] {
        if (auto trial = self.lock()) trial->ClimbAgain();
      });
    }
  } else {
    runActive = false;
    run.SetTTTStagePref("");
    // The level must be reset before OpenTrial, which would otherwise see a level above 0 and
    // offer the lost run again instead of a new entry.
    run.SetTTTLevel(std::string(kResetLevel));
    OpenTrial();
  }
  if (view != nullptr) view->OnTap();
  MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Continue);
}

}  // namespace game
