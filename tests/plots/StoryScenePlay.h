#pragma once

// A story scene played in the chapter view, one tap at a time: the box, the taps, the newest
// line shown and the battles posted so far. Each fixture adds the root event it plays under.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DialogBox.h"
#include "core/DialogTestSupport.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "story/StoryManager.h"

namespace game::test {

class StoryScenePlayFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    box = DialogBox::Build(canvas, "chapterView");
    ctl->chapterView = box;
    ctl->storyManager = std::make_shared<StoryManager>();
  }

  void Tap() { ASSERT_TRUE(engine::Touch::TapPath("Canvas/chapterView/imgBg")); }
  void TapTimes(int n) {
    for (int i = 0; i < n; ++i) Tap();
  }
  std::string NewestText() {
    engine::Object* content = box->GetContentRoot();
    return content->Child(content->ChildCount() - 1)->GetComponentInChildren<engine::Text>(true)->text;
  }
  // The battles posted so far.
  std::vector<std::shared_ptr<BtlInfo>> Battles() const {
    std::vector<std::shared_ptr<BtlInfo>> out;
    for (const auto& p : posts)
      if (p.type == MsgCenter::Type::City_GetTo) out.push_back(*PayloadAs<std::shared_ptr<BtlInfo>>(p.payload));
    return out;
  }

  DialogBox* box = nullptr;
};

}  // namespace game::test
