/*
 * Drives buttons, sliders, input fields and scroll views through their components, without touch
 * input. Listeners note what they are called with, so the tests pin both the resulting value and
 * the number of notifications. Copies made with Instantiate are checked too: they must work on
 * their own parts and leave the original alone.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"

using engine::Object;

namespace {

class WidgetTest : public EngineTest {};

TEST_F(WidgetTest, RemovingOneOfTwoIdenticalClickListenersLeavesTheOther) {
  auto* btn = Object::Create("btn")->AddComponent<engine::Button>();
  int clicks = 0;
  auto same = [&clicks] { ++clicks; };
  // Both listeners are copies of one lambda, so the id returned by Add is all that tells them
  // apart.
  int first = btn->onClick.Add(same);
  btn->onClick.Add(same);
  EXPECT_TRUE(btn->onClick.Remove(first));
  EXPECT_FALSE(btn->onClick.Remove(first));
  EXPECT_TRUE(btn->Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListenerRemovedDuringAClickIsNotCalled) {
  auto* btn = Object::Create("btn")->AddComponent<engine::Button>();
  std::vector<int> calls;
  // Declared before the first listener, which captures it by reference and reads the id at click
  // time.
  int second = 0;
  btn->onClick.Add([&] {
    calls.push_back(1);
    btn->onClick.Remove(second);
    btn->onClick.Add([&] { calls.push_back(3); });  // waits for the next click
  });
  second = btn->onClick.Add([&] { calls.push_back(2); });
  btn->Click();
  // A removal counts at once, even for a listener whose turn is still to come, while an addition
  // waits for the next click.
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(WidgetTest, ButtonInteractivityAndLabel) {
  Object* panel = Object::Create("panel");
  Object* o = panel->CreateChild("btn");
  auto* btn = o->AddComponent<engine::Button>();
  auto* label = o->CreateChild("label")->AddComponent<engine::Text>("OK");
  int clicks = 0;
  btn->onClick.Add([&] { ++clicks; });
  EXPECT_EQ(btn->Label(), label);
  btn->interactable = false;
  EXPECT_FALSE(btn->Click());
  btn->interactable = true;
  // The group sits on the parent, so the button has to heed the groups above it as well as its own
  // flag.
  panel->AddComponent<engine::CanvasGroup>()->interactable = false;
  EXPECT_FALSE(btn->Click());
  EXPECT_EQ(clicks, 0);

  // A copy does not carry the original's listeners.
  Object* copy = Object::Instantiate(o, nullptr);
  EXPECT_EQ(copy->GetComponent<engine::Button>()->onClick.Count(), 0u);
  EXPECT_EQ(copy->GetComponent<engine::Button>()->Label()->text, "OK");
}

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnChangeOnly) {
  auto* s = Object::Create("s")->AddComponent<engine::Slider>();
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });
  s->SetRange(1, 10);  // value 0 is clamped to 1
  s->SetWholeNumbers(true);
  // Halves go to the even number, so 2.5 gives 2 but 3.5 gives 4. The values 12 and -3 are clamped
  // to the ends of the range.
  struct Case {
    float in, out;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {12, 10}, {-3, 1}, {6.4f, 6}};
  for (auto c : cases) {
    s->SetValue(c.in);
    EXPECT_EQ(s->Value(), c.out) << c.in;
  }
  s->SetValue(6);  // no change: no call
  // The leading 1 comes from SetRange, which moved the value from 0 and notified. The second
  // SetValue that lands on 6 adds nothing.
  EXPECT_EQ(seen, (std::vector<float>{1, 2, 4, 10, 1, 6}));
  s->SetValueWithoutNotify(9);
  EXPECT_EQ(seen.size(), 6u);
  // Measured from the minimum: (9 - 1) / (10 - 1) = 8/9.
  EXPECT_NEAR(s->NormalizedValue(), 8.0f / 9.0f, 1e-6);
}

TEST_F(WidgetTest, InputFieldCutsToTheCharacterLimitInCharacters) {
  auto* f = Object::Create("f")->AddComponent<engine::InputField>();
  f->characterLimit = 3;
  std::string ended;
  f->onEndEdit.Add([&](const std::string& s) { ended = s; });
  // Each of these characters takes three bytes in UTF-8, so the limit of 3 keeps nine bytes; a
  // limit counted in bytes would leave a single character.
  f->SetText("\xe5\xa4\xa9\xe4\xb8\x8b\xe7\xac\xac\xe4\xb8\x80");  // four CJK characters
  EXPECT_EQ(f->Text(), "\xe5\xa4\xa9\xe4\xb8\x8b\xe7\xac\xac");
  f->EndEdit();
  EXPECT_EQ(ended, f->Text());
  // A limit of 0 means no limit, not an empty text.
  EXPECT_EQ(engine::InputField::CutToCharacters("abcdef", 0), "abcdef");
  EXPECT_EQ(engine::InputField::CutToCharacters("ab", 5), "ab");
}

TEST_F(WidgetTest, ScrollRectAndItsScrollbarFollowEachOther) {
  Object* view = Object::Create("view");
  auto* sr = view->AddComponent<engine::ScrollRect>();
  auto* bar = view->CreateChild("bar")->AddComponent<engine::Scrollbar>();
  sr->SetVerticalScrollbar(bar);
  EXPECT_EQ(bar->Value(), 1.0f);  // starts at the top
  int changes = 0;
  sr->onValueChanged.Add([&](engine::Vec2) { ++changes; });
  bar->SetValue(0.25f);
  EXPECT_EQ(sr->VerticalNormalizedPosition(), 0.25f);
  sr->SetVerticalNormalizedPosition(2.0f);  // clamped
  EXPECT_EQ(bar->Value(), 1.0f);
  // View and bar drive each other, yet each of the two sets counts once: the echo from the other
  // side must not notify again.
  EXPECT_EQ(changes, 2);

  // A copied view drives its own copied bar, not the original.
  Object* copy = Object::Instantiate(view, nullptr);
  auto* copyBar = copy->Find("bar")->GetComponent<engine::Scrollbar>();
  copyBar->SetValue(0.5f);
  EXPECT_EQ(copy->GetComponent<engine::ScrollRect>()->VerticalNormalizedPosition(), 0.5f);
  // The original still stands at 1.0 from the clamped set above, so the copied bar has not reached
  // it.
  EXPECT_EQ(sr->VerticalNormalizedPosition(), 1.0f);
}

}  // namespace
