/*
 * Checks the message hub: the order in which listeners are called, typed payloads, changes to the
 * listener list during a post, nested posts, exceptions and the stored battle kind. New listeners
 * go to the front of the list, so the last one added hears a message first. Most tests register
 * recorders that write their names into one shared list and then compare that list with the
 * expected order. The hub is a single shared instance, so each test has to take its listeners out
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "support/GameReset.h"

namespace game {
namespace {

// Each test starts and ends with an empty hub and fresh globals.
class MsgCenterTest : public test::ResetTest {
 protected:
  void SetUp() override { ASSERT_EQ(hub().ListenerCount(), 0u); }
  void TearDown() override {
    // Many listeners hold references to locals of the test body, which are gone by now, so nothing
    // may be posted before these removals.
    for (auto& d : added_) hub().RemoveListener(d);
    EXPECT_EQ(hub().ListenerCount(), 0u);
    test::ResetTest::TearDown();
  }
  MsgCenter& hub() { return MsgCenter::GetInstance(); }
  MessageDelegate Add(MessageDelegate d) {
    hub().AddListener(d);
    added_.push_back(d);
    // Copies of a delegate count as the same listener, so a test can remove the stored entry with
    // the returned value.
    return d;
  }
  MessageDelegate Recorder(const std::string& name) {
    // Each call makes a separate listener, even when the name is the same.
    return MessageDelegate([this, name](MsgType, const std::any&) { calls_.push_back(name); });
  }
  std::vector<std::string> calls_;
  std::vector<MessageDelegate> added_;  // removed again in TearDown (extra removals are harmless)
};

TEST_F(MsgCenterTest, TypeNumbersAreFixed) {
  // Fixed numbers make this fail when a type is inserted or moved within the enum, even if the
  // code still compiles.
  EXPECT_EQ(static_cast<int>(MsgType::Action_StartBattle), 4);
  EXPECT_EQ(static_cast<int>(MsgType::JL_Open), 44);
  EXPECT_EQ(static_cast<int>(MsgType::tongGuan), 49);
  EXPECT_EQ(static_cast<int>(MsgType::City_GetTo), 63);
  EXPECT_EQ(static_cast<int>(MsgType::Chapter_Pause), 79);
  EXPECT_EQ(static_cast<int>(MsgType::MHJT_XT), MsgCenter::kTypeCount - 1);
}

TEST_F(MsgCenterTest, LastAddedIsCalledFirst) {
  Add(Recorder("A"));
  Add(Recorder("B"));
  hub().Post(MsgType::Zs_Update);
  EXPECT_EQ(calls_, (std::vector<std::string>{"B", "A"}));
}

TEST_F(MsgCenterTest, PayloadReachesListenerAndIsTypeChecked) {
  int seen = -1;
  bool wrongTypeIsNull = false;
  Add(MessageDelegate([&](MsgType type, const std::any& p) {
    EXPECT_EQ(type, MsgType::Map_Change);
    if (const int* v = PayloadAs<int>(p)) seen = *v;
    // Asking for the wrong type gives null instead of throwing, and so does an empty payload
    // below.
    wrongTypeIsNull = PayloadAs<std::string>(p) == nullptr;
  }));
  hub().Post(MsgType::Map_Change, 7);
  EXPECT_EQ(seen, 7);
  EXPECT_TRUE(wrongTypeIsNull);
  EXPECT_EQ(PayloadAs<int>(std::any{}), nullptr);
}

TEST_F(MsgCenterTest, ListenerRemovingItselfDoesNotStopTheOthers) {
  Add(Recorder("A"));
  Add(Recorder("B"));
  // Declared ahead of the lambda, which captures it by reference and needs its final value only
  // when the post runs.
  MessageDelegate self;
  self = Add(MessageDelegate([&](MsgType, const std::any&) {
    calls_.push_back("C");
    hub().RemoveListener(self);
  }));
  // When C removes itself, B moves up into C's position. The post has to allow for that, or it
  // would step over B.
  hub().Post(MsgType::Zs_Update);
  EXPECT_EQ(calls_, (std::vector<std::string>{"C", "B", "A"}));
  calls_.clear();
  hub().Post(MsgType::Zs_Update);
  EXPECT_EQ(calls_, (std::vector<std::string>{"B", "A"}));
  self = {};  // break the self-reference
}

TEST_F(MsgCenterTest, ListenerRemovingAllBelowEndsThePost) {
  MessageDelegate a = Add(Recorder("A"));
  MessageDelegate b = Add(Recorder("B"));
  Add(MessageDelegate([&](MsgType, const std::any&) {
    calls_.push_back("C");
    hub().RemoveListener(a);
    hub().RemoveListener(b);
  }));
  hub().Post(MsgType::Zs_Update);  // position 1 now lies outside the list of one: the post ends
  EXPECT_EQ(calls_, (std::vector<std::string>{"C"}));
}

TEST_F(MsgCenterTest, ListenerAddedDuringPostIsNotCalledByIt) {
  MessageDelegate late = Recorder("late");
  // Noted by hand because the listener joins the hub in the middle of a post, not through Add.
  added_.push_back(late);
  bool once = false;
  Add(MessageDelegate([&](MsgType, const std::any&) {
    calls_.push_back("A");
    // Without this guard the second post would add another entry for the same listener.
    if (!once) {
      once = true;
      hub().AddListener(late);
    }
  }));
  hub().Post(MsgType::Zs_Update);
  // The newcomer goes to the front and pushes A back one position, yet the running post neither
  // calls it nor calls A twice.
  EXPECT_EQ(calls_, (std::vector<std::string>{"A"}));
  calls_.clear();
  hub().Post(MsgType::Zs_Update);
  EXPECT_EQ(calls_, (std::vector<std::string>{"late", "A"}));
}

TEST_F(MsgCenterTest, RemovingADelegateAddedTwiceRemovesOneEntry) {
  MessageDelegate a = Recorder("A");
  MessageDelegate twin = Recorder("A");  // looks the same, is another listener
  hub().AddListener(a);
  hub().AddListener(a);
  added_ = {a, a, twin};
  hub().RemoveListener(twin);  // absent: no effect
  EXPECT_EQ(hub().ListenerCount(), 2u);
  hub().RemoveListener(a);
  hub().RemoveListener(MessageDelegate{});  // null: ignored
  // Two entries less one removal leave a single call; neither the twin nor the null delegate took
  // anything away.
  hub().Post(MsgType::Zs_Update);
  EXPECT_EQ(calls_, (std::vector<std::string>{"A"}));
}

TEST_F(MsgCenterTest, NestedPostRunsCompletelyFirst) {
  Add(Recorder("A"));
  Add(MessageDelegate([&](MsgType type, const std::any&) {
    calls_.push_back(type == MsgType::Zs_Open ? "B:open" : "B:update");
    if (type == MsgType::Zs_Open) hub().Post(MsgType::Zs_Update);
  }));
  hub().Post(MsgType::Zs_Open);
  // The first A comes from the inner update, which finishes before the outer post moves on to its
  // own call of A.
  EXPECT_EQ(calls_, (std::vector<std::string>{"B:open", "B:update", "A", "A"}));
}

TEST_F(MsgCenterTest, ExceptionInListenerReachesPosterAndSkipsTheRest) {
  Add(Recorder("A"));
  // Added last and so called first, which is why A is never reached.
  Add(MessageDelegate([](MsgType, const std::any&) { throw std::runtime_error("boom"); }));
  EXPECT_THROW(hub().Post(MsgType::Zs_Update), std::runtime_error);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(MsgCenterTest, PendingBattleKindKeepsTheLastPreBattleType) {
  hub().Post(MsgType::Action_PreSingleBattle);  // no listener: still stored
  EXPECT_EQ(GameGlobals::pendingBattleKind, MsgType::Action_PreSingleBattle);
  hub().Post(MsgType::Action_PreTempBattle);
  hub().Post(MsgType::Action_StartBattle);
  hub().Post(MsgType::Round_End);
  // The start of the battle and the end of the round are not pre-battle types, so they leave the
  // stored kind alone.
  EXPECT_EQ(GameGlobals::pendingBattleKind, MsgType::Action_PreTempBattle);
}

TEST_F(MsgCenterTest, PendingKindIsStoredBeforeListenersRun) {
  MsgType seen = MsgType::None;
  // Reads the global from inside the listener, because a check after the post could not tell which
  // came first.
  Add(MessageDelegate([&](MsgType, const std::any&) { seen = GameGlobals::pendingBattleKind; }));
  hub().Post(MsgType::Action_PreBattle);
  EXPECT_EQ(seen, MsgType::Action_PreBattle);
}

}  // namespace
}  // namespace game
