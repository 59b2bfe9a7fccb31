/*
 * Follows a task offer card from the choice line and task it is built from to the click that
 * accepts, refuses, explains or declines it. Most tests hand the offer straight to the box with
 * ShowTaskDialog; two go through BtlStoryTask, which finds the box by ctl->chapterView. A click
 * changes the held tasks and the tip at once, while growing, shrinking and closing need engine
 * time, so the tests run the engine before they check those.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "story/BtlStoryTask.h"
#include "story/ScriptChoiceLine.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game::test {
namespace {

const std::string kAccept(DialogKeys::kAcceptOption);
const std::string kDetails(DialogKeys::kDetailsOption);
const std::string kDecline(DialogKeys::kDeclineOption);

// Id and kind are separate parameters because an offer is refused on a match of either one with a
// held task.
std::shared_ptr<Task> MakeTask(const std::string& id, const std::string& kind) {
  auto task = std::make_shared<Task>();
  task->id = id;
  task->isDefinition = false;
  task->kind = kind;
  task->desc = "护送商队";
  task->rewardTexts = {"银两100", "声望5"};
  return task;
}

class CardFixture : public DialogFixture {
 protected:
  // The base set-up runs first because it provides ctl. The task manager comes from a static
  // getter and keeps the pointer it is given, so TearDown clears it before the base fixture is
  // taken down.
  void SetUp() override {
    DialogFixture::SetUp();
    TaskManager::GetTaskManager().SetGameCtl(ctl);
    line = std::make_shared<ScriptChoiceLine>();
    line->titleText = "委托";
    line->text = "商队求助";
    line->level = 12;
    line->options = {kAccept, kDetails, kDecline};
  }
  void TearDown() override {
    TaskManager::GetTaskManager().SetGameCtl(nullptr);
    DialogFixture::TearDown();
  }
  // A card has two button groups and shows one of them: three options use the fixed group, and the
  // four in the tagged-options test use the list group. The index counts within the visible group,
  // in option order.
  engine::Button* CardButton(engine::Object* card, size_t i) {
    engine::Object* three = card->Find(DialogTemplates::kGroup3Name);
    engine::Object* group = three->ActiveSelf() ? three : card->Find(DialogTemplates::kGroupListName);
    return group->Child(i)->GetComponent<engine::Button>();
  }
  std::string Label(engine::Object* card, const std::string& path) {
    return card->Find(path)->GetComponent<engine::Text>()->text;
  }
  // Returns the player's own list by reference, so assigning to it replaces the tasks that the
  // accept rules look at.
  std::vector<std::shared_ptr<Task>>& Held() { return ctl->playerData->tasks; }

  std::shared_ptr<ScriptChoiceLine> line;
};

// Adds the box, a battle and the task's giver. The giver is both in btl->npcs and set on the task,
// which lets an accept find him and take him out of the battle.
class TaskCardTest : public CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    box = DialogBox::Build(canvas);
    box->GetObject()->SetActive(true);
    btl = canvas->CreateChild("BtlCtl")->AddComponent<BtlCtl>();
    npc = canvas->CreateChild("npc")->AddComponent<BtlNpc>();
    npc->btlCtl = btl;
    btl->npcs.push_back(npc);
    task = MakeTask("escort", "护送");
    task->SetNpc(npc);
    Step();
  }
  engine::Object* ShowCard() {
    engine::Object* card = box->ShowTaskDialog(BtlStoryTask::CardOffer(*line, task));
    engine::Engine::Get().RunFor(0.6);  // grown in
    return card;
  }
  DialogBox* box = nullptr;
  BtlCtl* btl = nullptr;
  BtlNpc* npc = nullptr;
  std::shared_ptr<Task> task;
};

TEST_F(TaskCardTest, CardShowsTheOfferAndGrowsIn) {
  engine::Object* card = box->ShowTaskDialog(BtlStoryTask::CardOffer(*line, task));
  EXPECT_EQ(card->Parent(), box->GetContentRoot());
  // The card starts at scale 0 and is full size within 0.6 seconds, so a scale check straight
  // after showing it would see the start of the growth.
  EXPECT_EQ(card->LocalScale().x, 0.0f);
  engine::Engine::Get().RunFor(0.6);
  EXPECT_EQ(card->LocalScale().x, 1.0f);
  // The header shows the line's text, not its titleText.
  EXPECT_EQ(Label(card, "header/textTitle"), "商队求助");
  EXPECT_EQ(Label(card, "textLevel"),
            std::string(DialogKeys::kLevelPrefix) + "12" + std::string(DialogKeys::kLevelSuffix));
  EXPECT_EQ(CardButton(card, 0)->Label()->text, kAccept);
}

// The story task's card is shown in the box, which takes the task without playing it: the
// card stays while frames pass, and the box does not close on the task's empty queue.
TEST_F(TaskCardTest, TheStoryTasksCardStaysShown) {
  ctl->chapterView = box;
  // The box starts hidden here, so it is the story task's choice line that has to show it.
  box->GetObject()->SetActive(false);
  auto story = BtlStoryTask::Create(ctl);
  story->AddTaskChoiceLine(NanduType::Task, task);
  EXPECT_EQ(box->PlayedEvent(), story);
  engine::Engine::Get().RunFor(0.6);
  EXPECT_TRUE(box->IsShowing());
  ASSERT_EQ(box->GetContentRoot()->ChildCount(), 1u);
  EXPECT_EQ(story->GetChoiceLines().size(), 1u);
}

// The card the story task asks for carries the task manager's accept.
TEST_F(TaskCardTest, TheStoryTasksCardAcceptsThroughTheTaskManager) {
  // The story task finds its box through this field, so it is set before the choice line is added.
  ctl->chapterView = box;
  auto story = BtlStoryTask::Create(ctl);
  story->AddTaskChoiceLine(NanduType::Task, task);
  engine::Engine::Get().RunFor(0.6);
  ASSERT_EQ(box->GetContentRoot()->ChildCount(), 1u);
  CardButton(box->GetContentRoot()->Child(0), 0)->Click();
  ASSERT_EQ(Held().size(), 1u);
  EXPECT_EQ(Held()[0], task);
  EXPECT_EQ(tip->ContentText(), std::string(DialogKeys::kAcceptedPrefix) + "escort");
}

TEST_F(TaskCardTest, AcceptRemovesTheGiverTakesTheTaskAndClosesTheBox) {
  engine::Object* card = ShowCard();
  // The reference turns false once the giver is destroyed, which the raw npc pointer cannot tell;
  // after the click that pointer must not be used.
  engine::Ref<BtlNpc> npcRef = npc;
  // Drops the messages of the set-up, so the one Task_Get counted below comes from the accept.
  posts.clear();
  CardButton(card, 0)->Click();
  EXPECT_TRUE(btl->npcs.empty());
  ASSERT_EQ(Held().size(), 1u);
  EXPECT_EQ(Held()[0], task);
  EXPECT_EQ(Count(MsgCenter::Type::Task_Get), 1);
  EXPECT_EQ(tip->ContentText(), std::string(DialogKeys::kAcceptedPrefix) + "escort");
  // The accept takes effect while the box is still showing; the card and the box go away during
  // the 0.4 seconds that follow.
  EXPECT_TRUE(box->IsShowing());
  engine::Engine::Get().RunFor(0.4);
  EXPECT_FALSE(npcRef);  // the giver was destroyed with its object
  EXPECT_EQ(box->GetContentRoot()->ChildCount(), 0u);
  EXPECT_FALSE(box->IsShowing());
}

TEST_F(TaskCardTest, RefusalsLeaveTheCardOpen) {
  // Each row breaks one rule alone. The five held tasks share neither id nor kind with the offer,
  // so only their number refuses it; the second row matches the id "escort" with another kind, the
  // third the kind with another id.
  struct Row {
    std::vector<std::shared_ptr<Task>> held;
    std::string_view tipText;
  };
  const Row rows[] = {
      {{MakeTask("a", "1"), MakeTask("b", "2"), MakeTask("c", "3"), MakeTask("d", "4"), MakeTask("e", "5")},
       DialogKeys::kTooManyTasksTip},
      {{MakeTask("escort", "其他")}, DialogKeys::kSameTaskTip},
      {{MakeTask("other", "护送")}, DialogKeys::kSameKindTip},
  };
  // One card serves all three rows, so a refusal that closed it or removed the giver would also
  // fail the rows after it.
  engine::Object* card = ShowCard();
  for (const Row& r : rows) {
    Held() = r.held;
    tip->Close(true);
    CardButton(card, 0)->Click();
    EXPECT_EQ(tip->ContentText(), r.tipText);
    EXPECT_EQ(Held().size(), r.held.size());
    engine::Engine::Get().RunFor(0.4);
    EXPECT_EQ(card->LocalScale().x, 1.0f);
    EXPECT_EQ(btl->npcs.size(), 1u);
  }
}

TEST_F(TaskCardTest, DetailsTipsAndDeclineShrinksTheCardAway) {
  engine::Object* card = ShowCard();
  CardButton(card, 1)->Click();
  // The separator follows each reward, the last one included, so the tip ends with a separator.
  EXPECT_EQ(tip->ContentText(), "护送商队" + std::string(DialogKeys::kDetailsSeparator) + "银两100" +
                                    std::string(Task::kLineSeparator) + "声望5" + std::string(Task::kLineSeparator));
  engine::Engine::Get().RunFor(0.4);
  EXPECT_EQ(card->LocalScale().x, 1.0f);
  CardButton(card, 2)->Click();
  engine::Engine::Get().RunFor(0.4);
  EXPECT_FALSE(box->IsShowing());
  EXPECT_TRUE(Held().empty());
}

TEST_F(TaskCardTest, TaggedOptionsAreNotesAndACardWithoutTaskCloses) {
  // The part up to the underscore is a tag that is cut from the label and picks its colour:
  // "#红_危险" shows "危险" in red. Clicking a tagged option does nothing, while the plain fourth one
  // closes the card even with a null task.
  line->options = {"#红_危险", "#蓝_十日", "#留_备注", "好"};
  engine::Object* card = box->ShowTaskDialog(BtlStoryTask::CardOffer(*line, nullptr));
  engine::Engine::Get().RunFor(0.6);
  EXPECT_FALSE(card->Find(DialogTemplates::kGroup3Name)->ActiveSelf());
  EXPECT_EQ(CardButton(card, 0)->Label()->text, "危险");
  EXPECT_EQ(CardButton(card, 0)->Label()->color, Utils::RgbColor(255, 0, 0, 1));
  EXPECT_EQ(CardButton(card, 1)->Label()->color, Utils::RgbColor(255, 102, 0, 1));
  EXPECT_EQ(CardButton(card, 2)->Label()->color, engine::Color::White());
  for (size_t i = 0; i < 3; ++i) CardButton(card, i)->Click();
  engine::Engine::Get().RunFor(0.4);
  EXPECT_TRUE(box->IsShowing());
  CardButton(card, 3)->Click();
  engine::Engine::Get().RunFor(0.4);
  EXPECT_FALSE(box->IsShowing());
}

}  // namespace
}  // namespace game::test
