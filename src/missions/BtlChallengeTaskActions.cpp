// The city actions of a sect's city: what a picked line of the random choice lists does.

#include <algorithm>
#include <map>
#include <utility>

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ResourceCosts.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "missions/BtlChallengeTask.h"
#include "missions/MissionTplBase.h"
#include "skills/Skill.h"
#include "story/TaskDefs.h"
#include "world/PersonFactory.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// string_view does not convert to std::string implicitly, so the constants below pass through here
// wherever a call or a button list takes a string.
std::string Str(std::string_view text) { return std::string(text); }
std::string Num(int n) { return std::to_string(n); }
const std::string kNarrator(DialogKeys::kNarrator);
const std::string kHero(DialogKeys::kSideHero);

// ---- Fixed texts of the actions ----
constexpr std::string_view kDecline = "不了";
constexpr std::string_view kAcceptFight = "接受";
constexpr std::string_view kFortuneFormat = "你在山中偶遇奇人，得赠银两{0}。";
constexpr std::string_view kFortuneHeroLine = "今日运气不错！";
constexpr std::string_view kFortuneMissLine = "你转了一圈，一无所获。";
constexpr std::string_view kWindfallLine = "路边似乎有人遗落了什么。";
constexpr std::string_view kWindfallFormat = "是一袋粮食，足有{0}。";
// The 50 in this text is written out; the windfall branch pays the same number through
// AddSectPoints, so the two change together.
constexpr std::string_view kWindfallMemberLine = "你替门派办了件小事，门派得到贡献50。";
constexpr std::string_view kWindfallNothingLine = "街上熙熙攘攘，没什么新鲜事。";
constexpr std::string_view kCultivationFormat = "你静坐片刻，心境提升了{0}。";
constexpr std::string_view kStipendFormat = "你领到了本月的月例，体力{0}。";
constexpr std::string_view kTrialLine = "门中长老要考校你的耐力。";
constexpr std::string_view kTrialFormat = "撑过{0}个回合便算你过关。";
constexpr std::string_view kTrialOpponentLine = "来吧，让我看看你的本事。";
constexpr std::string_view kGiftLineA = "本派有些赏赐，可随缘抽取。";
constexpr std::string_view kGiftLineB = "抽几次？";
// Runs parallel to kGiftCountLabels: the picked button's index selects the text here, which is
// later parsed to a number for both the price and the roll count.
constexpr std::string_view kGiftCounts[3] = {"1", "5", "10"};
constexpr std::string_view kGiftCountLabels[3] = {"抽一次", "抽五次", "抽十次"};
constexpr std::string_view kGiftTierA = "普通赏赐";
constexpr std::string_view kGiftTierB = "珍稀赏赐";
// The second tier's price per roll, in coins.
constexpr std::string_view kGiftPrice = "20";
constexpr std::string_view kGiftPriceFormat = "声望达到{0}方可领取珍稀赏赐，或花费元宝{1}{2}";
constexpr std::string_view kGiftPriceTail = "直接领取？";
constexpr std::string_view kGiftRollLine = "执事捧出了赏赐。";
constexpr std::string_view kNoHomeLine = "本派根基未立，暂无此事。";
constexpr std::string_view kTrainFormat = "修炼一次需体力{0}，要试试吗？";
// The same constant fills the question and is charged on acceptance, so the quoted price and the
// cost cannot drift apart.
constexpr int kTrainCost = 600;
constexpr std::string_view kTrainDeclineLine = "改日再练吧。";
constexpr std::string_view kNoSkillTip = "你还没有可修炼的招式";
constexpr std::string_view kTrainTipFormat = "修炼有成：{0}";
constexpr std::string_view kTrainNothingTip = "一番苦练，却毫无所得";
constexpr std::string_view kSkillGainText = "经验+";
// The order is tied to the switch in RaiseRandomAttribute: the drawn index picks both the counter
// raised and the text here, so a reordering must be made in both places.
constexpr std::string_view kAttributeFormats[7] = {"刀法熟练+{0}", "剑法熟练+{0}", "枪法熟练+{0}", "拳脚熟练+{0}",
                                                   "掌法熟练+{0}", "弩箭熟练+{0}", "暗器熟练+{0}"};
constexpr std::string_view kWandererFormat = "一位游侠在城中连胜{0}场。";
constexpr std::string_view kWandererChallengeFormat = "我已连胜{0}场，可敢一战？";
constexpr std::string_view kWandererDeclineLine = "还是算了。";
constexpr std::string_view kWandererAcceptLine = "请赐教！";
constexpr std::string_view kWandererQuietFormat = "游侠替门派扬名，门派得到贡献{0}。";
// The price of 300 also stands in kExchangeShortTip and as plain numbers in the exchange branch; a
// new price has to be entered in all of them.
constexpr std::string_view kExchangeLine = "可用门派贡献300换取声望。";
constexpr std::string_view kExchangeDeclineLine = "贡献还是留着吧。";
constexpr std::string_view kExchangeShortTip = "门派贡献不足300";
constexpr std::string_view kExchangeFormat = "声望+{0}";
constexpr std::string_view kNoRivalLine = "本派与人无争，没有宿敌可寻。";
constexpr std::string_view kDuelHeroLine = "听说宿敌的弟子就在附近。";
constexpr std::string_view kDuelOpponentLine = "你是来找麻烦的？";
constexpr std::string_view kDuelDeclineHero = "路过而已。";
constexpr std::string_view kDuelDeclineOpponent = "算你识相。";
constexpr std::string_view kDuelAcceptHero = "正是！";
constexpr std::string_view kDuelAcceptOpponent = "那就手底下见真章！";
constexpr std::string_view kRaidHeroLine = "是时候给宿敌一点颜色了。";
constexpr std::string_view kRaidAllyTail = "欺人太甚，我们一起去！";
constexpr std::string_view kRaidOpponentLine = "来者何人？";
constexpr std::string_view kRaidNarratorFormat = "一场{0}即将爆发。";
constexpr std::string_view kRaidNarratorText = "与{0}的争斗";
// An alternating talk: the even entries are spoken by the hero, the odd ones by the leading ally.
constexpr std::string_view kRaidDecline[5] = {"还是从长计议。", "你怕了？", "不是怕，是时机未到。", "哼。", "走吧。"};
constexpr std::string_view kDiscipleLine = "师兄弟们想与你切磋几招。";
constexpr std::string_view kPersonLine = "有何贵干？";
constexpr std::string_view kPersonLeave = "告辞";
constexpr std::string_view kPersonLearn = "请教武功";
constexpr std::string_view kPersonExam = "门派考核";
constexpr std::string_view kPersonSpar = "切磋";
constexpr std::string_view kPersonGift = "送礼";
constexpr std::string_view kPersonRecruit = "招揽";
constexpr std::string_view kPersonView = "查看";
constexpr std::string_view kExamNeedFormat = "门派贡献需达到{0}才能考核{1}";
constexpr std::string_view kExamLine = "好，就让我考考你。";
constexpr std::string_view kRecruitFullTip = "招揽的人已满12位";
constexpr std::string_view kRecruitStrongerTip = "对方武功不在你之下，不愿追随";
constexpr std::string_view kRecruitStandingHead = "声望需达到";
constexpr std::string_view kRecruitStandingTail = "才能招揽此人";
constexpr std::string_view kRecruitFavourTip = "对方与你交情尚浅";
constexpr std::string_view kRecruitedTail = "愿意追随你了";
// kRecruitFullTip spells out the same 12, so a new limit needs a new text too.
constexpr size_t kRecruitLimit = 12;
// Every home compares the hero's rank with this bound minus 1.
constexpr int kDefaultRankBound = 4;

// Looked up afresh on each use and null while there is no GameCtl, so callers test the result; the
// callbacks call it again instead of keeping the pointer across steps.
PlayerData* Player() {
  GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

TipLayout* Tips() {
  GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
}

// Without a GameCtl or a tip layout the text is dropped silently, so callers need no check of
// their own.
void Tip(const std::string& text) {
  if (TipLayout* tips = Tips()) tips->ShowTip(text);
}

}  // namespace

// The common scale of the city rewards. At city level 3 and sectTier 2, Gain(50) is 3 × 2 × 20 +
// 50 = 170; at level 0 the base alone is left.
int BtlChallengeTask::Gain(int base) const { return CityLevel() * sectTier * 20 + base; }

// The default passes the amount through unchanged. TrainRandomSkill adds and displays the returned
// value, so an override changes both together.
int BtlChallengeTask::AdjustSkillValue(Skill& /*skill*/, int amount) { return amount; }

std::string BtlChallengeTask::GrantAttributeReward() { return RaiseRandomAttribute(Gain(50)); }

// Draws one of seven counters, raises it by amount and returns the matching text. Without a hero
// unit nothing is raised, but the text is still returned.
std::string BtlChallengeTask::RaiseRandomAttribute(int amount) {
  auto hero = GetHeroUnit();
  // The upper bound is excluded: r runs from 0 to 6, which keeps it inside the seven entries of
  // kAttributeFormats.
  const int r = Utils::RandomInt(0, 7);
  if (hero) {
    // The case numbers follow the text order, not the counters' numbers: draw 0 raises 41 and draw
    // 1 raises 40, while 3, 4 and 5 raise 45, 44 and 43.
    switch (r) {
      case 0:
        hero->AddStoredInt41(amount);
        break;
      case 1:
        hero->AddStoredInt40(amount);
        break;
      case 2:
        hero->AddStoredInt42(amount);
        break;
      case 3:
        hero->AddStoredInt45(amount);
        break;
      case 4:
        hero->AddStoredInt44(amount);
        break;
      case 5:
        hero->AddStoredInt43(amount);
        break;
      default:
        hero->AddStoredInt46(amount);
        break;
    }
  }
  return Utils::FormatPlaces(kAttributeFormats[r], {Num(amount)});
}

// The caller chooses the pool by passing a positive amount for it and 0 for the other. With both
// positive, pool A wins unless it is empty. An empty result can mean a missed draw, an empty pool
// or a skill already at the level cap, and the caller can't tell which.
std::optional<std::string> BtlChallengeTask::TrainRandomSkill(int amountA, int amountB) {
  auto hero = GetHeroUnit();
  if (hero) {
    skillPoolA.insert(skillPoolA.end(), hero->zsSkills.begin(), hero->zsSkills.end());
    skillPoolB.insert(skillPoolB.end(), hero->sxfSkills.begin(), hero->sxfSkills.end());
  }
  // Draws run from 0 to 9; 0 to 5 give nothing and 6 to 9 train, so four tries in ten get as far
  // as choosing a skill.
  if (Utils::RandomInt(0, 10) <= 5) return std::nullopt;
  auto train = [this](const std::shared_ptr<Skill>& s, int amount) -> std::optional<std::string> {
    // A skill of level 6 or more gains nothing, and no other skill is drawn in its place.
    if (!s || s->GetLevel() >= 6) return std::nullopt;
    // The text reports v, the adjusted value really added, and not the amount asked for.
    const int v = AdjustSkillValue(*s, amount);
    s->AddExp(v);
    return s->GetDisplayName() + Str(kSkillGainText) + Num(v);
  };
  if (amountA > 0 && !skillPoolA.empty()) {
    return train(skillPoolA[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(skillPoolA.size())))], amountA);
  }
  if (amountB > 0 && !skillPoolB.empty()) {
    return train(skillPoolB[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(skillPoolB.size())))], amountB);
  }
  return std::nullopt;
}

// Queues a choice of decline and accept and returns at once; accept runs later, when the second
// button is picked. An empty declineLine makes a refusal silent.
void BtlChallengeTask::OfferFight(std::string_view declineSpeaker, std::string_view declineLine,
                                  OnDailogClickDlg accept) {
  auto choice = AddChoiceStep({Str(kDecline), Str(kAcceptFight)});
  auto self = Self();
  // Copied into strings because the callback outlives this call, while a string_view would not
  // keep its text alive.
  const std::string speaker(declineSpeaker);
  const std::string line(declineLine);
  // The task is held weakly: a strong pointer in a callback of the task's own step could keep the
  // task alive through itself. If the task is gone by the time of the choice, nothing happens.
  choice->onChoice = [self, speaker, line, accept](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    if (index == 1) {
      if (accept) accept();
    } else if (!line.empty()) {
      task->AddDialogueLine(speaker, line);
    }
  };
}

// Two nested choices, first the count and then the tier. The tier choice is added from the
// callback of the first, so it appears after a count was picked; leaving at either point queues no
// roll.
void BtlChallengeTask::OfferRewardRolls() {
  AddDialogueLine(speakerKey, Str(kGiftLineA));
  AddDialogueLine(speakerKey, Str(kGiftLineB));
  auto counts = AddChoiceStep(
      {Str(kGiftCountLabels[0]), Str(kGiftCountLabels[1]), Str(kGiftCountLabels[2]), Str(DialogKeys::kLeaveOption)});
  auto self = Self();
  counts->onChoice = [self](int index, const ChoiceButtons&) {
    auto task = self.lock();
    // Indices 0 to 2 are the three counts; the leave button is index 3 and ends here, which also
    // keeps the index inside kGiftCounts.
    if (!task || index < 0 || index > 2) return;
    const std::string countText(kGiftCounts[index]);
    auto tiers = task->AddChoiceStep({Str(kGiftTierA), Str(kGiftTierB), Str(DialogKeys::kLeaveOption)});
    tiers->onChoice = [self, countText](int tier, const ChoiceButtons&) {
      auto t = self.lock();
      if (!t) return;
      if (tier == 0) {
        // Set explicitly because rewardTier is a field of the task and may still hold 1 from an
        // earlier roll of the second tier.
        t->rewardTier = 0;
        t->QueueRewardRoll(true, countText);
        return;
      }
      if (tier != 1) return;
      const int threshold = t->standingNeeded + 20;
      PlayerData* player = Player();
      if (player == nullptr || player->GetBaseWithLeaderValue() >= threshold) return;
      // The price grows with the count and has no discount: 20 coins for one roll, 100 for five,
      // 200 for ten.
      const int price = Utils::ParseIntText(kGiftPrice) * Utils::ParseIntText(countText);
      TipLayout* tips = Tips();
      if (tips == nullptr) return;
      tips->ShowConfirm(
          Utils::FormatPlaces(kGiftPriceFormat, {Num(threshold), Num(price), Str(kGiftPriceTail)}),
          [self, price, countText] {
            auto paid = self.lock();
            // Payment comes before the tier is set and the roll queued, so a failed Spend leaves
            // the task as it was and grants nothing.
            if (!paid || !ResourceCosts::Spend(ResourceCosts::kCoinsKey, price)) return false;
            paid->rewardTier = 1;
            paid->QueueRewardRoll(true, countText);
            return false;
          },
          nullptr, false);
    };
  };
}

// The rewards are granted when the narrator's line runs its callback, not when it is queued. The
// count is fixed here, but rewardTier is read at that later moment.
void BtlChallengeTask::QueueRewardRoll(bool /*paid*/, const std::string& countText) {
  auto self = Self();
  const int count = Utils::ParseIntText(countText);
  AddDialogueLine(kNarrator, Str(kGiftRollLine), [self, count] {
    auto task = self.lock();
    if (!task || !task->missionTpl) return;
    // rewardTier counts from 0 and the template's tiers from 1, so the plain gifts ask for tier 1
    // and the rare ones for tier 2. The save is requested after the grant so that it can include
    // it.
    task->missionTpl->GrantTierRewards(task->rewardTier + 1, count);
    if (GameCtl* ctl = task->gameCtl.Get()) ctl->RequestSave();
  });
}

// Compares the key with the fixed actions in turn; a matching branch queues its steps and returns,
// and a key that matches none is taken as a person line. Changes made directly in a branch happen
// during this call, before the player has read the queued lines, while those inside callbacks wait
// for their step. Callbacks therefore lock the weak pointer again at each level.
void BtlChallengeTask::HandleCityAction(const std::string& action, int amount) {
  GameCtl* ctl = gameCtl.Get();
  PlayerData* player = Player();
  auto hero = GetHeroUnit();
  auto self = Self();
  const std::string cityLabel = CityLabel();
  // Passed to SectMgr with each draw of opponents or allies; 0 stands in when there is no hero
  // unit.
  const int heroScore = hero ? hero->GetCombatPower() : 0;
  SectMgr& sects = SectMgr::GetInstanceSect();

  if (action == kActFortune) {
    const float r = Utils::RandomRange(0.0f, 1.0f);
    // A higher tier lowers the bar: tier 1 needs r above about 0.33, tier 3 above 0.2, and from
    // tier 6 on practically each draw succeeds. The chance thus rises from about two thirds to 0.8
    // at tier 3.
    if (r > (static_cast<float>(sectTier) / -6.0f + 1.0f) * 0.4f) {
      const int g0 = Gain(100);
      // The gift lies between g0 and just under twice g0. At city level 3 and tier 2, g0 is 3 × 2
      // × 20 + 100 = 220, so the hero gets 220 to 439.
      const int g = Utils::RandomInt(g0, 2 * g0);
      AddDialogueLine(kNarrator, Utils::FormatPlaces(kFortuneFormat, {Num(g)}));
      AddDialogueLine(kHero, Str(kFortuneHeroLine));
      if (player != nullptr) player->AddStoredInt1Capped(g, true);
    } else {
      AddDialogueLine(kNarrator, Str(kFortuneMissLine));
    }
    return;
  }
  if (action == kActWindfall) {
    if (Utils::RandomRange(0.0f, 1.0f) > 0.5f) {
      AddDialogueLine(kNarrator, Str(kWindfallLine));
      const int g = Gain(100);
      AddDialogueLine(kHero, Utils::FormatPlaces(kWindfallFormat, {Num(g)}));
      if (player != nullptr) player->AddStoredInt2Capped(g, true);
    } else if (hero && hero->menPai == cityLabel) {
      AddDialogueLine(kNarrator, Str(kWindfallMemberLine));
      if (auto sect = GetCitySect()) sect->AddSectPoints(50);
      TaskDefs::GetTaskDefs().AddTaskProgress(WindfallTask(), 1);
    } else {
      AddDialogueLine(kNarrator, Str(kWindfallNothingLine));
    }
    return;
  }
  if (action == kActCultivation) {
    // Grows with the city alone, not with sectTier: 20 at level 0, 35 at level 3.
    const int v = CityLevel() * 5 + 20;
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kCultivationFormat, {Num(v)}));
    if (hero) hero->AddPercentStat(v);
    return;
  }
  if (action == kActStipend) {
    const int v = Gain(50);
    if (player != nullptr) player->AddStoredInt17Capped(v, true);
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kStipendFormat, {Num(v)}));
    return;
  }
  if (action == kActTimedTrial) {
    // 10 to 20 rounds, the upper bound being excluded. The number is shown in the rules, limits
    // the battle and is kept as pendingReward.
    const int rounds = Utils::RandomInt(10, 21);
    const std::vector<std::string> keys = sects.PickSectOpponentIds(cityLabel, heroScore, 3);
    // The last one drawn speaks for the group. With no one drawn, opponent is cleared, so a person
    // from an earlier action does not linger.
    opponent = keys.empty() ? nullptr : MakePersonHere(keys.back());
    AddDialogueLine(kNarrator, Str(kTrialLine));
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kTrialFormat, {Num(rounds)}));
    AddDialogueLine(OpponentSpeaker(), Str(kTrialOpponentLine));
    OfferFight(kNarrator, "", [self, rounds, keys] {
      auto task = self.lock();
      if (!task) return;
      // Type and reward are set on acceptance, just before the battle starts, because the end of
      // the battle pays by them. A refusal leaves btlType unchanged.
      task->btlType = BtlType::SB;
      task->pendingReward = rounds;
      task->StartTimedCityBattle(3, rounds, keys);
    });
    return;
  }
  if (action == kActGiftRolls) {
    // A sect without a home has no rewards: a line, the draw odds of the pool unchanged.
    if (!missionTpl) {
      AddDialogueLine(speakerKey, Str(kNoHomeLine));
      return;
    }
    OfferRewardRolls();
    return;
  }
  if (action == kActSkillTrainA || action == kActSkillTrainB || action == kActAttrTrain) {
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kTrainFormat, {Num(kTrainCost)}));
    // 0 and 1 choose the skill pool, 2 trains an attribute. The number is captured because the
    // branch's action text is a reference that may be gone when the choice is made.
    const int which = action == kActSkillTrainA ? 0 : action == kActSkillTrainB ? 1 : 2;
    OfferFight(kHero, kTrainDeclineLine, [self, which] {
      auto task = self.lock();
      if (!task) return;
      auto h = task->GetHeroUnit();
      // Checked before the cost is taken, so a hero without these skills is told so and pays
      // nothing. Attribute training skips the check.
      if (which != 2 && (!h || h->zsSkills.empty())) {
        Tip(Str(kNoSkillTip));
        return;
      }
      if (!ResourceCosts::Spend(ResourceKeys::kTimed, kTrainCost)) return;
      if (which == 2) {
        Tip(Utils::FormatPlaces(kTrainTipFormat, {task->GrantAttributeReward()}));
        return;
      }
      // The amount goes to one pool and 0 to the other, which is how TrainRandomSkill is told
      // which kind of skill to train.
      const int gain = task->Gain(50);
      const auto trained = which == 0 ? task->TrainRandomSkill(gain, 0) : task->TrainRandomSkill(0, gain);
      // The cost stays spent; a training that gave nothing says so.
      Tip(trained ? Utils::FormatPlaces(kTrainTipFormat, {*trained}) : Str(kTrainNothingTip));
    });
    return;
  }
  if (action == kActWanderer) {
    const int e = Utils::RandomInt(1, 10);
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kWandererFormat, {Num(e)}));
    // The reward is the streak times the scaled base, set before the draw because both outcomes
    // use it: the quiet one below pays it at once, the fight leaves it for the result.
    pendingReward = e * ScaleByCityLevel(20);
    const int c = Utils::RandomInt(1, 10);
    // Both numbers run from 1 to 9, so a longer streak makes a challenge likelier: a streak of 1
    // never leads to a fight, a streak of 5 does in four draws of nine, a streak of 9 in eight of
    // nine.
    if (c < e) {
      const std::vector<std::string> keys = sects.PickSectOpponentIds(cityLabel, heroScore, 1);
      opponent = keys.empty() ? nullptr : MakePersonHere(keys.front());
      AddDialogueLine(OpponentSpeaker(), Utils::FormatPlaces(kWandererChallengeFormat, {Num(e)}));
      const std::string key = keys.empty() ? std::string() : keys.front();
      OfferFight(kHero, kWandererDeclineLine, [self, e, amount, key] {
        auto task = self.lock();
        if (!task) return;
        task->AddDialogueLine(kHero, Str(kWandererAcceptLine), [self, e, amount, key] {
          auto t = self.lock();
          if (!t) return;
          t->btlType = BtlType::YX;
          // Keeps the length of the streak beside the reward, since the battle's end no longer has
          // the local e. The quiet outcome advances the wanderer task by the same e directly.
          t->progressCount = e;
          t->StartCityBattle(amount, {key});
        });
      });
      return;
    }
    TaskDefs::GetTaskDefs().AddTaskProgress(WandererTask(), e);
    AddDialogueLine(kNarrator, Utils::FormatPlaces(kWandererQuietFormat, {Num(pendingReward)}));
    if (auto sect = GetCitySect()) sect->AddSectPoints(pendingReward);
    return;
  }
  if (action == kActPointsExchange) {
    AddDialogueLine(kNarrator, Str(kExchangeLine));
    OfferFight(kHero, kExchangeDeclineLine, [self] {
      auto task = self.lock();
      if (!task) return;
      auto sect = task->GetCitySect();
      // Tested on acceptance and not when the offer is made, against the balance the sect has at
      // that moment. A city without a sect gets the same tip as one short of points.
      if (!sect || sect->points < 300) {
        Tip(Str(kExchangeShortTip));
        return;
      }
      const int b = task->ScaleByCityLevel(30);
      sect->AddSectPoints(-300);
      if (PlayerData* p = Player()) p->AddToNumberText(b);
      Tip(Utils::FormatPlaces(kExchangeFormat, {Num(b)}));
    });
    return;
  }
  if (action == kActRivalDuel || action == kActRivalRaid) {
    // A sect without a rival has no one to draw: a line, the draw odds of the pool unchanged.
    if (rivalSectKey.empty()) {
      AddDialogueLine(speakerKey, Str(kNoRivalLine));
      return;
    }
    // The amount taken from the pool line is the number of opponents asked for, a factor of the
    // reward and the size handed to the battle.
    const std::vector<std::string> enemies = sects.PickSectOpponentIds(rivalSectKey, heroScore, amount);
    if (enemies.empty()) {
      AddDialogueLine(speakerKey, Str(kNoRivalLine));
      return;
    }
    if (action == kActRivalDuel) {
      AddDialogueLine(kHero, Str(kDuelHeroLine));
      opponent = MakePersonAt(enemies.back(), rivalSectKey);
      // The division comes first and drops the remainder: amount 3 against a power of 1259 gives 3
      // × 125 = 375. Without an opponent the reward is 0.
      pendingReward = amount * ((opponent ? opponent->GetCombatPower() : 0) / 10);
      AddDialogueLine(OpponentSpeaker(), Str(kDuelOpponentLine));
      auto choice = AddChoiceStep({Str(kDecline), Str(kAcceptFight)});
      choice->onChoice = [self, amount, enemies](int index, const ChoiceButtons&) {
        auto task = self.lock();
        if (!task) return;
        const std::string speaker = task->OpponentSpeaker();
        if (index != 1) {
          task->AddDialogueLine(kHero, Str(kDuelDeclineHero));
          task->AddDialogueLine(speaker, Str(kDuelDeclineOpponent));
          return;
        }
        task->AddDialogueLine(kHero, Str(kDuelAcceptHero));
        // The battle waits for the opponent's answer to be shown; the type is set there, right
        // before the start. The enemies are captured by value so that those who fight are the ones
        // drawn for this talk.
        task->AddDialogueLine(speaker, Str(kDuelAcceptOpponent), [self, amount, enemies] {
          auto t = self.lock();
          if (!t) return;
          t->btlType = BtlType::QR;
          t->StartCityBattleFromList(amount, enemies);
        });
      };
      return;
    }
    const std::vector<std::string> allies = sects.PickSectOpponentIds(cityLabel, heroScore, amount);
    AddDialogueLine(kHero, Str(kRaidHeroLine));
    auto leader = allies.empty() ? nullptr : MakePersonHere(allies.back());
    // The leader's portrait name if there is one, else the unit's id; with no ally drawn, the
    // sect's own speaker takes the part.
    const std::string leaderSpeaker =
        leader ? (leader->avatarName.empty() ? leader->unitId : leader->avatarName) : speakerKey;
    AddDialogueLine(leaderSpeaker, rivalSectKey + Str(kRaidAllyTail));
    // Takes the enemy standing at the last ally's place, limited to the enemy list: 3 allies
    // against 5 enemies give index 2, 5 against 3 also 2. The test for no allies comes first
    // because size() - 1 would wrap around on an empty list; enemies is known to be filled here.
    const size_t at = allies.empty() ? 0 : std::min(allies.size() - 1, enemies.size() - 1);
    opponent = MakePersonAt(enemies[at], rivalSectKey);
    // Half the duel's rate per fighter: amount 3 against a power of 1259 gives 3 × 62 = 186.
    pendingReward = amount * ((opponent ? opponent->GetCombatPower() : 0) / 20);
    AddDialogueLine(OpponentSpeaker(), Str(kRaidOpponentLine));
    AddDialogueLine(
        kNarrator, Utils::FormatStyledC(kRaidNarratorFormat, {Utils::FormatPlaces(kRaidNarratorText, {rivalSectKey})}));
    auto choice = AddChoiceStep({Str(kDecline), Str(kAcceptFight)});
    choice->onChoice = [self, amount, allies, enemies, leaderSpeaker](int index, const ChoiceButtons&) {
      auto task = self.lock();
      if (!task) return;
      if (index != 1) {
        for (int i = 0; i < 5; ++i) task->AddDialogueLine(i % 2 == 0 ? kHero : leaderSpeaker, Str(kRaidDecline[i]));
        return;
      }
      task->AddDialogueLine(kHero, Str(kDuelAcceptHero));
      task->AddDialogueLine(task->OpponentSpeaker(), Str(kDuelAcceptOpponent), [self, amount, allies, enemies] {
        auto t = self.lock();
        if (!t) return;
        t->btlType = BtlType::RQ;
        t->StartCityBattleFromLists(amount, true, allies, enemies);
      });
    };
    return;
  }
  if (action == kActDiscipleDuel) {
    // The choice is added from the line's callback, so it follows the disciples' words. This bout
    // sets neither btlType nor pendingReward; its fighters come from the city's generic key, not
    // from a draw of named persons.
    AddDialogueLine(speakerKey, Str(kDiscipleLine), [self, amount, cityLabel] {
      auto task = self.lock();
      if (!task) return;
      task->OfferFight(kNarrator, "", [self, amount, cityLabel] {
        if (auto t = self.lock()) t->StartCityBattle(amount, {BtlInfo::GenericKey(cityLabel)});
      });
    });
    return;
  }
  (void)ctl;
  HandlePersonLine(action);
}

// Makes the named person the task's opponent and opens a menu of dealings with them. The callback
// works on that opponent field, apart from the sparring bout, which uses the captured key.
void BtlChallengeTask::HandlePersonLine(const std::string& line) {
  std::string key = line;
  const bool marked = line.find(kSectMarker) != std::string::npos;
  // Cut at the first marker, so "罗柏英-掌门" becomes "罗柏英", the plain key that the person is made from
  // and that is later stored in the team.
  if (marked) key = line.substr(0, line.find(kSectMarker));
  opponent = MakePersonHere(key);
  auto hero = GetHeroUnit();
  AddDialogueLine(OpponentSpeaker(), Str(kPersonLine));
  const int bound = missionTpl ? missionTpl->rankBound : kDefaultRankBound;
  // Learning and the exam need a marked line, a person of the hero's own sect and a rank below the
  // bound minus 1: with the default bound of 4, ranks 0 to 2 qualify.
  const bool sectEntries =
      marked && opponent && hero && opponent->menPai == hero->menPai && hero->GetStoredInt47() < bound - 1;
  // The two sect entries become empty texts instead of being left out, so the positions stay fixed
  // and the case numbers below hold for both forms of the menu.
  auto choice = AddChoiceStep({Str(kPersonLeave), sectEntries ? Str(kPersonLearn) : std::string(),
                               sectEntries ? Str(kPersonExam) : std::string(), Str(kPersonSpar), Str(kPersonGift),
                               Str(kPersonRecruit), Str(kPersonView)});
  auto self = Self();
  choice->onChoice = [self, key](int index, const ChoiceButtons&) {
    auto task = self.lock();
    if (!task) return;
    auto h = task->GetHeroUnit();
    PlayerData* player = Player();
    switch (index) {
      case 1:
        if (!task->missionTpl) {
          task->AddDialogueLine(task->speakerKey, Str(kNoHomeLine));
          return;
        }
        MsgCenter::GetInstance().Post(MsgCenter::Type::XW_Open, std::shared_ptr<BtlInfo>(task->missionTpl));
        return;
      case 2: {
        if (!task->missionTpl || !h) {
          task->AddDialogueLine(task->speakerKey, Str(kNoHomeLine));
          return;
        }
        const int rank = h->GetStoredInt47();
        // The demand rises faster than the rank: 1200 at rank 0, 1400 × 2 = 2800 at rank 1, 1600 ×
        // 3 = 4800 at rank 2.
        const int need = (rank * 200 + 1200) * (rank + 1);
        auto sect = task->GetCitySect();
        // Measured by lifetimePoints, unlike the standing exchange, which looks at the points
        // balance.
        if (!sect || sect->lifetimePoints < need) {
          Tip(Utils::FormatPlaces(kExamNeedFormat, {Num(need), SectMgr::GetSectRank(h->menPai, rank + 1)}));
          return;
        }
        task->AddDialogueLine(task->OpponentSpeaker(), Str(kExamLine), [self, rank] {
          auto t = self.lock();
          if (!t || !t->missionTpl) return;
          t->btlType = BtlType::Exam;
          // The first argument grows by two per rank: 3 at rank 0, 5 at rank 1, 7 at rank 2. The
          // rank is the one captured when the demand was checked.
          t->StartSoloCityBattle(rank * 2 + 3, t->missionTpl->BuildOpponentList());
          t->SkipChapterStep();
        });
        return;
      }
      case 3:
        // A plain bout against this one person; it sets no type and no reward.
        task->StartSoloCityBattle(1, {key});
        return;
      case 4:
        if (task->opponent) MsgCenter::GetInstance().Post(MsgCenter::Type::Song_Open, task->opponent);
        return;
      case 5: {
        if (player == nullptr || !h || !task->opponent) return;
        UnitData& o = *task->opponent;
        // The conditions are tested in order and the first that fails gives its tip, so the player
        // learns of one obstacle at a time. The person joins the team when none applies.
        if (player->teamIds.size() >= kRecruitLimit) {
          Tip(Str(kRecruitFullTip));
        } else if (o.GetCombatPower() >= h->GetCombatPower()) {
          Tip(Str(kRecruitStrongerTip));
        } else if (o.GetStoredInt61() >= 5 && player->GetBaseWithLeaderValue() < o.GetStoredInt61() * 18) {
          Tip(Str(kRecruitStandingHead) + Num(o.GetStoredInt61() * 18) + Str(kRecruitStandingTail));
        } else if (o.GetMeterRatio() < 0.95f) {
          Tip(Str(kRecruitFavourTip));
        } else {
          player->teamIds.push_back(key);
          Tip(PersonFactory::ShownName(key) + Str(kRecruitedTail));
        }
        return;
      }
      case 6: {
        GameCtl* ctl = task->gameCtl.Get();
        if (ctl != nullptr && task->opponent) ctl->ShowUnitView(task->opponent, false);
        return;
      }
      default:
        return;
    }
  };
}

}  // namespace game
