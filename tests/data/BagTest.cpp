/*
 * Exercises Bag: which list an added item enters, how fragments join into books, how items are
 * found, taken and moved, and how the lists are saved and restored. Lists are compared as
 * id-and-count strings, so their order is checked as well. In the save tests items become one text
 * each, the texts become a JSON list, and RestoreFromTexts turns texts back into items. Weapons
 * read their owner's record without keeping it alive, so a test that needs an owner holds the
 * PlayerData itself. Special items also go through the shared RunState, so their test needs the
 * ResetTest fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "ItemTestSupport.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/EquipItem.h"
#include "data/PlayerData.h"
#include "data/SkillBookItem.h"
#include "data/SkillSlotData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "support/GameReset.h"

namespace game::test {
namespace {

// Writes each record as its id, an x and its count, so a stack of 3 swords is one entry ending in
// x3.
std::vector<std::string> IdsOf(const ItemList& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r->id + "x" + std::to_string(r->count));
  return out;
}

// A separate overload is needed because a vector of SkillBookItem pointers does not convert to a
// vector of another pointer type.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<SkillBookItem>>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r->id + "x" + std::to_string(r->count));
  return out;
}

// Eight distinct carriable records, one armour among them; the spear is left out.
void FillCarried(Bag& bag) {
  // The ids differ, so nothing stacks and the items take eight entries.
  for (const std::string& id : {ids::kSword, ids::kBlade, ids::kGrownSword, ids::kKnife, ids::kCloth, ids::kHealItem,
                                ids::kDrunkItem, ids::kCureItem}) {
    bag.AddItemById(id, 1);
  }
  // A failed ASSERT leaves this helper only; the calling test goes on with the failure recorded.
  ASSERT_EQ(bag.CountList3(), 8);
}

TEST(BagAddTest, CarriableItemsFillTheCarriedListThenTheSpareList) {
  Bag bag;
  bag.AddItemById(ids::kSword, 3);
  EXPECT_EQ(IdsOf(bag.carriedItems), (std::vector<std::string>{ids::kSword + "x3"}));

  Bag full;
  FillCarried(full);
  // Eight entries are the limit, so a ninth distinct item goes to the spare list.
  full.AddItemById(ids::kSpear, 1);
  EXPECT_EQ(full.CountList3(), 8);
  EXPECT_EQ(IdsOf(full.spareItems), (std::vector<std::string>{ids::kSpear + "x1"}));

  // A second armour goes to the spare list even with room.
  Bag armour;
  armour.AddItemById(ids::kCloth, 1);
  armour.AddItemById(ids::kSpikeArmour, 1);
  EXPECT_EQ(IdsOf(armour.carriedItems), (std::vector<std::string>{ids::kCloth + "x1"}));
  EXPECT_EQ(IdsOf(armour.spareItems), (std::vector<std::string>{ids::kSpikeArmour + "x1"}));
  EXPECT_EQ(armour.WalkList3()->id, ids::kCloth);
}

TEST(BagAddTest, AnIdHeldInTheSpareListStacksThereEvenWithRoomCarried) {
  const auto owner = std::make_shared<PlayerData>();
  Bag bag;
  bag.owner = owner.get();
  FillCarried(bag);
  bag.AddItemById(ids::kSpear, 1);
  // There was one sword, so its entry goes and a carried place is free.
  bag.TakeCarried(ids::kSword, 1);
  ASSERT_EQ(bag.CountList3(), 7);
  // The spears still join the spare stack, 1 + 2 = 3, instead of filling the free place; this
  // keeps the id in one list.
  bag.AddItemById(ids::kSpear, 2);
  EXPECT_EQ(IdsOf(bag.spareItems), (std::vector<std::string>{ids::kSpear + "x3"}));
  // Items in the spare list get the bag's owner too, which is why the owner is set before anything
  // is added.
  EXPECT_EQ(std::dynamic_pointer_cast<EquipItem>(bag.spareItems[0])->owner.Get(), owner.get());
}

// A bag and its weapons outlive a record replaced by a load: their owner then reads null
// and a stat read adds no slot of a freed record.
TEST(BagAddTest, AWeaponsOwnerReadsNullOnceItsRecordIsGone) {
  auto owner = std::make_shared<PlayerData>();
  // The slot texts are in place before BuildSkillSlots runs; the sword's kind slot is then checked
  // against the slots it built.
  owner->skillSlotTexts.assign(6, "");
  owner->BuildSkillSlots(true);
  Bag bag;
  bag.owner = owner.get();
  bag.AddItemById(ids::kSword, 1);
  const auto sword = std::dynamic_pointer_cast<EquipItem>(bag.carriedItems.at(0));
  ASSERT_NE(sword, nullptr);
  const int slot = sword->GetKindSlot();
  ASSERT_GE(slot, 0);
  ASSERT_LT(static_cast<size_t>(slot), owner->skillSlots.size());
  // Takes the slot's share out of the stat and leaves the weapon's own part, the value the stat
  // must fall back to when the owner is gone.
  const int bare = sword->GetEquipStatA() - owner->skillSlots[static_cast<size_t>(slot)]->GetStoredInt5();
  owner->skillSlots[static_cast<size_t>(slot)]->AddSkillValueH(40);
  EXPECT_EQ(sword->GetEquipStatA(), bare + 40);
  ASSERT_EQ(sword->owner.Get(), owner.get());

  // This was the sole shared_ptr, so the record is freed here while the bag and the sword live on.
  owner.reset();
  EXPECT_EQ(bag.owner.Get(), nullptr);
  EXPECT_EQ(sword->owner.Get(), nullptr);
  EXPECT_EQ(sword->GetEquipStatA(), bare);
}

TEST(BagAddTest, NewRecordEntersTheCarriedListWithTheGivenCount) {
  Bag bag;
  // Clears both flags so that the checks below see just what this one add sets.
  bag.spareChanged = bag.carriedChanged = false;
  auto sword = Make(ids::kSword);
  // The same record comes back and is stored, not a copy, so a later change through sword shows in
  // the bag.
  EXPECT_EQ(bag.AddItemToBag(sword, 3), sword);
  ASSERT_EQ(bag.CountList3(), 1);
  EXPECT_EQ(bag.carriedItems[0], sword);
  EXPECT_EQ(sword->count, 3);
  EXPECT_TRUE(bag.carriedChanged);
  EXPECT_FALSE(bag.spareChanged);
}

TEST(BagAddTest, NonCarriableItemsStackInTheirOwnList) {
  Bag bag;
  bag.AddItemById(ids::kBread, 2);
  // The second add raises the existing entry, 2 + 3 = 5, and makes no new one.
  bag.AddItemById(ids::kBread, 3);
  bag.AddItemById(std::string(ChestItem::kMoneyBagIds[0]), 4);
  EXPECT_EQ(IdsOf(bag.consumables), (std::vector<std::string>{ids::kBread + "x5"}));
  EXPECT_EQ(IdsOf(bag.otherItems), (std::vector<std::string>{std::string(ChestItem::kMoneyBagIds[0]) + "x4"}));
  EXPECT_TRUE(bag.carriedItems.empty());
}

TEST(BagAddTest, UnknownIdBecomesASkillBookAndAnEmptyIdIsRefused) {
  Bag bag;
  // The refusal is a null result without an exception, so callers with ids from outside have to
  // check it.
  EXPECT_EQ(bag.AddItemById("", 1), nullptr);
  EXPECT_TRUE(bag.skillBooks.empty());
  // An id that no table knows does not fail: it turns into a skill book of that name. A mistyped
  // id therefore shows up among the books.
  ASSERT_NE(bag.AddItemById("无名之物", 1), nullptr);
  EXPECT_EQ(IdsOf(bag.skillBooks), (std::vector<std::string>{"无名之物x1"}));
}

// Fragments of a grade-1 move join ten at a time.
TEST(BagFragmentTest, FragmentsJoinIntoBooks) {
  const std::string book = TenFragmentBook();
  const std::string piece = FragmentOf(book);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> adds;
    std::vector<std::string> expected;
  };
  // Ten pieces make a book and the rest stay pieces. 7 + 5 = 12 leaves 2 in the old stack's place
  // with the book added behind it; 5 + 25 = 30 uses the stack up and leaves 3 books. Without an
  // earlier stack the book comes first and the 2 pieces after it. Order counts, because the lists
  // are compared as they stand.
  const std::vector<Case> cases = {
      {"seven", {{piece, 7}}, {piece + "x7"}},
      {"seven then five", {{piece, 7}, {piece, 5}}, {piece + "x2", book + "x1"}},
      {"five then twenty-five", {{piece, 5}, {piece, 25}}, {book + "x3"}},
      {"twelve after another book", {{"无名之物", 1}, {piece, 12}}, {"无名之物x1", book + "x1", piece + "x2"}},
      {"twelve into a stack", {{piece, 3}, {"无名之物", 1}, {piece, 12}}, {piece + "x5", "无名之物x1", book + "x1"}},
      {"twelve into an empty list", {{piece, 12}}, {book + "x1", piece + "x2"}},
      {"a book raises its count", {{book, 1}, {book, 2}}, {book + "x3"}},
  };
  for (const Case& c : cases) {
    Bag bag;
    for (const auto& [id, n] : c.adds) bag.AddItemById(id, n);
    EXPECT_EQ(IdsOf(bag.skillBooks), c.expected) << c.what;
  }
}

TEST(BagFragmentTest, FragmentsOfABookNeedingFewerThanOneNeverJoin) {
  Bag bag;
  auto piece = std::make_shared<SkillBookItem>(FragmentOf(TenFragmentBook()));
  // A need of 0 cannot serve as a divisor for the number of books, so the stack just grows: 5 + 7
  // = 12.
  piece->needCount = 0;
  bag.AddItemToBag(piece, 5);
  ASSERT_EQ(bag.skillBooks.size(), 1u);
  // The stack the bag made is fresh from the catalogue; give it the same need.
  bag.skillBooks[0]->needCount = 0;
  auto more = std::make_shared<SkillBookItem>(piece->id);
  // The incoming piece gets the same need as the stored stack, so the outcome does not hang on
  // which of the two the bag asks.
  more->needCount = 0;
  bag.AddItemToBag(more, 7);
  EXPECT_EQ(IdsOf(bag.skillBooks), (std::vector<std::string>{piece->id + "x12"}));
}

TEST(BagFindTakeTest, FindNeedsTheCountAndTakeOrderPrefersConsumables) {
  Bag bag;
  bag.AddItemById(ids::kBread, 2);
  EXPECT_NE(bag.FindItemInList2(ids::kBread, 2), nullptr);
  // Two are held, so a search for 3 finds nothing; a smaller stack is not offered as a part
  // result.
  EXPECT_EQ(bag.FindItemInList2(ids::kBread, 3), nullptr);
  EXPECT_EQ(bag.FindItemAnyList(ids::kBread, 1), bag.consumables[0]);

  // The same id in two lists: taking takes from the consumables only.
  auto carried = Make(ids::kSword);
  carried->id = ids::kBread;
  bag.carriedItems.push_back(carried);
  // Five are asked for and two are there. The entry is used up, and the missing three are not
  // taken from the carried list.
  bag.TakeItemById(ids::kBread, 5);
  EXPECT_TRUE(bag.consumables.empty());
  EXPECT_EQ(bag.CountList3(), 1);
  EXPECT_EQ(bag.TakeItemById("nothing", 1), nullptr);

  bag.skillBooksChanged = false;
  EXPECT_EQ(bag.TakeSkillBook("nothing", 1), nullptr);
  // The flag is raised even when nothing was taken, so it does not prove that the list differs.
  EXPECT_TRUE(bag.skillBooksChanged);
}

TEST(BagFindTakeTest, RemoveCountAndMovesKeepTheListsApart) {
  Bag bag;
  bag.AddItemById(ids::kBread, 3);
  // A copy of the pointer keeps the record readable after its list has dropped it.
  auto bread = bag.consumables[0];
  bag.RemoveCountList2(bread, 2);
  EXPECT_EQ(bread->count, 1);
  // Finds the right list by itself, and an entry that reaches 0 is removed.
  bag.RemoveCount(bread, 1);
  EXPECT_TRUE(bag.consumables.empty());

  bag.AddItemById(ids::kSword, 1);
  auto sword = bag.carriedItems[0];
  bag.MoveToList1(sword);
  EXPECT_EQ(bag.CountList3(), 0);
  // Compares pointers, so a move must hand over the same record and not a copy.
  EXPECT_EQ(bag.spareItems, (ItemList{sword}));
  bag.MoveToList3(sword);
  EXPECT_EQ(bag.carriedItems, (ItemList{sword}));
  EXPECT_TRUE(bag.spareItems.empty());
}

TEST(BagFindTakeTest, RandomPicksNeverReachTheCarriedList) {
  Bag bag;
  bag.AddItemById(ids::kSword, 1);
  engine::Random rng(7);
  // The bag holds just a carried sword, and the pick is null; callers must be ready for that with
  // a bag that is not empty.
  EXPECT_EQ(bag.PickRandomItem(&rng), nullptr);
  bag.AddItemById(ids::kBread, 1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bag.PickRandomItem(&rng)->id, ids::kBread);
}

TEST(BagSaveTest, ListsAreWrittenByIndexOrKeyAndRestoredAsTheyWere) {
  const auto owner = std::make_shared<PlayerData>();
  Bag bag;
  bag.AddItemById(ids::kSword, 1);
  bag.AddItemById(ids::kCloth, 1);
  bag.AddItemById(ids::kBread, 4);
  bag.AddItemById(std::string(ChestItem::kMoneyBagIds[2]), 2);
  bag.AddItemById(FragmentOf(TenFragmentBook()), 3);
  bag.AddItemById("无名之物", 1);
  auto keyed = Make(ids::kSpear);
  // With a key set, the saved text is that key alone, without an index or a count.
  keyed->prefsKey = "special_1";
  bag.spareItems.push_back(keyed);

  const ItemDb& db = ItemDb::GetInstanceItemDb();
  const std::string carried = bag.CarriedToText();
  // Known equipment is saved as its position in the id table, then an underscore and the count.
  // The order of that table is therefore part of the save format: a row inserted in the middle
  // would make older texts name other items.
  auto swordRow = std::to_string(
      std::find(db.GetIdTable(ItemDb::equipKey)->begin(), db.GetIdTable(ItemDb::equipKey)->end(), ids::kSword) -
      db.GetIdTable(ItemDb::equipKey)->begin());
  EXPECT_EQ(bag.carriedTexts[0], swordRow + "_1");
  // CarriedToText does two things: it refills carriedTexts and returns them as one JSON text. The
  // calls below are made for the first effect alone.
  EXPECT_EQ(carried, nlohmann::ordered_json(bag.carriedTexts).dump());
  bag.SpareToText();
  EXPECT_EQ(bag.spareTexts, (std::vector<std::string>{"special_1"}));
  bag.ConsumablesToText();
  bag.OtherToText();
  bag.SkillBooksToText();
  // A book that is in no table is saved under its own id.
  EXPECT_EQ(bag.skillBookTexts[1], "无名之物_1");

  Bag back;
  back.carriedTexts = Bag::ParseListText(carried);
  back.consumableTexts = bag.consumableTexts;
  back.otherTexts = bag.otherTexts;
  back.skillBookTexts = bag.skillBookTexts;
  // Three entries that cannot be restored: an unknown name, a text without a separator and a count
  // that is no number. They are dropped without an error, and the good entries around them must
  // survive.
  back.carriedTexts.push_back("not an item_1");
  back.carriedTexts.push_back("no separator");
  back.carriedTexts.push_back(ids::kSword + "_x");
  back.RestoreFromTexts(owner.get());
  EXPECT_EQ(IdsOf(back.carriedItems), IdsOf(bag.carriedItems));
  EXPECT_EQ(IdsOf(back.consumables), IdsOf(bag.consumables));
  EXPECT_EQ(IdsOf(back.otherItems), IdsOf(bag.otherItems));
  EXPECT_EQ(IdsOf(back.skillBooks), IdsOf(bag.skillBooks));
  // Restoring hands the given owner to the weapons as well as to the bag.
  EXPECT_EQ(std::dynamic_pointer_cast<EquipItem>(back.carriedItems[0])->owner.Get(), owner.get());
  EXPECT_EQ(back.owner.Get(), owner.get());
}

// The run's special items are saved by their key alone and come back as the items the
// keys name, keeping their keys; a key whose item has left a bag names nothing.
// The run record keys special items in the settings store: fresh for each test.
using BagSpecialItemTest = test::ResetTest;

TEST_F(BagSpecialItemTest, ASpecialItemSavedAsItsKeyComesBackAsTheItemItNames) {
  RunState& run = RunState::GetInstanceRun();
  const auto owner = std::make_shared<PlayerData>();
  Bag bag;
  auto spear = Make(ids::kSpear);
  // Keys are numbered in the order of registration, so the spear gets 1 and the money bag 2; the
  // expected keys below rely on that and on a fresh run.
  run.RegisterSpecialItem(spear);
  bag.AddItemToBag(spear, 2);  // the count changes after the item was keyed
  // Here the order is reversed: the item enters the bag first, and the record the bag returned is
  // then registered.
  auto money = bag.AddItemToBag(Make(std::string(ChestItem::kMoneyBagIds[0])), 3);
  run.RegisterSpecialItem(money);
  bag.CarriedToText();
  bag.OtherToText();
  const std::string spearKey = std::string(RunState::kSpecialItemPrefix) + "1";
  const std::string moneyKey = std::string(RunState::kSpecialItemPrefix) + "2";
  ASSERT_EQ(bag.carriedTexts, (std::vector<std::string>{spearKey}));
  ASSERT_EQ(bag.otherTexts, (std::vector<std::string>{moneyKey}));

  Bag back;
  // The key ending in 9 was not given out, so it must be dropped while the spear comes back.
  back.carriedTexts = {spearKey, std::string(RunState::kSpecialItemPrefix) + "9"};
  back.otherTexts = bag.otherTexts;
  back.RestoreFromTexts(owner.get());
  ASSERT_EQ(IdsOf(back.carriedItems), (std::vector<std::string>{ids::kSpear + "x2"}));
  EXPECT_EQ(back.carriedItems[0]->prefsKey, spearKey);
  EXPECT_EQ(std::dynamic_pointer_cast<EquipItem>(back.carriedItems[0])->owner.Get(), owner.get());
  ASSERT_EQ(IdsOf(back.otherItems), (std::vector<std::string>{money->id + "x3"}));
  EXPECT_EQ(back.otherItems[0]->prefsKey, moneyKey);

  // The spear leaves the bag: its key goes with it.
  back.RemoveCount(back.carriedItems[0], 2);
  EXPECT_EQ(run.GetSpecialItemCount(), 1);
  Bag again;
  again.carriedTexts = {spearKey};
  again.RestoreFromTexts(owner.get());
  EXPECT_TRUE(again.carriedItems.empty());
}

// The writer puts plain texts straight into the list text and hands the rest to the JSON
// writer: both must give the JSON writer's text, and a bad UTF-8 id its refusal.
TEST(BagSaveTest, ListTextIsTheJsonWritersForAnyId) {
  Bag bag;
  // The ids mix plain texts with ones JSON must escape (quote, backslash, tab, bell) and ones that
  // merely look special, such as brackets and commas inside a string.
  for (const char* id :
       {"plain", "", "a\"quote", "back\\slash", "tab\there", "bell\x07", "del\x7f", "无名之物", "mixed [1,2]"}) {
    auto record = std::make_shared<ItemData>();
    record->id = id;
    // A negative count is written as it stands, not raised to 0.
    record->count = -3;
    bag.consumables.push_back(record);
  }
  const std::string text = bag.ConsumablesToText();
  EXPECT_EQ(text, nlohmann::ordered_json(bag.consumableTexts).dump());
  EXPECT_EQ(bag.consumableTexts[0], "plain_-3");
  EXPECT_EQ(Bag::ParseListText(text), bag.consumableTexts);

  EXPECT_EQ(bag.CarriedToText(), "[]");
  bag.carriedItems.push_back(bag.consumables[0]);
  EXPECT_EQ(bag.CarriedToText(), R"(["plain_-3"])");

  // A lone 0xFF byte is not valid UTF-8. The exception stops the save instead of letting a text
  // through that could not be read back.
  bag.consumables.back()->id = "bad\xff";
  EXPECT_THROW(bag.ConsumablesToText(), nlohmann::ordered_json::type_error);
}

// Lists in the writer's own form are read straight; any other form goes to the full
// parser, so each text reads as that parser reads it.
TEST(BagSaveTest, ListTextsReadAsTheJsonParserReadsThem) {
  // The reference reading: entries that are not strings are left out, as ParseListText must do
  // too.
  auto parsed = [](const std::string& text) {
    std::vector<std::string> out;
    for (const auto& entry : nlohmann::ordered_json::parse(text)) {
      if (entry.is_string()) out.push_back(entry.get<std::string>());
    }
    return out;
  };
  // These differ from the plain form by spaces, null, escapes or a line break, or hold brackets
  // and commas inside a string, where a simple search for the next comma would cut the entry in
  // two.
  for (const std::string text :
       {R"(["1_2","33_4"])", R"([""])", R"(["a]b","c,d"])", R"([ "1_2" ])", R"(["1_2",null,"3_4"])",
        R"(["a\"b","\u0041_1"])", R"(["无名之物_1"])", "[\n]", R"(["1_2"] )"}) {
    EXPECT_EQ(Bag::ParseListText(text), parsed(text)) << text;
  }
  // The last text is valid JSON but not a list; the others are not valid JSON. Either way the
  // caller sees InvalidValueError, not the JSON library's own exception.
  for (const char* text : {R"(["1_2",])", R"(["1_2"]])", R"(["1_2"],["3_4"])", R"(["1_2")", R"([1_2"])", "[\"\xff\"]",
                           R"(["a"b"])", "\"1_2\""}) {
    EXPECT_THROW(Bag::ParseListText(text), InvalidValueError) << text;
  }
}

TEST(BagSaveTest, ListTextsParseWithDefaultsAndRefuseWhatIsNoList) {
  // An empty text means an empty list, although a JSON parser would refuse it.
  EXPECT_TRUE(Bag::ParseListText("").empty());
  EXPECT_TRUE(Bag::ParseListText(Bag::kEmptyListText).empty());
  // A wrong entry inside a list is skipped, but a text that is no complete list throws.
  EXPECT_EQ(Bag::ParseListText(R"(["a_1", 3, "b_2"])"), (std::vector<std::string>{"a_1", "b_2"}));
  EXPECT_THROW(Bag::ParseListText("{\"a\":1}"), InvalidValueError);
  EXPECT_THROW(Bag::ParseListText("[\"a_1\""), InvalidValueError);
}

}  // namespace
}  // namespace game::test
