/*
 * Plays scripted plot events through a DialogBox and checks the bubbles, choice panels, taps,
 * sounds and messages that result. A test queues steps on an event, hands it to the box with
 * Start, runs a frame and then drives the box with taps or button clicks. When the queue runs dry
 * the box asks the event's TryStart whether there is more, and closes if it declines. Choice
 * answers come back through callbacks into the fixture's record. The fixture joins the box to the
 * shared message centre, so its listener has to be gone before the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "core/ActionDialogRequest.h"
#include "core/CoreKeys.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "story/BtlStoryTask.h"
#include "story/PlaceTravelTask.h"
#include "story/PlotEvent.h"

namespace game::test {
namespace {

// An event whose TryStart asks the test what to do.
class ScriptedEvent : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;
  // The counter goes up before the script is asked, so the script sees tries == 1 on the first
  // call. An event with no script declines, which lets the box close once its queue is empty.
  bool TryStart() override {
    ++tries;
    return more ? more() : false;
  }
  // Empty by default. A script that returns true should have queued a step first, since the box
  // plays on from the queue.
  std::function<bool()> more;
  int tries = 0;
};

class DialogBoxTest : public DialogFixture {
 protected:
  // The base comes first because it makes the canvas and the controller used here. The box is also
  // set as the controller's chapterView, which is how a story task made from the controller finds
  // it.
  void SetUp() override {
    DialogFixture::SetUp();
    box = DialogBox::Build(canvas);
    ctl->chapterView = box;
    event = std::make_shared<ScriptedEvent>(ctl, nullptr);
    // What the controllers' fan-out does with the pause pair.
    forward = MessageDelegate([this](MsgCenter::Type t, const std::any& p) { box->HandleMessage(t, p); });
    MsgCenter::GetInstance().AddListener(forward);
  }
  void TearDown() override {
    // The message centre is a singleton and the delegate captures this fixture, so it is taken off
    // while the box still exists. Left registered, it would be called with a dead fixture by the
    // next test that posts.
    MsgCenter::GetInstance().RemoveListener(forward);
    DialogFixture::TearDown();
  }
  // Plays whatever event points to at this moment, so a test that swaps in its own event has to do
  // so before calling this.
  void Start() {
    box->StartDialog(event);
    Step();  // the first step comes one frame later
  }
  // Fails the test if the background does not take the tap. Where the tap should be refused, tests
  // call TapPath themselves and expect false.
  void Tap() { EXPECT_TRUE(engine::Touch::TapPath("Canvas/DialogBox/imgBg")); }
  engine::Object* Content() { return box->GetContentRoot(); }
  // The label of the newest child of the box.
  engine::Text* NewestLabel() {
    // Needs at least one child, because an empty box would make the index 0 - 1. Choice panels are
    // children of the same root, so the newest child is not necessarily a bubble.
    engine::Object* last = Content()->Child(Content()->ChildCount() - 1);
    return last->GetComponentInChildren<engine::Text>(true);
  }
  std::string NewestText() { return NewestLabel()->text; }
  // Queues a choice whose answers are recorded. The recorded index is the position in options with
  // blanks counted, not the position of the button on the panel.
  std::shared_ptr<ChoiceDialogRequest> Choice(const std::vector<std::string>& options) {
    auto choice = event->AddChoiceStep(options);
    choice->onChoice = [this](int index, const ChoiceButtons& buttons) {
      chosen.push_back(index);
      lastButtons = buttons;
    };
    return choice;
  }
  // Counts the buttons on the panel, where blank options have no place: for {"甲", "", "乙", "丙"}
  // button 1 is option 2. Needs a choice to be showing.
  engine::Button* PanelButton(size_t i) { return box->choicePanel->Child(i)->GetComponent<engine::Button>(); }

  DialogBox* box = nullptr;
  std::shared_ptr<ScriptedEvent> event;
  MessageDelegate forward;
  // Grows with each answer over the whole test, while lastButtons holds just the latest set.
  std::vector<int> chosen;
  ChoiceButtons lastButtons;
};

TEST_F(DialogBoxTest, LinesPlayOnePerTapAndTheBoxClosesWhenTheEventDeclines) {
  int clicked = 0;
  // The callback queues its line while "第二句" is already waiting, so the new line goes behind it
  // and plays third.
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "第一句", [&] {
    ++clicked;
    event->AddDialogueLine(std::string(DialogKeys::kSideHero), "第三句");
  });
  event->AddDialogueLine("侠客", "第二句");
  Start();
  ASSERT_TRUE(box->IsShowing());
  EXPECT_EQ(Content()->ChildCount(), 1u);
  EXPECT_EQ(NewestText(), "第一句");
  // Showing a line does not run its callback; the tap that leaves the line does.
  EXPECT_EQ(clicked, 0);

  Tap();  // the click callback runs, then the next line shows in the same tap
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(Content()->ChildCount(), 2u);
  EXPECT_EQ(NewestText(), "第二句");
  Tap();
  EXPECT_EQ(NewestText(), "第三句");
  EXPECT_EQ(SoundCount(std::string(DialogKeys::kPageSound)), 3);

  Tap();
  // Three lines and three taps, yet one question: the event is asked when the queue is empty, not
  // after each line.
  EXPECT_EQ(event->tries, 1);
  EXPECT_FALSE(box->IsShowing());
  // Six true messages over the three lines, then a single false as the box closes.
  EXPECT_EQ(Interceptions(), (std::vector<bool>{true, true, true, true, true, true, false}));
}

TEST_F(DialogBoxTest, EventThatQueuesMoreKeepsTheDialogueGoing) {
  event->more = [this] {
    // The first question comes with tries == 1 and queues a line; the second comes with 2 and
    // declines, which closes the box.
    if (event->tries > 1) return false;
    event->AddDialogueLine(std::string(DialogKeys::kNarrator), "续篇");
    return true;
  };
  Start();  // the queue is empty at once: the event is asked and its line shows
  EXPECT_EQ(NewestText(), "续篇");
  Tap();
  EXPECT_FALSE(box->IsShowing());
  EXPECT_EQ(event->tries, 2);
}

TEST_F(DialogBoxTest, ThreeFilledOptionsUseTheButtonRowAndAnswerTheOptionIndex) {
  Choice({"甲", "", "乙", "丙"});
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "之后");
  Start();
  ASSERT_TRUE(box->choicePanel);
  // The panel is picked by the filled options, three here, and not by the four entries of the
  // list.
  EXPECT_EQ(box->choicePanel->Name(), DialogTemplates::kChoicePanel3);
  EXPECT_FALSE(box->readyForNext);
  // The choice holds the box's taps until it is chosen.
  EXPECT_FALSE(engine::Touch::TapPath("Canvas/DialogBox/imgBg"));
  EXPECT_EQ(Content()->ChildCount(), 1u);

  EXPECT_EQ(PanelButton(1)->Label()->text, "乙");
  EXPECT_TRUE(PanelButton(1)->Click());
  // Button 1 answers 2, because the blank at index 1 still counts in the option numbering.
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  // The button row reports just its three buttons, without a gap for the blank option. The list
  // panel below keeps the gap.
  EXPECT_EQ(lastButtons.size(), 3u);
  EXPECT_FALSE(box->choicePanel);
  EXPECT_EQ(NewestText(), "之后");  // the choice was taken off and the box went on
  EXPECT_EQ(event->StepCount(), 0u);
}

TEST_F(DialogBoxTest, OtherCountsUseTheListWithAnEntryPerOption) {
  Choice({"一", "二", "", "三", "四"});
  Start();
  ASSERT_TRUE(box->choicePanel);
  EXPECT_EQ(box->choicePanel->Name(), DialogTemplates::kChoiceList);
  // Five options with one blank leave four entries. They stand for options 0, 1, 3 and 4, so child
  // 2 answers 3.
  EXPECT_EQ(box->choicePanel->ChildCount(), 4u);
  box->choicePanel->Child(2)->GetComponent<engine::Button>()->Click();  // "三"
  EXPECT_EQ(chosen, (std::vector<int>{3}));
  // Here the buttons line up with the options: five slots, with the blank option's slot empty. A
  // callback has to test a slot before using it.
  ASSERT_EQ(lastButtons.size(), 5u);
  EXPECT_FALSE(lastButtons[2]);
  EXPECT_EQ(lastButtons[3]->Label()->text, "三");
}

// The box woken while a choice waits (a lost battle's end does so) shows the choice again:
// one panel, not a second beside the first.
TEST_F(DialogBoxTest, AChoiceShownAgainReplacesItsPanel) {
  Choice({"一", "二", "三", "四"});
  Start();
  // The waiting choice has set this to false. Without forcing it back, the direct OnTap below
  // would not stand for a box that was woken up.
  box->readyForNext = true;
  box->OnTap();  // as plot code takes a step: the shown choice holds the player's taps
  ASSERT_TRUE(box->choicePanel);
  engine::Engine::Get().Step(1.0 / 60);  // the replaced panel goes at the frame's end
  int panels = 0;
  // Counts by name over all children, so a leftover first panel would be found even though
  // choicePanel already points to the new one.
  for (engine::Object* child : Content()->Children()) panels += child->Name() == DialogTemplates::kChoiceList ? 1 : 0;
  EXPECT_EQ(panels, 1);
}

// Two ways a click can answer without closing the choice: a tag on the option, which works on that
// option's click, and isNcl, which is used up by one click.
TEST_F(DialogBoxTest, StayTagAndIsNclKeepTheChoice) {
  Choice({"#留_看看", "走"});
  Start();
  engine::Object* panel = box->choicePanel.Get();
  engine::Button* stay = panel->Child(0)->GetComponent<engine::Button>();
  // The tag is cut from the label: "#留_看看" shows as "看看".
  EXPECT_EQ(stay->Label()->text, "看看");
  stay->Click();
  EXPECT_EQ(chosen, (std::vector<int>{0}));
  // Comparing the pointers shows that the same panel stayed, rather than an equal one being built
  // again.
  EXPECT_EQ(box->choicePanel.Get(), panel);

  box->isNcl = true;
  engine::Button* go = panel->Child(1)->GetComponent<engine::Button>();
  go->Click();
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
  // The click answered, kept the panel and cleared the flag, so the next click on the same button
  // closes the choice as usual.
  EXPECT_FALSE(box->isNcl);
  EXPECT_EQ(box->choicePanel.Get(), panel);
  go->Click();
  EXPECT_FALSE(box->choicePanel);
  EXPECT_FALSE(box->IsShowing());  // nothing left to play
}

TEST_F(DialogBoxTest, TaggedOptionsAreColouredAndALineBreakShrinksTheLabel) {
  // Five filled options, so the list panel is used and child positions equal option indexes.
  Choice({"#红_杀", "#蓝_问", "逃\n跑", "等", "#红_斩_首"});
  Start();
  engine::Object* panel = box->choicePanel.Get();
  auto label = [&](size_t i) { return panel->Child(i)->GetComponent<engine::Button>()->Label(); };
  EXPECT_EQ(label(0)->text, "杀");
  EXPECT_EQ(label(0)->color, Utils::RgbColor(255, 0, 0, 1));
  EXPECT_EQ(label(1)->color, Utils::RgbColor(37, 102, 118, 1));
  EXPECT_TRUE(label(2)->bestFit);
  EXPECT_EQ(label(2)->fontSize, 28);
  EXPECT_EQ(label(3)->color, engine::Color::White());
  EXPECT_EQ(label(4)->text, "斩");  // the second part of the split, not the rest
}

TEST_F(DialogBoxTest, ChoiceWithoutCallbackDoesNotAdvance) {
  // Added directly because the Choice helper would set a callback.
  event->AddChoiceStep({"一", "二"});
  Start();
  // Drops the sounds made while the choice opened, so the count below is the click's own.
  sounds.clear();
  box->choicePanel->Child(0)->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(box->choicePanel);
  EXPECT_EQ(SoundCount(std::string(CoreKeys::kClickSound)), 1);
  // Does what an answered choice would have done: takes the step off the queue and lets the box go
  // on.
  box->ClearChoiceStep();
  EXPECT_TRUE(box->readyForNext);
  EXPECT_EQ(event->StepCount(), 0u);
}

TEST_F(DialogBoxTest, TheEleventhQueuedBubbleTrimsTheBoxToTen) {
  for (int i = 1; i <= 11; ++i) event->AddDialogueLine(std::string(DialogKeys::kNarrator), "第" + std::to_string(i));
  Start();
  // Start showed the first line, so nine taps bring the box to ten bubbles with nothing trimmed
  // yet.
  for (int i = 2; i <= 10; ++i) Tap();
  EXPECT_EQ(Content()->ChildCount(), 10u);
  // Kept for comparing addresses only. The next tap trims this bubble, so it must not be read
  // afterwards.
  engine::Object* first = Content()->Child(0);
  Tap();
  EXPECT_EQ(Content()->ChildCount(), 10u);
  EXPECT_NE(Content()->Child(0), first);
  EXPECT_EQ(Content()->Child(0)->GetComponentInChildren<engine::Text>(true)->text, "第2");
  // A line shown directly is not trimmed.
  box->ShowLine(std::make_shared<ConfirmDialogRequest>(std::string(DialogKeys::kNarrator), "旁支"));
  EXPECT_EQ(Content()->ChildCount(), 11u);
}

// Long lines move to the upper left, from 18 characters for the narrator and from 16 for the other
// side or a named speaker. The centre marker keeps a narrator's line centred, and the hero's side
// keeps its template alignment.
TEST_F(DialogBoxTest, AlignmentFollowsSpeakerAndLength) {
  struct Row {
    std::string speaker;
    // The length in characters of the finished text. Filling starts from the marker where there is
    // one, so the marker counts towards it.
    int length;
    bool centreMarker;
    engine::TextAnchor expected;
  };
  const std::string narrator(DialogKeys::kNarrator), hero(DialogKeys::kSideHero), other(DialogKeys::kSideOther);
  const Row rows[] = {
      {narrator, 17, false, engine::TextAnchor::MiddleCenter},  // the template's
      {narrator, 18, false, engine::TextAnchor::UpperLeft},    {narrator, 40, true, engine::TextAnchor::MiddleCenter},
      {hero, 30, false, engine::TextAnchor::MiddleLeft},  // the template's, at any length
      {other, 15, false, engine::TextAnchor::MiddleLeft},      {other, 16, false, engine::TextAnchor::UpperLeft},
      {"侠客", 16, false, engine::TextAnchor::UpperLeft},
  };
  // ShowLine is called without StartDialog here, so the test has to show the box itself.
  box->GetObject()->SetActive(true);
  for (const Row& r : rows) {
    std::string text = r.centreMarker ? std::string(DialogKeys::kCentreMarker) : std::string();
    while (Utils::CharCount(text) < r.length) text += "字";
    box->ShowLine(std::make_shared<ConfirmDialogRequest>(r.speaker, text));
    EXPECT_EQ(NewestLabel()->alignment, r.expected) << r.speaker << " " << r.length;
  }
}

TEST_F(DialogBoxTest, BubblesByKindWithPortraitAndHighlight) {
  // Portraits are looked up by speaker name under this path, so the sprites are registered before
  // any line is shown.
  engine::Resources::RegisterSprite("images/icons/侠客");
  engine::Resources::RegisterSprite("images/icons/" + std::string(DialogKeys::kSideOther));
  box->GetObject()->SetActive(true);
  auto line = std::make_shared<ConfirmDialogRequest>("侠客", "你好");
  line->highlight = true;
  box->ShowLine(line);
  engine::Object* bubble = Content()->Child(0);
  EXPECT_EQ(bubble->Name(), DialogTemplates::kBubbleCharacter);
  EXPECT_EQ(bubble->Find(DialogTemplates::kPortraitName)->GetComponent<engine::Image>()->sprite, "images/icons/侠客");
  EXPECT_EQ(NewestLabel()->color, Utils::RgbColor(0, 237, 255, 1));

  box->ShowLine(std::make_shared<ConfirmDialogRequest>(std::string(DialogKeys::kSideOther), "来者何人"));
  EXPECT_EQ(Content()->Child(1)->Name(), DialogTemplates::kBubbleSide);
  EXPECT_EQ(Content()->Child(1)->Find(DialogTemplates::kPortraitName)->GetComponent<engine::Image>()->sprite,
            "images/icons/" + std::string(DialogKeys::kSideOther));
  box->ShowLine(std::make_shared<ConfirmDialogRequest>(std::string(DialogKeys::kNarrator), "风起"));
  EXPECT_EQ(Content()->Child(2)->Find(DialogTemplates::kPortraitName), nullptr);
}

TEST_F(DialogBoxTest, BubblesWaitWhileAScreenIsOpen) {
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "一");
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "二");
  Start();
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(Content()->Child(0)->LocalScale().x, 1.0f);

  // Reaches the box through the fixture's forwarding listener. From here new bubbles are built but
  // stay at scale 0.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Pause);
  Tap();  // steps are still taken while paused
  engine::Object* waiting = Content()->Child(1);
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(waiting->LocalScale().x, 0.0f);

  MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Continue);
  // Shortly after the pause ends the bubble is part way from 0 to 1, so it grows from the start
  // instead of jumping to full size. At 0.4 seconds in all it has finished.
  engine::Engine::Get().RunFor(0.1);
  EXPECT_GT(waiting->LocalScale().x, 0.0f);
  EXPECT_LT(waiting->LocalScale().x, 1.0f);
  engine::Engine::Get().RunFor(0.3);
  EXPECT_EQ(waiting->LocalScale().x, 1.0f);
}

TEST_F(DialogBoxTest, ActionStepsShowNothingAndAreDropped) {
  bool ran = false;
  event->InsertStep(std::make_shared<ActionDialogRequest>("act", [&] { ran = true; }));
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "后");
  Start();
  EXPECT_EQ(Content()->ChildCount(), 0u);
  // Taking the step leaves the action unrun at this point; the box just adds no bubble for it.
  EXPECT_FALSE(ran);
  Tap();
  EXPECT_EQ(NewestText(), "后");
}

TEST_F(DialogBoxTest, MessagesReachTheEventAndTheChoiceLeavesNoInterception) {
  struct Listening : ScriptedEvent {
    using ScriptedEvent::ScriptedEvent;
    void OnGameMessage(MsgCenter::Type t, const std::any&) override { seen.push_back(t); }
    std::vector<MsgCenter::Type> seen;
  };
  auto listening = std::make_shared<Listening>(ctl, nullptr);
  // The box plays it through event, while listening keeps the real type so that seen can be read.
  event = listening;
  auto leave = event->AddChoiceStep({std::string(DialogKeys::kLeaveOption), "留下"});
  // The leave option among the answers turns interception off for the whole choice, so opening it
  // posts a single false.
  EXPECT_FALSE(leave->intercepts);
  Start();
  EXPECT_EQ(Interceptions(), std::vector<bool>{false});
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_Gold);
  ASSERT_FALSE(listening->seen.empty());
  EXPECT_EQ(listening->seen.back(), MsgCenter::Type::Status_Gold);
}

TEST_F(DialogBoxTest, StoryTaskIsAttachedQuietlyAndPlaysWhenOpened) {
  event->AddDialogueLine(std::string(DialogKeys::kNarrator), "旧");
  Start();
  auto task = std::make_shared<BtlStoryTask>();
  task->chapterView = box;
  task->AddDialogueLine(std::string(DialogKeys::kNarrator), "战前");
  box->AttachStoryTask(task);
  EXPECT_EQ(box->PlayedEvent(), task);
  // Attaching clears the old event's bubble but takes no step from the task, so its one line still
  // waits in the queue.
  EXPECT_EQ(Content()->ChildCount(), 0u);
  EXPECT_EQ(task->StepCount(), 1u);
  // Hidden first, so that OpenDialog has to bring the box back by itself.
  box->GetObject()->SetActive(false);
  box->OpenDialog();
  Step();
  EXPECT_TRUE(box->IsShowing());
  EXPECT_EQ(NewestText(), "战前");
}

// The battle's story task plays in the box; closing the chapter view ends the shown choice
// and goes on with the queue, and the box hides when the task has nothing more.
TEST_F(DialogBoxTest, TheStoryTaskPlaysAndClosingGoesOnWithItsQueue) {
  auto story = BtlStoryTask::Create(ctl);
  story->ShowChoice({"战", "和"});
  story->ShowDialogueLine(std::string(DialogKeys::kNarrator), "战后一句", true);
  story->ShowInChapterView();
  Step();
  EXPECT_EQ(box->PlayedEvent(), story);
  ASSERT_TRUE(box->choicePanel);
  // Ends the choice without an answer and shows the next line in the same call, with no frame in
  // between.
  story->CloseChapterView();
  EXPECT_FALSE(box->choicePanel);
  EXPECT_EQ(NewestText(), "战后一句");
  EXPECT_EQ(story->StepCount(), 0u);
  Tap();
  EXPECT_FALSE(box->IsShowing());
}

TEST_F(DialogBoxTest, BattleEndFinishesTheWrappedEventAndGoesOn) {
  auto travel = std::make_shared<PlaceTravelTask>(ctl, nullptr);
  auto inner = std::make_shared<ScriptedEvent>(ctl, travel);  // shares the travel task's queue
  // The box plays the outer task, while the battle mark sits on the wrapped event. Finishing has
  // to look through the wrapper to clear it.
  travel->wrapped = inner;
  inner->battleMark = PlotEvent::BtlTypeTY::CX;
  inner->AddChoiceStep({"战", "逃"})->onChoice = [](int, const ChoiceButtons&) {};
  box->StartDialog(travel);
  Step();
  ASSERT_TRUE(box->choicePanel);  // the choice that started the battle
  // False stands for a lost battle: the waiting choice is dropped and the lost line is shown in
  // its place.
  box->FinishCurrentEvent(false);
  EXPECT_EQ(inner->battleMark, PlotEvent::BtlTypeTY::None);
  EXPECT_FALSE(box->choicePanel);
  EXPECT_EQ(NewestText(), PlotEvent::kLostLine);
  EXPECT_EQ(travel->StepCount(), 0u);
}

// Repair: an event that answers true without queueing anything used to be asked forever.
TEST_F(DialogBoxTest, EventThatClaimsMoreButQueuesNothingEndsTheDialogue) {
  event->more = [] { return true; };
  Start();
  EXPECT_EQ(event->tries, 1);
  EXPECT_FALSE(box->IsShowing());
  // No line was shown, so the only interception message is the closing one.
  EXPECT_EQ(Interceptions(), std::vector<bool>{false});
}

TEST_F(DialogBoxTest, RandomCityChoicesRunTheirActionWithTheAmount) {
  struct CityEvent : PlotEvent {
    using PlotEvent::PlotEvent;
    // Joins action and amount so one string checks both: "采药×7" arrives as 采药 and 7, and a line
    // without an amount as 1.
    void HandleCityAction(const std::string& action, int amount) override {
      actions.push_back(action + std::to_string(amount));
    }
    std::vector<std::string> actions;
  };
  auto city = std::make_shared<CityEvent>(ctl, nullptr);
  city->linePools = {{"采药×7", "采药×7", "伐木", "#蓝_路人"}};
  box->StartDialog(city);
  Step();  // the base queues its random choice and declines: the box closes
  EXPECT_FALSE(box->IsShowing());
  // The base event declined although it had queued the choice, so the step survives the closing
  // and plays when the box is opened again.
  ASSERT_EQ(city->StepCount(), 1u);
  box->OpenDialog();
  Step();
  ASSERT_TRUE(box->choicePanel);
  // Three different lines: a repeated line weighs the draw, it is never offered twice.
  std::vector<std::string> labels;
  for (size_t i = 0; i < 3; ++i) labels.push_back(PanelButton(i)->Label()->text);
  // The draw comes in random order, so the labels are sorted before comparing.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"伐木", "路人", "采药×7"}));
  for (size_t i = 0; i < 3; ++i) {
    if (PanelButton(i)->Label()->text != "采药×7") continue;
    PanelButton(i)->Click();
    // The click takes the panel away, so reading another button after it would go through an empty
    // choicePanel.
    break;
  }
  EXPECT_EQ(city->actions, std::vector<std::string>{"采药7"});
  EXPECT_EQ(city->StepCount(), 1u);  // asked again when the queue ran dry

  // Drops the choice drawn again from the old pool; otherwise that one would be shown before the
  // new one.
  city->PopStep();
  city->linePools = {{"打猎"}};
  city->ShowRandomChoices();
  box->OpenDialog();
  Step();
  PanelButton(0)->Click();
  EXPECT_EQ(city->actions, (std::vector<std::string>{"采药7", "打猎1"}));
}

// A line with a caption shows the caption; its answer reads the line (the key it stands for).
TEST_F(DialogBoxTest, ARandomChoiceShowsItsCaptionAndAnswersByTheLine) {
  struct CityEvent : PlotEvent {
    using PlotEvent::PlotEvent;
    void HandleCityAction(const std::string& action, int amount) override {
      actions.push_back(action + std::to_string(amount));
    }
    // Changes what the button shows, not what it answers. The caption can carry a colour tag of
    // its own, which is cut like any other.
    std::string ChoiceCaption(const std::string& line) const override { return line == "#蓝_k1" ? "#蓝_甲" : line; }
    std::vector<std::string> actions;
  };
  auto city = std::make_shared<CityEvent>(ctl, nullptr);
  city->linePools = {{"#蓝_k1"}};
  city->ShowRandomChoices();
  box->StartDialog(city);
  Step();
  ASSERT_TRUE(box->choicePanel);
  EXPECT_EQ(PanelButton(0)->Label()->text, "甲");
  PanelButton(0)->Click();
  // The action "k1" followed by the default amount 1. The colour tag is gone from the answer as
  // well.
  EXPECT_EQ(city->actions, std::vector<std::string>{"k11"});
}

}  // namespace
}  // namespace game::test
