// What a battle NPC says and offers: its lines, the menus and their entries, lessons,
// joining and leaving the hero's sect, and bonds.

#include <algorithm>
#include <array>
#include <utility>

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "battle/BtlUnit.h"
#include "battle/NpcTaskTemplates.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/BtlNpcCallbacks.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

struct LineRow {
  std::string_view key;
  std::string_view line;
};

// 34 keys, 33 lines: the two wine keys share one.
constexpr std::string_view kWineLine = "好酒！这附近的酒肆可有好酒，你若寻得，分我一壶。";
// The size is fixed by kLineKeyCount, so a new row needs that count raised too, or the array does
// not compile. A count that is too high leaves rows with an empty key and an empty line at the
// end, which SayLine treats as nothing to say.
constexpr std::array<LineRow, BtlNpc::kLineKeyCount> kLines = {{
    {"line_wine", kWineLine},
    {"line_wine2", kWineLine},
    {"line_sword", "宝剑配英雄，可惜我手中这把早已钝了。"},
    {"line_book", "听说城里藏着一部古籍，不知真假。"},
    {"line_road", "前面的路不太平，少侠多加小心。"},
    {"line_rain", "这雨一下就是三天，买卖都耽误了。"},
    {"line_bandit", "山里的土匪又下山了，官府也不管。"},
    {"line_tea", "来碗热茶？走了这么远的路，歇歇脚吧。"},
    {"line_sect", "各派弟子近来走动频繁，怕是要出大事。"},
    {"line_rumor", "江湖上都在传，有人得了绝世秘籍。"},
    {"line_old", "老夫年轻时也闯过江湖，如今只想安度晚年。"},
    {"line_child", "大侠，你会飞檐走壁吗？教教我吧！"},
    {"line_merchant", "小本生意，童叟无欺，有需要尽管开口。"},
    {"line_guard", "城门戌时关闭，莫要误了时辰。"},
    {"line_monk", "阿弥陀佛，施主心中有杀气。"},
    {"line_taoist", "道法自然，施主何必执着于胜负。"},
    {"line_drunk", "再来……再来一坛！"},
    {"line_beggar", "行行好，赏口饭吃吧。"},
    {"line_scholar", "读书人不问江湖事，只求金榜题名。"},
    {"line_hunter", "最近林子里的野兽凶得很，少往深处去。"},
    {"line_fisher", "今天的鱼格外肥，可惜没人来买。"},
    {"line_smith", "好铁要千锤百炼，好刀也是。"},
    {"line_doctor", "伤筋动骨一百天，少侠莫要逞强。"},
    {"line_widow", "我家那口子出门三年了，至今音讯全无。"},
    {"line_lost", "我迷路了，你知道去城里怎么走吗？"},
    {"line_spy", "嘘——隔墙有耳。"},
    {"line_envoy", "我奉掌门之命出使，不便多言。"},
    {"line_duel", "听说你身手不错，改日切磋切磋？"},
    {"line_grudge", "我与那帮人有血海深仇，此仇不报非君子。"},
    {"line_luck", "今日出门见喜鹊，定有好事临门。"},
    {"line_night", "夜里别在外面走动，不太平。"},
    {"line_harvest", "今年收成不错，总算能过个好年。"},
    {"line_war", "边关又起战事，不知何时才能太平。"},
    {"line_farewell", "后会有期，少侠保重。"},
}};

// ---- Fixed texts of the talk ----
constexpr std::string_view kGreetVariant = "又见面了，近来可好？";
constexpr std::string_view kGreetStranger = "这位朋友，有何贵干？";
constexpr std::string_view kGreetJunior = "，弟子有礼了。";
constexpr std::string_view kLabelAskTask = "请求任务";
constexpr std::string_view kLabelDuel = "切磋";
constexpr std::string_view kLabelLessons = "请教武学";
constexpr std::string_view kLabelBond = "结交";
constexpr std::string_view kLabelGifts = "赠礼";
constexpr std::string_view kLabelRecruit = "招揽";
constexpr std::string_view kLabelDismiss = "逐出师门";
constexpr std::string_view kLabelUnitScreen = "查看";
constexpr std::string_view kLabelDuty = "门派事务";
constexpr std::string_view kLabelExam = "门派考核";
constexpr std::string_view kLabelExamTop = "掌门考核";
constexpr std::string_view kLabelLeave = "离开";
constexpr std::string_view kDuelCrowdedTip = "场上人多，无法切磋";
// Head and tail enclose the pronoun chosen by the person's sex; OfferLessons joins the three.
constexpr std::string_view kNothingTaughtHead = "对方觉得你没有需要向";
constexpr std::string_view kNothingTaughtTail = "请教的武学";
constexpr std::string_view kHim = "他";
constexpr std::string_view kHer = "她";
constexpr std::string_view kLessonQuestionFormat = "每次请教需要{0}{1}，是否请教？";
constexpr std::string_view kSectFullTip = "门派人数已满";
constexpr std::string_view kTooStrongTip = "对方武功高于你，不愿屈就";
constexpr std::string_view kLeaderNeedFormat = "需要统领值达到{0}";
constexpr std::string_view kFavourTip = "对方与你交情尚浅";
constexpr std::string_view kRecruitQuestionFormat = "是否邀请对方加入{0}？";
constexpr std::string_view kRecruitTipFormat = "{0}离开{1}，加入了{2}";
constexpr std::string_view kDismissRankTip = "对方身份不低于你，无权逐出";
constexpr std::string_view kDismissQuestionFormat = "确定将对方逐出{0}？";
constexpr std::string_view kDismissTipFormat = "{0}被逐出了{1}";
constexpr std::string_view kBondedTip = "你们已经是至交好友了";
constexpr std::string_view kNoBondTip = "对方与你素不相识";
constexpr std::string_view kBondHeroLine = "我们相识已久，不如结为知己？";
constexpr std::string_view kBondPicture = "bond_scene";
// The first and last lines are the person's; the middle one is shown with the bond picture.
constexpr std::string_view kBondShortLines[3] = {"正有此意。", "二人相视一笑，举杯共饮。", "从今往后，你我便是知己。"};
constexpr std::string_view kBondLastLineHead = "此后江湖路远，有";
constexpr std::string_view kBondLastLineTail = "相伴。";
// Who speaks each line is set by kByPerson in RunBondEvent, index by index, so a line added,
// removed or moved here needs the same change there.
constexpr std::string_view kBondLongLines[12] = {"你怎么又来了？",           "路过此地，想起故人。",
                                                 "故人？我们不过一面之缘。", "一面之缘，也是缘分。",
                                                 "哈哈，你这人倒是有趣。",   "罢了，坐下喝一杯吧。",
                                                 "那就恭敬不如从命。",       "这些年江湖风雨，你可曾怕过？",
                                                 "怕过，但更怕辜负了自己。", "说得好！就凭这一句，我认你这个朋友。",
                                                 "能得你为友，三生有幸。",   "从今往后，有难同当。"};
constexpr std::string_view kBondFirstLineTail = "与你结为了知己";
constexpr std::string_view kBondFavourFormat = "{0}对你的好感大增";
constexpr std::string_view kBondItem = "香囊";
constexpr std::string_view kBondAmountFormat = "获得银两{0}";
constexpr std::string_view kBondClosingTip = "知己难得，且行且珍惜";
constexpr std::string_view kBondStockFormat = "获得香囊{0}个";
constexpr std::string_view kBondFirstTip = "知己之间可以互赠礼物，增进情谊";
// A level to fill up to, not an amount to hand out: the first bond gives what the hero lacks of
// it.
constexpr int kBondStock = 60;
constexpr int kBondFavour = 5000;
constexpr std::string_view kQueryLine = "这人似乎不太对劲……";
constexpr std::string_view kQueryPicture = "npc_query";
constexpr std::string_view kAskVariantNpc = "你来得正好，我这里有件事。";
constexpr std::string_view kAskVariantHero = "愿闻其详。";
constexpr std::string_view kAskGreetTail = "，有件事想请你帮忙。";
constexpr std::string_view kAskHeroAnswer = "请讲。";
constexpr std::string_view kFallbackSect = "无门无派";

// Lesson prices are paid in one of four resources by the person's liking.
constexpr std::string_view kLessonWords[4] = {"美酒", "佳酿", "宝剑", "古籍"};

// Fills "{0}", "{1}" and so on with the arguments in order. Each argument replaces the first
// occurrence of its mark, so a mark written twice in a format is filled once; an argument whose
// mark is absent is skipped.
std::string Format(std::string_view format, std::initializer_list<std::string> args) {
  std::string text(format);
  size_t index = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

// topRank changes the exam's label and no other.
std::string_view Label(BtlNpc::Entry entry, bool topRank) {
  using E = BtlNpc::Entry;
  switch (entry) {
    case E::AskTask:
      return kLabelAskTask;
    case E::Duel:
      return kLabelDuel;
    case E::Lessons:
      return kLabelLessons;
    case E::Bond:
      return kLabelBond;
    case E::Gifts:
      return kLabelGifts;
    case E::Recruit:
      return kLabelRecruit;
    case E::Dismiss:
      return kLabelDismiss;
    case E::UnitScreen:
      return kLabelUnitScreen;
    case E::Duty:
      return kLabelDuty;
    case E::Exam:
      return topRank ? kLabelExamTop : kLabelExam;
    case E::Leave:
      return kLabelLeave;
  }
  // Reached only by a value outside the enumerators; such an entry reads as Leave.
  return kLabelLeave;
}

}  // namespace

// ---- Lines ----

std::string_view BtlNpc::LineFor(std::string_view key) {
  // The returned view points into static text, so callers may keep it. An unknown key gives an
  // empty view, which is how SayLine knows to stay silent.
  for (const LineRow& row : kLines)
    if (row.key == key) return row.line;
  return {};
}

void BtlNpc::SayLine(const std::string& key) {
  const std::string_view line = LineFor(key);
  if (!line.empty()) Say(std::string(line));
}

void BtlNpc::Greet() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (main != nullptr && main->playerData && main->playerData->flagZ) {
    Say(std::string(kGreetVariant));
  } else if (!mUnit || !hero || mUnit->GetStoredInt47() >= hero->GetStoredInt47() || !OfHeroSect()) {
    Say(std::string(kGreetStranger));
  } else {
    Say(SectMgr::GetSectRank(hero->menPai, hero->GetStoredInt47()) + std::string(kGreetJunior));
  }
}

// ---- Menus ----

std::vector<BtlNpc::Entry> BtlNpc::MenuEntries(bool head) const {
  using E = Entry;
  // A missing person counts as rank 0 and, because OfHeroSect is then false, as an outsider.
  const int rank = mUnit ? mUnit->GetStoredInt47() : 0;
  const bool own = OfHeroSect();
  // The flag forces the head menus whatever the rank, which ShowHeadMenu relies on. A duty post is
  // tested before the sect, so it gets its short menu in either case.
  if (head || rank >= kHeadRank) {
    if (IsDutyPost()) return {E::Duty, E::Leave};
    if (!own) return {E::Lessons, E::Duel, E::Gifts, E::UnitScreen, E::Leave};
    // The order matters here: ShowMenu passes the chosen index straight on to NpcSameSectMenu,
    // which reads positions, not entries. This is also the one menu that holds Exam, and ShowMenu
    // recognises it by that.
    return {E::Duty, E::Exam, E::UnitScreen, E::Leave};
  }
  // Below rank 1 there are no lessons, gifts or bonds; the sect decides only whether a task can be
  // asked for.
  if (rank < 1) {
    if (!own) return {E::Duel, E::UnitScreen, E::Leave};
    return {E::AskTask, E::Duel, E::UnitScreen, E::Leave};
  }
  // Ranks 1 to 6 from here on. Recruiting is offered to outsiders, while asking for a task and
  // dismissing are offered within the hero's own sect.
  if (!own) return {E::Lessons, E::Duel, E::Bond, E::Gifts, E::Recruit, E::UnitScreen, E::Leave};
  return {E::AskTask, E::Lessons, E::Duel, E::Gifts, E::Bond, E::Dismiss, E::UnitScreen, E::Leave};
}

void BtlNpc::ShowHeadMenu() { ShowMenu(MenuEntries(true)); }

void BtlNpc::ShowMenu(const std::vector<Entry>& entries) {
  BtlStoryTask* story = btlCtl && btlCtl->btlStoryTask ? btlCtl->btlStoryTask.get() : nullptr;
  // Without a story task there is nowhere to show a choice, so the menu is dropped silently.
  if (story == nullptr) return;
  auto hero = Hero();
  // Rank 6 exactly, one below a sect's head, turns the exam's label into the head's exam.
  const bool topRank = hero && hero->GetStoredInt47() == 6;
  std::vector<std::string> labels;
  for (Entry entry : entries) labels.emplace_back(Label(entry, topRank));
  auto choice = story->ShowChoice(labels);
  // The answer comes later, when this NPC may have been removed, so the callbacks hold a Ref and
  // test it rather than keep a bare pointer.
  engine::Ref<BtlNpc> self(this);
  const bool head = std::find(entries.begin(), entries.end(), Entry::Exam) != entries.end();
  // The entries are captured by value, because the parameter is a reference that may not outlive
  // this call. They are the same list the labels were made from, so the answered index picks the
  // entry that was shown.
  choice->onChoice = [self, entries, head](int index, const ChoiceButtons&) {
    BtlNpc* npc = self.Get();
    if (npc == nullptr || index < 0 || index >= static_cast<int>(entries.size())) return;
    // Only the exam answer takes this route; duty and the unit screen from the same menu go
    // through RunEntry like any other entry.
    if (head && entries[static_cast<size_t>(index)] == Entry::Exam) {
      // Menu G's answers are the same-sect menu's: 0 duty, 1 exam, 2 the unit screen.
      auto menu = std::make_shared<NpcSameSectMenu>();
      menu->npc = npc;
      menu->battleInfo = npc->btlInfo;
      menu->person = npc->mUnit;
      menu->portrait = npc->imgPath;
      auto hero = npc->Hero();
      menu->heroRank = hero ? hero->GetStoredInt47() : 0;
      // Lets the exam menu return to the talk: the head menu is built anew from the current state,
      // and the chapter view is brought up again.
      menu->openTalkMenu = [self] {
        if (BtlNpc* n = self.Get()) {
          n->ShowHeadMenu();
          n->ShowChapter();
        }
      };
      GameCtl* main = npc->MainCtl();
      menu->showPerson = [main](const std::shared_ptr<UnitData>& unit) {
        if (main != nullptr) main->ShowUnitView(unit, false);
      };
      menu->OnChoice(main, index);
      return;
    }
    npc->RunEntry(entries[static_cast<size_t>(index)]);
  };
}

void BtlNpc::RunEntry(Entry entry) {
  GameCtl* main = MainCtl();
  switch (entry) {
    case Entry::Duty:
      // Duty and gifts are not handled here but posted as messages, with the battle description or
      // the person as what they carry.
      MsgCenter::GetInstance().Post(MsgCenter::Type::XW_Open, btlInfo);
      break;
    case Entry::Gifts:
      MsgCenter::GetInstance().Post(MsgCenter::Type::Song_Open, mUnit);
      break;
    case Entry::UnitScreen:
      if (main != nullptr) main->ShowUnitView(mUnit, false);
      break;
    case Entry::AskTask:
      AskForTask();
      break;
    case Entry::Duel:
      StartDuel();
      break;
    case Entry::Lessons:
      OfferLessons();
      break;
    case Entry::Bond:
      RunBondEvent();
      break;
    case Entry::Recruit:
      AskRecruit();
      break;
    case Entry::Dismiss:
      AskDismiss();
      break;
    case Entry::Exam:  // answered through the same-sect menu
    case Entry::Leave:
      break;
  }
}

// ---- Tasks and duels ----

void BtlNpc::AskForTask() {
  BtlStoryTask* story = btlCtl && btlCtl->btlStoryTask ? btlCtl->btlStoryTask.get() : nullptr;
  // Tested before any draw, so asking again repeats the held task instead of rolling for another.
  if (mTask) {
    if (story != nullptr) story->ShowDialogueSequence(mTask);
    return;
  }
  TaskManager& tasks = TaskManager::GetTaskManager();
  if (tasks.UnusableTaskQuery(npcName)) {
    if (story != nullptr) story->ShowDialogue(std::string(kQueryPicture), std::string(kQueryLine));
    return;
  }
  GameCtl* main = MainCtl();
  auto hero = Hero();
  const int rank = mUnit ? mUnit->GetStoredInt47() : 0;
  if (main != nullptr && main->playerData && main->playerData->flagZ) {
    Say(std::string(kAskVariantNpc));
    HeroSays(std::string(kAskVariantHero));
  } else if (hero && rank < hero->GetStoredInt47()) {
    Say(SectMgr::GetSectRank(hero->menPai, hero->GetStoredInt47()) + std::string(kAskGreetTail));
    HeroSays(std::string(kAskHeroAnswer));
  }
  std::string key;
  int mode = 1;
  // The upper bound is exclusive, so the draw is 0 to 10. For a ranked person 8, 9 and 10 pick
  // from the tier lists; otherwise a second draw of 0 to 6 picks by the person's liking and 7 to 9
  // from the first list. For example, 7 and then 6 gives a task of the person's liking. Below rank
  // 1 the tier lists are used whatever the draw.
  const int draw = Utils::RandomInt(0, 11);
  if (draw > 7 || rank < 1) {
    key = tasks.PickRandomByTier(rank);
  } else if (Utils::RandomInt(0, 10) < 7) {
    key = tasks.PickTaskWord(mUnit ? mUnit->category : std::string());
    // The mode sizes the task: a grade of 5 or more can draw 0, 1 or 2, a lower grade or a missing
    // person 0 or 1. The other two picks keep mode 1.
    mode = Utils::RandomInt(0, mUnit && mUnit->GetStoredInt61() > 4 ? 3 : 2);
  } else {
    key = tasks.PickRandomFirstListText();
  }
  // The tier lists' ids have no template: asked for a task, the person offers one of its
  // liking instead of a task with nothing to do and no offer.
  if (!NpcTaskTemplates::HasTemplate(key)) {
    key = tasks.PickTaskWord(mUnit ? mUnit->category : std::string());
    // Drawn again because the key has changed: a replaced key may have come with the fixed mode 1.
    mode = Utils::RandomInt(0, mUnit && mUnit->GetStoredInt61() > 4 ? 3 : 2);
  }
  GiveTask(key, mode, 0);
}

void BtlNpc::StartDuel() {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = MainCtl();
  // A duel needs room on the field: two active units already refuse it, none or one lets it go on.
  if (ctl != nullptr && ctl->ActiveUnits().size() >= 2) {
    Tip(std::string(kDuelCrowdedTip));
    if (main != nullptr && main->chapterView) main->chapterView->isNcl = true;
    return;
  }
  // The name is posted while this NPC still stands, since it is read from a member. After
  // RemoveNpc the method touches only the local main, fetched at the start; any further step that
  // needs a member belongs before the removal.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Battle_Solo, npcName);
  RemoveNpc();
  if (main != nullptr && main->chapterView) main->chapterView->OnTap();
}

// ---- Lessons ----

int BtlNpc::LessonPrice(const UnitData& person, const UnitData& player) {
  const int grade = person.GetStoredInt61();
  // The base is 1500 per grade, less up to 700 per grade as the meter ratio rises to 1. Grade 4 at
  // a ratio of 0.5 costs 6000 - 1400 = 4600, and 3220 for a hero of the same sect after the 0.7
  // factor.
  int price = grade * 1500 - trunc::ToInt(person.GetMeterRatio() * static_cast<float>(grade) * 700.0f);
  if (person.menPai == player.menPai) price = trunc::ToInt(static_cast<float>(price) * 0.7f);
  return price;
}

float BtlNpc::LessonFactor(const UnitData& person) {
  // Grows by an eighth per grade from 0.2, so grade 4 gives 0.7.
  return static_cast<float>(person.GetStoredInt61()) * 0.125f + 0.2f;
}

std::string_view BtlNpc::LessonResource(const UnitData& person) {
  const std::string& school = person.category;
  auto holds = [&school](std::string_view word) { return school.find(word) != std::string::npos; };
  // The tests run in order and the first word found decides, so a text holding several of the
  // words is paid by the earliest test. A text with none of them, the empty one included, falls to
  // the fourth resource.
  if (holds(kLessonWords[0])) return Task::kRewardKey1;
  if (holds(kLessonWords[1]) || holds(kLessonWords[2])) return Task::kRewardKey2;
  if (holds(kLessonWords[3])) return Task::kRewardKey3;
  return Task::kRewardKey4;
}

void BtlNpc::BuildTeachSkills() {
  if (teachBuilt_) return;
  // Set before the checks, so the list is built at most once for this NPC. Levels that change
  // afterwards do not add or remove entries.
  teachBuilt_ = true;
  auto hero = Hero();
  if (!hero || !mUnit) return;
  auto collect = [this](const SkillList& own, const SkillList& theirs) {
    for (const auto& skill : own) {
      if (!skill) continue;
      for (const auto& known : theirs) {
        // A match needs the same name on both sides and a hero's level of 7 or less.
        if (!known || known->GetName() != skill->GetName() || skill->GetLevel() > 7) continue;
        // The mark goes on the hero's own skill object, and that object is the one listed. With
        // the hero at level 3 and the person at level 6, the hero's skill gets teach level 6.
        skill->SetTeachLevel(known->GetLevel());
        teachSkills.push_back(skill);
      }
    }
  };
  // The two kinds are compared separately, so equal names in different kinds do not match.
  collect(hero->allZsSkills, mUnit->zsSkills);
  collect(hero->allSxfSkills, mUnit->sxfSkills);
}

void BtlNpc::OfferLessons() {
  // Has to come before the test for an empty list, since it is what fills the list.
  BuildTeachSkills();
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (teachSkills.empty() || !mUnit || !hero) {
    const bool female = mUnit && mUnit->sex == 1;
    Tip(std::string(kNothingTaughtHead) + std::string(female ? kHer : kHim) + std::string(kNothingTaughtTail));
    return;
  }
  auto offer = std::make_shared<NpcLessonOffer>();
  offer->npc = this;
  for (const auto& skill : teachSkills) offer->lessonSkills.push_back({skill, skill->GetTeachLevel()});
  // Price, factor and resource are set before the question is asked, so the text quotes the same
  // price and resource the offer holds. The callback shares ownership of the offer and so keeps it
  // alive after this method returns.
  offer->price = LessonPrice(*mUnit, *hero);
  offer->expMultiplier = LessonFactor(*mUnit);
  offer->currencyKey = std::string(LessonResource(*mUnit));
  if (main == nullptr || !main->tipLayout) return;
  main->tipLayout->ShowConfirm(
      Format(kLessonQuestionFormat, {std::to_string(offer->price), offer->currencyKey}),
      [offer, main] {
        offer->Accept(main);
        return false;
      },
      nullptr, false);
}

// ---- Joining and leaving the hero's sect ----

void BtlNpc::AskRecruit() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (main == nullptr || !main->playerData || !hero || !mUnit) return;
  const PlayerData& player = *main->playerData;
  const int grade = mUnit->GetStoredInt61();
  // A listed sect counts its members through the sect manager; for any other, the player's roster
  // is the member list. RecruitNpc makes the same distinction when it adds the person.
  const size_t members = SectMgr::IsSectName(hero->menPai)
                             ? SectMgr::GetInstanceSect().GetSectMembers(hero->menPai).size()
                             : player.teamIds.size();
  // The checks form a chain, so only the first one that fails is told to the player. Seventeen
  // members still leave room for one more; eighteen are full.
  if (members > 17) {
    Tip(std::string(kSectFullTip));
  } else if (mUnit->GetCombatPower() >= hero->GetCombatPower()) {
    Tip(std::string(kTooStrongTip));
  } else if (player.GetBaseWithLeaderValue() < RecruitLeaderNeed(grade)) {
    Tip(Format(kLeaderNeedFormat, {std::to_string(RecruitLeaderNeed(grade))}));
  } else if (mUnit->GetMeterRatio() < 0.95f) {
    Tip(std::string(kFavourTip));
  } else if (main->tipLayout) {
    engine::Ref<BtlNpc> self(this);
    main->tipLayout->ShowConfirm(
        Format(kRecruitQuestionFormat, {hero->menPai}),
        [self] {
          if (BtlNpc* npc = self.Get()) npc->RecruitNpc();
          return false;
        },
        nullptr, false);
  }
}

void BtlNpc::RecruitNpc() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (!mUnit || !hero) return;
  // Copied before the move, because the tip names the sect being left and the person's own text
  // may change with the move. An empty sect is shown by the fallback name.
  const std::string oldSect = mUnit->menPai.empty() ? std::string(kFallbackSect) : mUnit->menPai;
  Tip(Format(kRecruitTipFormat, {GameGlobals::ShownName(*mUnit), oldSect, hero->menPai}));
  SectMgr::GetInstanceSect().MoveUnitToSect(*mUnit, hero->menPai);
  // A sect outside the sect list keeps its members in the player's roster.
  if (main != nullptr && main->playerData && !SectMgr::IsSectName(hero->menPai)) {
    std::vector<std::string>& roster = main->playerData->teamIds;
    // The id is added only when absent, so the roster does not list the person twice.
    if (std::find(roster.begin(), roster.end(), mUnit->unitId) == roster.end()) roster.push_back(mUnit->unitId);
  }
  RemoveNpc();
}

void BtlNpc::AskDismiss() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (!mUnit || !hero || main == nullptr) return;
  // Equal rank is not enough: a hero of rank 4 can dismiss rank 3 but not rank 4.
  if (mUnit->GetStoredInt47() >= hero->GetStoredInt47()) {
    Tip(std::string(kDismissRankTip));
    return;
  }
  if (!main->tipLayout) return;
  engine::Ref<BtlNpc> self(this);
  main->tipLayout->ShowConfirm(
      Format(kDismissQuestionFormat, {hero->menPai}),
      [self] {
        if (BtlNpc* npc = self.Get()) npc->DismissNpc();
        return false;
      },
      nullptr, false);
}

void BtlNpc::DismissNpc() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (!mUnit) return;
  Tip(Format(kDismissTipFormat, {GameGlobals::ShownName(*mUnit), hero ? hero->menPai : std::string()}));
  if (main != nullptr && main->playerData) {
    // Roster entries are the id, or the id and further parts after '|'.
    const std::string& id = mUnit->unitId;
    std::erase_if(main->playerData->teamIds, [&id](const std::string& entry) {
      // The separator is part of the prefix, so dismissing "gb02" removes "gb02" and "gb02|x" but
      // leaves "gb021" alone.
      return entry == id || entry.starts_with(id + std::string(kTextSeparator));
    });
  }
  // Three tenths of the meter are lost, with the loss cut to a whole number: 1000 becomes 700,
  // while 3 stays 3 because the loss of 0.9 is cut to 0. The result does not go below 0.
  mUnit->SetMeter(
      std::max(0, mUnit->GetStoredInt22() - trunc::ToInt(static_cast<float>(mUnit->GetStoredInt22()) * 0.3f)));
  // A listed sect keeps its members in its own list: the dismissed leaves it, back to the
  // sect she came from (or to none).
  if (hero && SectMgr::IsSectName(hero->menPai) && mUnit->menPai == hero->menPai) {
    // The origin counts as a home only if it is a listed sect other than the hero's; otherwise the
    // person would be moved back into the very sect being left.
    const bool home = SectMgr::IsSectName(mUnit->originMenPai) && mUnit->originMenPai != hero->menPai;
    SectMgr::GetInstanceSect().MoveUnitToSect(*mUnit, home ? mUnit->originMenPai : std::string(kFallbackSect));
  }
  RemoveNpc();
}

// ---- Bonds ----

void BtlNpc::RunBondEvent() {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  BtlStoryTask* story = btlCtl && btlCtl->btlStoryTask ? btlCtl->btlStoryTask.get() : nullptr;
  if (main == nullptr || !main->playerData || !mUnit || !hero) return;
  // The entry count is the state of the bond: 0 not acquainted, 1 ready to bond, 2 bonded.
  // GiveBondRewards moves it to 2, which closes this event for the person.
  const int count = main->playerData->GetEntryCount(mUnit->unitId);
  if (count == 2) {
    Tip(std::string(kBondedTip));
    return;
  }
  if (count == 0) {
    Tip(std::string(kNoBondTip));
    return;
  }
  // Without a story task the scene cannot play, and its last line carries the callback that
  // completes the bond, so nothing is started. Counts other than 0, 1 and 2 end here as well.
  if (count != 1 || story == nullptr) return;
  engine::Ref<BtlNpc> self(this);
  HeroSays(std::string(kBondHeroLine));
  // A level sum above 1 plays the short scene and ends in CompleteBond; otherwise the long first
  // scene plays and ends in CompleteFirstBond, which gives more.
  if (main->playerData->SumEntryLevels() > 1) {
    Say(std::string(kBondShortLines[0]));
    story->ShowDialogue(std::string(kBondPicture), std::string(kBondShortLines[1]));
    Say(std::string(kBondShortLines[2]));
    const std::string tail =
        std::string(kBondLastLineHead) + std::string(mUnit->sex == 1 ? kHer : kHim) + std::string(kBondLastLineTail);
    // The rewards hang on the callback of this last line, not on the end of this method, so a line
    // added to the scene has to go before it.
    story->ShowDialogue(std::string(kBondPicture), tail, [self] {
      if (BtlNpc* npc = self.Get()) npc->CompleteBond();
    });
  } else {
    // Person and player unit take turns, the person twice in the middle.
    constexpr bool kByPerson[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    // The bound, kByPerson and kBondLongLines all have to keep the same length.
    for (size_t i = 0; i < 12; ++i) {
      if (kByPerson[i]) {
        Say(std::string(kBondLongLines[i]));
      } else {
        HeroSays(std::string(kBondLongLines[i]));
      }
    }
    story->ShowDialogue(std::string(kBondPicture), GameGlobals::ShownName(*mUnit) + std::string(kBondFirstLineTail),
                        [self] {
                          if (BtlNpc* npc = self.Get()) npc->CompleteFirstBond();
                        });
  }
  ShowChapter();
}

namespace {

// Each tip waits for the one before to be closed: the tip layer keeps only one text
// waiting, so tips queued together would lose all but the first and the last.
void ShowTipsInTurn(engine::Ref<TipLayout> tip, std::shared_ptr<const std::vector<std::string>> texts, size_t at) {
  // The chain ends when the texts run out or the tip layer is gone; in the latter case the
  // remaining tips are dropped.
  TipLayout* layer = tip.Get();
  if (layer == nullptr || at >= texts->size()) return;
  // The callback shows the next text, so it holds its own share of the list and the next index.
  layer->QueueTipCallback((*texts)[at], [tip, texts, at] {
    ShowTipsInTurn(tip, texts, at + 1);
    return false;
  });
}

}  // namespace

void BtlNpc::GiveBondRewards(bool first) {
  GameCtl* main = MainCtl();
  auto hero = Hero();
  if (main == nullptr || !main->playerData || !mUnit || !hero) return;
  PlayerData& player = *main->playerData;
  // Shared, because the tips are shown one after another by callbacks that run after this method
  // has returned.
  auto tips = std::make_shared<std::vector<std::string>>();
  mUnit->AddMeter(hero->sex, kBondFavour);
  tips->push_back(Format(kBondFavourFormat, {GameGlobals::ShownName(*mUnit)}));
  std::shared_ptr<Bag> bag = main->GetHeroBag();
  if (first) {
    const auto held = bag ? bag->FindItemAnyList(kBondItem, 1) : nullptr;
    const int have = held ? held->GetStoredInt2() : 0;
    // Tops the item up to the stock: a hero holding 45 gets 15, one holding 60 or more gets 0 and
    // the bag is left alone. The tip names the amount added, not the total.
    const int added = std::max(0, kBondStock - have);
    if (bag && added > 0) bag->AddItemById(std::string(kBondItem), added);
    tips->push_back(Format(kBondStockFormat, {std::to_string(added)}));
  } else if (bag) {
    bag->AddItemWithTip(main, std::string(kBondItem), 1);
  }
  // The amount follows the level of this person's entry. The same number goes to the player and
  // into the tip.
  const int amount = PlayerData::GetEntryFinishReward(player.GetEntryLevel(mUnit->unitId));
  player.AddStoredInt1Capped(amount, true);
  tips->push_back(Format(kBondAmountFormat, {std::to_string(amount)}));
  // Marks the pair as bonded, so a later RunBondEvent stops at its tip and the rewards are not
  // given again.
  player.SetEntryCount(mUnit->unitId, 2);
  tips->push_back(std::string(kBondClosingTip));
  if (first) {
    // The counter the exam menu reads at the top ranks.
    player.flagY = true;
    tips->push_back(std::string(kBondFirstTip));
  }
  // Started last, once the list is complete; the rewards themselves are already booked and do not
  // wait for the tips.
  ShowTipsInTurn(main->tipLayout, tips, 0);
}

void BtlNpc::CompleteBond() { GiveBondRewards(false); }

void BtlNpc::CompleteFirstBond() { GiveBondRewards(true); }

}  // namespace game
