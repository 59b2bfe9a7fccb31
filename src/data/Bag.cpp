// Bag: sorting items into the five lists, stacking, joining fragments, finding, taking,
// removing and moving, and the saved lists.

#include "data/Bag.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/RunState.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemMaker.h"
#include "data/PlayerData.h"
#include "data/SkillBookItem.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "skills/Skill.h"

namespace game {

namespace {

// Passes over records of the id that hold fewer than n, and never adds counts together: with
// records of 1 and 3, n = 2 returns the second and n = 4 returns null.
template <class List>
typename List::value_type FindIn(const List& list, std::string_view itemId, int n) {
  for (const auto& record : list) {
    if (record->id == itemId && record->count >= n) return record;
  }
  return nullptr;
}

// Ignores the count and takes the first record of the id, so a record with affixes can match too;
// FindStack is the search that leaves those out.
template <class List>
typename List::value_type FindById(const List& list, std::string_view itemId) {
  for (const auto& record : list) {
    if (record->id == itemId) return record;
  }
  return nullptr;
}

// The stack a plain piece joins: a piece with affixes of its own is never one.
std::shared_ptr<ItemData> FindStack(const ItemList& list, std::string_view itemId) {
  for (const auto& record : list) {
    if (record->id == itemId && !record->affixRecord) return record;
  }
  return nullptr;
}

// Matches by address, not by id, because several records may share an id. The false result for an
// absent record lets a caller try one list after another.
template <class List, class T>
bool Erase(List& list, const std::shared_ptr<T>& record) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == record.get(); });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The first record of the id loses n; it leaves the list at 0 or below.
template <class List>
typename List::value_type TakeFrom(List& list, std::string_view itemId, int n) {
  auto record = FindById(list, itemId);
  if (!record) return nullptr;
  // The stack is not tested for n first: 2 less 5 gives -3, and the record is erased and returned
  // with that count. The local shared_ptr keeps it alive after the erase.
  record->count -= n;
  if (record->count <= 0) Erase(list, record);
  return record;
}

// TakeFrom that marks the list changed when it found the id.
template <class List>
typename List::value_type TakeMarking(List& list, std::string_view itemId, int n, bool& changed) {
  auto record = TakeFrom(list, itemId, n);
  if (record) changed = true;
  return record;
}

// Whether a text stands in a JSON string as it is: printable ASCII without a quote or a
// backslash needs no escape, and has no UTF-8 for the writer to refuse.
bool IsPlainText(std::string_view text) {
  for (const unsigned char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

// The texts as the JSON writer puts a list of them; a text that is not plain goes through
// the writer itself, so its escapes and its refusal of bad UTF-8 stay the writer's.
std::string ListText(const std::vector<std::string>& texts) {
  bool plain = true;
  // Exact when every text is plain: "a_1" and "b_2" give 2 brackets, 1 comma and twice 3 + 2
  // bytes, 13 in all. The plain branch relies on this, since it writes through a raw pointer with
  // no bounds check.
  size_t size = 2 + (texts.empty() ? 0 : texts.size() - 1);  // brackets and commas
  for (const std::string& text : texts) {
    size += text.size() + 2;
    plain = plain && IsPlainText(text);
  }
  std::string out;
  if (plain) {
    // The common case, written in one piece.
    out.resize(size);
    char* p = out.data();
    *p++ = '[';
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) *p++ = ',';
      *p++ = '"';
      p = std::copy(texts[i].begin(), texts[i].end(), p);
      *p++ = '"';
    }
    *p = ']';
    return out;
  }
  // Escapes only lengthen a text, so here the size is a lower bound and the string may still grow.
  out.reserve(size);
  out.push_back('[');
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.push_back(',');
    if (IsPlainText(texts[i])) {
      out.push_back('"');
      out += texts[i];
      out.push_back('"');
    } else {
      // With its default settings dump throws on bad UTF-8, so the caller then gets no list text
      // at all rather than a damaged one.
      out += nlohmann::ordered_json(texts[i]).dump();
    }
  }
  out.push_back(']');
  return out;
}

// A number's decimal digits at p, as std::to_string writes them; returns their end.
char* PutNumber(char* p, int value) { return std::to_chars(p, p + 12, value).ptr; }

static_assert(Bag::kCountSeparator.size() == 1, "the entry writer puts the separator as one byte");

// Refills the text list and returns the same entries as one JSON array. A record at row 12 with
// count 3 becomes "12_3"; without a row, the id stands in place of the 12. RestoreFromTexts reads
// these entries back.
template <class List>
std::string WriteList(const List& items, std::string_view kindKey, bool useKeys, std::vector<std::string>& texts) {
  texts.clear();
  texts.reserve(items.size());
  const ItemMaker& db = ItemMaker::Get();
  for (const auto& record : items) {
    if (useKeys && !record->prefsKey.empty()) {
      // The key alone stands in the list; the run record keeps what it names up to date.
      RunState::StoreSpecialItem(*record);
      texts.push_back(record->prefsKey);
      continue;
    }
    // Has to come before listIndex is read below, where -1 means the record is written by its id.
    db.AssignItemListIndex(kindKey, *record);
    if (record->affixRecord) {
      // A piece with affixes: its reference, the mark and its affixes before the count.
      std::string ref = record->listIndex == -1 ? record->id : std::to_string(record->listIndex);
      // Row 12 with affix text "a" and count 1 gives "12~a_1". The reader cuts at the last
      // separator first and then at the first mark, so this order of parts must stay.
      texts.push_back(ref + Bag::kAffixMark + record->affixRecord->ToAffixText() + std::string(Bag::kCountSeparator) +
                      std::to_string(record->count));
      continue;
    }
    // The reference (row or id), the separator and the count, made in place.
    char tail[16];
    // An int takes at most 11 characters, so the separator and count need 12 of the 16 bytes.
    tail[0] = Bag::kCountSeparator[0];
    char* tailEnd = PutNumber(tail + 1, record->count);
    if (record->listIndex == -1) {
      std::string& entry = texts.emplace_back();
      entry.reserve(record->id.size() + static_cast<size_t>(tailEnd - tail));
      entry += record->id;
      entry.append(tail, tailEnd);
    } else {
      // Row and tail together need at most 11 + 12 = 23 of the 32 bytes.
      char whole[32];
      char* end = PutNumber(whole, record->listIndex);
      end = std::copy(tail, tailEnd, end);
      texts.emplace_back(whole, end);
    }
  }
  return ListText(texts);
}

// The list texts as the writer leaves them (no spaces, plain texts), read without the
// full parser; false for any other text, which the full parser then reads.
bool ReadPlainList(std::string_view text, std::vector<std::string>& texts) {
  // For ["a_1","b_2"] the closing bracket is at 12. The first text spans 2 to 4 and its quote is
  // at 5, the comma is at 6, the second quote closes at 11, and i then reaches 12 and the read
  // succeeds.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  const size_t end = text.size() - 1;
  // Commas inside a text are counted too, so this may reserve more than needed but never less.
  texts.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  size_t i = 1;
  while (i < end) {
    if (text[i] != '"') return false;
    const size_t start = i + 1;
    size_t close = start;
    // Up to the closing quote, through plain bytes only.
    for (; close < end; ++close) {
      const auto c = static_cast<unsigned char>(text[close]);
      if (c == '"') break;
      // A backslash would need unescaping and bytes above 0x7E need a UTF-8 check, so both are
      // left to the full parser. Texts read up to here stay in the vector, and the caller has to
      // clear them.
      if (c < 0x20 || c > 0x7E || c == '\\') return false;
    }
    if (close >= end) return false;
    texts.emplace_back(text.substr(start, close - start));
    i = close + 1;
    if (i == end) return true;
    if (text[i] != ',') return false;
    ++i;
  }
  // Reached when nothing follows the opening bracket, as in [], or when a comma comes last.
  return false;
}

}  // namespace

// Other kinds of item pass through unchanged, so callers need not test the kind first.
void Bag::GiveOwner(ItemData& record) const {
  if (auto* weapon = dynamic_cast<EquipItem*>(&record)) weapon->owner = owner;
}

// ---- Adding --------------------------------------------------------------------------

std::shared_ptr<ItemData> Bag::AddItemToBag(const std::shared_ptr<ItemData>& record, int n) {
  if (!record) return nullptr;
  // Skill books leave first because they have their own list and joining rules. After them come
  // pieces with affixes, then plain carriable items, then the rest.
  if (auto book = std::dynamic_pointer_cast<SkillBookItem>(record)) return AddSkillBook(book, n);
  const ItemMaker& db = ItemMaker::Get();
  // A fresh catalogue record for a new stack (the given record when no catalogue knows it).
  auto fresh = [&]() {
    std::shared_ptr<ItemData> made = db.MakeItem(record->id);
    return made ? made : record;
  };

  if (record->carriable && record->affixRecord) {
    // A piece with its own affixes stays a record of its own.
    carriedChanged = true;
    // n plays no part for a piece with affixes: it enters as a single piece whatever n is.
    record->count = 1;
    GiveOwner(*record);
    // A GoodsItem is what counts as armour here, and WalkList3 returns the first one carried. A
    // second armour goes to the spare list even when there is room.
    const bool secondArmour = dynamic_cast<GoodsItem*>(record.get()) != nullptr && WalkList3() != nullptr;
    if (CountList3() < StaticTuning::bagListCap && !secondArmour) {
      carriedItems.push_back(record);
    } else {
      spareChanged = true;
      spareItems.push_back(record);
    }
    return record;
  }
  if (record->carriable) {
    carriedChanged = true;
    // The spare stack is tried before the carried one, so a plain piece with a spare stack grows
    // that stack even while the carried list has room.
    if (auto spare = FindStack(spareItems, record->id)) {
      spareChanged = true;
      spare->count += n;
      GiveOwner(*spare);
      // The pieces are now counted in the stack, while the record passed in is what comes back. A
      // caller that needs the stack itself has to find it by id.
      return record;
    }
    // Growing a carried stack adds no record, so neither the cap nor the armour rule is tested.
    if (auto carried = FindStack(carriedItems, record->id)) {
      carried->count += n;
      return record;
    }
    const bool secondArmour = dynamic_cast<GoodsItem*>(record.get()) != nullptr && WalkList3() != nullptr;
    if (CountList3() < StaticTuning::bagListCap && !secondArmour) {
      GiveOwner(*record);
      // The cap counts records, not pieces, so all n enter as one record and use one place.
      record->count = n;
      carriedItems.push_back(record);
      return record;
    }
    spareChanged = true;
    std::shared_ptr<ItemData> made = fresh();
    made->count = n;
    GiveOwner(*made);
    spareItems.push_back(made);
    return made;
  }

  // Neither of these lists has a cap or an owner to give. The flag set below must belong to the
  // same list as the one chosen here.
  ItemList& list = record->isChest ? otherItems : consumables;
  (record->isChest ? otherChanged : consumablesChanged) = true;
  if (auto held = FindById(list, record->id)) {
    held->count += n;
    return record;
  }
  std::shared_ptr<ItemData> made = fresh();
  made->count = n;
  list.push_back(made);
  return made;
}

// Walks from the newest record back. A fragment joins a stack of its own id; if it meets another
// id first and n is enough for a book, it converts at once. Leftover fragments go back in through
// AddItemById, where they can still reach an older stack.
std::shared_ptr<ItemData> Bag::AddSkillBook(const std::shared_ptr<SkillBookItem>& book, int n) {
  skillBooksChanged = true;
  const bool fragment = book->IsFragment();
  // A book of fewer than one fragment never joins (and is never divided by).
  const bool joins = fragment && book->needCount >= 1;
  if (skillBooks.empty()) {
    // The loop below never runs on an empty list, so the conversion has to be tested here as well.
    if (joins && n >= book->needCount) return ConvertFragments(book, n);
  } else {
    for (auto it = skillBooks.rbegin(); it != skillBooks.rend(); ++it) {
      // A copy of the pointer, not a reference into the list: MergeFragments uses it while the
      // list may grow or lose that very record.
      const std::shared_ptr<SkillBookItem> r = *it;
      if (fragment) {
        // Both fragment paths may change skillBooks and so invalidate the iterator; returning at
        // once keeps it from being used again.
        if (r->id == book->id) return MergeFragments(r, *book, n);
        if (joins && n >= book->needCount) return ConvertFragments(book, n);
      } else if (r->id == book->id) {
        r->count += n;
        return r;
      }
    }
  }
  // Reached when no record of the id exists and the fragments, if any, are too few to convert.
  std::shared_ptr<SkillBookItem> made = ItemMaker::Get().MakeSkillBookItem(book->id);
  if (!made) made = book;
  made->count = n;
  skillBooks.push_back(made);
  return made;
}

std::shared_ptr<ItemData> Bag::MergeFragments(const std::shared_ptr<SkillBookItem>& stack, const SkillBookItem& given,
                                              int n) {
  stack->count += n;
  const int need = given.needCount;
  // Also guards the division below against a need of 0.
  if (need < 1 || stack->count < need) return stack;
  // A stack of 7 given 15 more with a need of 10 holds 22: 2 books are added and 2 fragments stay
  // in the stack.
  const int total = stack->count;
  const int books = total / need;
  const int rest = total - books * need;
  std::shared_ptr<ItemData> held =
      AddItemToBag(ItemMaker::Get().MakeSkillBookItem(SkillBookItem::BaseId(stack->id)), books);
  if (rest < 1) {
    // Erased by identity, because adding the books may have changed the list since the stack was
    // found.
    Erase(skillBooks, stack);
  } else {
    stack->count = rest;
  }
  return held;
}

// Both callers make sure that need is at least 1 and n at least need, so the division is defined
// and at least one book results.
std::shared_ptr<ItemData> Bag::ConvertFragments(const std::shared_ptr<SkillBookItem>& book, int n) {
  // The id and the need are copied before MakeWholeBook turns this same record into the whole
  // book; the leftover fragments still need the old id.
  const std::string fragmentId = book->id;
  const int need = book->needCount;
  book->MakeWholeBook();
  const int books = n / need;
  const int rest = n - books * need;
  std::shared_ptr<ItemData> held = AddItemToBag(book, books);
  // With n = 23 and a need of 10, 2 books go in and 3 fragments return under the old id. The rest
  // is below the need, so it cannot convert again by itself, though it may complete a book with a
  // stack already held.
  if (books >= 1 && rest >= 1) AddItemById(fragmentId, rest);
  return held;
}

std::shared_ptr<ItemData> Bag::AddItemById(const std::string& itemId, int n) {
  const ItemMaker& db = ItemMaker::Get();
  std::shared_ptr<ItemData> record = db.MakeItem(itemId);
  if (!record) {
    std::shared_ptr<ItemData> book = db.MakeSkillBookItem(itemId);
    if (!book) return nullptr;
    // The book made here is returned, not the result of AddItemToBag, which may be another record
    // or a joined whole book.
    AddItemToBag(book, n);
    return book;
  }
  if (!record->carriable) {
    AddItemToBag(record, n);
    return record;
  }
  // Carriable items are added one piece at a time, each from its own record.
  if (n <= 0) return record;
  AddItemToBag(record, 1);
  std::shared_ptr<ItemData> last = record;
  // Each piece finds its own place. With one free place and three pieces with affixes, the first
  // is carried and the other two go to spare; plain pieces would join the first one's stack
  // instead.
  for (int added = 1; added < n; ++added) {
    std::shared_ptr<ItemData> next = db.MakeItem(itemId);
    // Pieces already added stay in the bag, and the last of them is returned.
    if (!next) break;
    // Given here because a piece that joins a stack gets no owner from AddItemToBag, yet it may be
    // the record returned.
    GiveOwner(*next);
    AddItemToBag(next, 1);
    last = next;
  }
  return last;
}

std::shared_ptr<ItemData> Bag::AddItemWithTip(GameCtl* ctl, const std::string& itemId, int n) {
  // The tip comes before the adding, so it shows even when no item can be made from the id.
  // Without a controller or a tip layout the item is still added.
  if (ctl != nullptr && ctl->tipLayout != nullptr) {
    ctl->tipLayout->ShowTip(std::string(kAddTipHead) + itemId + std::string(kAddTipCount) + std::to_string(n));
  }
  return AddItemById(itemId, n);
}

// ---- Finding -------------------------------------------------------------------------

std::shared_ptr<ItemData> Bag::FindItemInList2(std::string_view itemId, int n) const {
  return FindIn(consumables, itemId, n);
}
std::shared_ptr<ItemData> Bag::FindSpare(std::string_view itemId, int n) const { return FindIn(spareItems, itemId, n); }
std::shared_ptr<ItemData> Bag::FindItemInList5Alt(std::string_view itemId, int n) const {
  return FindIn(otherItems, itemId, n);
}
std::shared_ptr<ItemData> Bag::FindItemInList3(std::string_view itemId, int n) const {
  return FindIn(carriedItems, itemId, n);
}
std::shared_ptr<SkillBookItem> Bag::FindItemInList4Alt(std::string_view itemId, int n) const {
  return FindIn(skillBooks, itemId, n);
}

// Counts are not summed across lists: 2 among the consumables and 2 spare do not satisfy n = 3.
std::shared_ptr<ItemData> Bag::FindItemAnyList(std::string_view itemId, int n) const {
  if (auto r = FindItemInList2(itemId, n)) return r;
  if (auto r = FindSpare(itemId, n)) return r;
  if (auto r = FindItemInList5Alt(itemId, n)) return r;
  if (auto r = FindItemInList3(itemId, n)) return r;
  return FindItemInList4Alt(itemId, n);
}

std::shared_ptr<ItemData> Bag::WalkList3() const {
  for (const auto& record : carriedItems) {
    if (dynamic_cast<GoodsItem*>(record.get()) != nullptr) return record;
  }
  return nullptr;
}

std::shared_ptr<ItemData> Bag::PickRandomItem(engine::Random* source) const {
  engine::Random& rng = source != nullptr ? *source : engine::Random::Global();
  auto at = [&rng](const ItemList& list) {
    // The size serves as Next's upper bound, so that bound has to be exclusive. The list must not
    // be empty; each call below tests that first.
    return list[static_cast<size_t>(rng.Next(0, static_cast<int>(list.size())))];
  };
  // The first draw happens only when there are consumables, so the number of draws taken from a
  // seeded source depends on the bag's contents. If the draw fails and there are no spare items,
  // consumables are still used further down.
  if (!consumables.empty() && rng.Next(0, 10) >= 5) return at(consumables);
  if (!spareItems.empty()) return at(spareItems);
  if (!consumables.empty()) return at(consumables);
  return nullptr;
}

// ---- Taking and removing -------------------------------------------------------------

std::shared_ptr<ItemData> Bag::TakeFromList2(std::string_view itemId, int n) {
  return TakeMarking(consumables, itemId, n, consumablesChanged);
}

std::shared_ptr<ItemData> Bag::TakeSpare(std::string_view itemId, int n) {
  return TakeMarking(spareItems, itemId, n, spareChanged);
}

std::shared_ptr<ItemData> Bag::TakeOther(std::string_view itemId, int n) {
  return TakeMarking(otherItems, itemId, n, otherChanged);
}

std::shared_ptr<ItemData> Bag::TakeCarried(std::string_view itemId, int n) {
  auto r = TakeFrom(carriedItems, itemId, n);
  if (r) (r->carriable ? carriedChanged : spareChanged) = true;
  return r;
}

std::shared_ptr<SkillBookItem> Bag::TakeSkillBook(std::string_view itemId, int n) {
  // Set even when the id is not found, unlike in TakeMarking.
  skillBooksChanged = true;
  return TakeFrom(skillBooks, itemId, n);
}

std::shared_ptr<ItemData> Bag::TakeFoundItem(std::string_view itemId, int n) {
  if (FindItemInList2(itemId, n)) return TakeFromList2(itemId, n);
  if (FindSpare(itemId, n)) return TakeSpare(itemId, n);
  if (FindItemInList5Alt(itemId, n)) return TakeOther(itemId, n);
  if (FindItemInList3(itemId, n)) return TakeCarried(itemId, n);
  if (FindItemInList4Alt(itemId, n)) return TakeSkillBook(itemId, n);
  return nullptr;
}

// The first list that knows the id is used, whatever its count. With 1 consumable and 5 spare,
// taking 3 removes the consumable record and leaves the spare alone, where TakeFoundItem would
// take the 3 from spare.
std::shared_ptr<ItemData> Bag::TakeItemById(std::string_view itemId, int n) {
  if (auto r = TakeFromList2(itemId, n)) return r;
  if (auto r = TakeSpare(itemId, n)) return r;
  if (auto r = TakeOther(itemId, n)) return r;
  return TakeCarried(itemId, n);
}

// The record must not be null and should stand in the consumables, the one list searched here.
std::shared_ptr<ItemData> Bag::RemoveCountList2(const std::shared_ptr<ItemData>& record, int n) {
  record->count -= n;
  if (record->count < 1) Erase(consumables, record);
  consumablesChanged = true;
  return record;
}

std::shared_ptr<ItemData> Bag::RemoveCountList5(const std::shared_ptr<ItemData>& record, int n) {
  record->count -= n;
  if (record->count < 1) Erase(otherItems, record);
  otherChanged = true;
  return record;
}

void Bag::RemoveCount(const std::shared_ptr<ItemData>& record, int n) {
  spareChanged = true;
  record->count -= n;
  if (record->count >= 1) return;
  // Books stand only in skillBooks, so the other lists need no search.
  if (auto book = std::dynamic_pointer_cast<SkillBookItem>(record)) {
    Erase(skillBooks, book);
    skillBooksChanged = true;
    return;
  }
  carriedChanged = true;
  spareChanged = true;
  // A special item has an entry stored under its key and a place in the run's count; both go when
  // its last piece does.
  if (!record->prefsKey.empty()) {
    RunState::GetInstanceRun().DecSpecialItemCount();
    engine::Prefs::Get().DeleteKey(record->prefsKey);
  }
  // The caller need not say which list holds the record, since Erase does nothing where it is
  // absent. The other items are not searched; RemoveCountList5 serves that list.
  Erase(consumables, record);
  Erase(spareItems, record);
  Erase(carriedItems, record);
}

// ---- Moving --------------------------------------------------------------------------

std::shared_ptr<ItemData> Bag::MoveToList3(const std::shared_ptr<ItemData>& record) {
  // The pointer passed in must be the caller's own copy, not a reference to the list's element,
  // because it is read again after the erase. The record moves whole, with its count, and does not
  // join a stack of the same id.
  Erase(spareItems, record);
  carriedItems.push_back(record);
  carriedChanged = true;
  spareChanged = true;
  return record;
}

std::shared_ptr<ItemData> Bag::MoveToList1(const std::shared_ptr<ItemData>& record) {
  Erase(carriedItems, record);
  spareItems.push_back(record);
  carriedChanged = true;
  spareChanged = true;
  return record;
}

// ---- The carried list's rules ----------------------------------------------------------

Bag::MoveRefusal Bag::CarryRefusal(const ItemData& record) const {
  // Tested first, so a second armour offered to a full list is refused as CarriedFull.
  if (CountList3() >= StaticTuning::bagListCap) return MoveRefusal::CarriedFull;
  if (dynamic_cast<const GoodsItem*>(&record) != nullptr && WalkList3() != nullptr) return MoveRefusal::SecondArmour;
  return MoveRefusal::None;
}

Bag::MoveRefusal Bag::SpareRefusal(const ItemData& record, bool battleKeepsCarried) const {
  if (battleKeepsCarried) return MoveRefusal::BattleKeepsCarried;
  auto weapon = [](const ItemData& r) {
    // An EquipItemExtra is also an EquipItem, so the second cast is what keeps hidden weapons out
    // of the count.
    return dynamic_cast<const EquipItem*>(&r) != nullptr && dynamic_cast<const EquipItemExtra*>(&r) == nullptr;
  };
  if (!weapon(record)) return MoveRefusal::None;
  const auto weapons =
      std::count_if(carriedItems.begin(), carriedItems.end(), [&](const auto& r) { return weapon(*r); });
  // Assumes the record is itself carried, so a count of 1 means it is the one left. Records are
  // counted, not pieces: a single stack of 2 is still the last weapon.
  return weapons == 1 ? MoveRefusal::LastWeapon : MoveRefusal::None;
}

Bag::MoveRefusal Bag::Carry(const std::shared_ptr<ItemData>& record) {
  // None is also the answer for a null record, so it does not prove that something moved.
  if (!record) return MoveRefusal::None;
  const MoveRefusal refusal = CarryRefusal(*record);
  if (refusal == MoveRefusal::None) MoveToList3(record);
  return refusal;
}

Bag::MoveRefusal Bag::Spare(const std::shared_ptr<ItemData>& record, bool battleKeepsCarried) {
  if (!record) return MoveRefusal::None;
  const MoveRefusal refusal = SpareRefusal(*record, battleKeepsCarried);
  if (refusal == MoveRefusal::None) MoveToList1(record);
  return refusal;
}

// ---- Skill books of a slot skill -------------------------------------------------------

bool Bag::UpgradeSkillWithBooks(Skill& skill) {
  const int level = skill.GetLevel();
  const int need = BooksForUpgrade(level);
  // The skill's name serves as the book id. Level 8 needs 3 books and level 10 needs 9; level 7
  // gives 0 and is refused here. The books must all be in one record.
  if (need < 1 || !FindItemInList4Alt(skill.GetName(), need)) return false;
  TakeSkillBook(skill.GetName(), need);
  skill.SetExpForLevel(level + 1);
  return true;
}

// ---- Saved form ----------------------------------------------------------------------

std::string Bag::CarriedToText() { return WriteList(carriedItems, ItemMaker::equipKey, true, carriedTexts); }
// Uses the same kind key as the carried list, so an item that moves between the two is still
// looked up in the same catalogue.
std::string Bag::SpareToText() { return WriteList(spareItems, ItemMaker::equipKey, true, spareTexts); }
std::string Bag::ConsumablesToText() { return WriteList(consumables, ItemMaker::consumableKey, true, consumableTexts); }
std::string Bag::OtherToText() { return WriteList(otherItems, ItemMaker::chestKey, true, otherTexts); }
// Books are written as reference and count even if they have a key, hence the false.
std::string Bag::SkillBooksToText() { return WriteList(skillBooks, ItemMaker::skillBookKey, false, skillBookTexts); }

std::vector<std::string> Bag::ParseListText(std::string_view text) {
  std::vector<std::string> texts;
  if (text.empty() || text == kEmptyListText) return texts;
  if (text.size() <= OutsideJson::kStoredCap && ReadPlainList(text, texts)) return texts;
  // Drops entries the plain reader had already added before it gave up; without this they would
  // appear twice.
  texts.clear();
  nlohmann::ordered_json list = OutsideJson::ParseStored(text);
  if (!list.is_array()) throw InvalidValueError("bag list is not a list");
  texts.reserve(list.size());
  // The parsed list is thrown away: its texts are moved out, not copied.
  for (auto& entry : list) {
    if (entry.is_string()) texts.push_back(std::move(entry.get_ref<std::string&>()));
  }
  return texts;
}

// Reads the five text lists, which must be filled beforehand. The owner is set first because
// GiveOwner copies it to each weapon during the fill. The changed flags are left as they were.
void Bag::RestoreFromTexts(PlayerData* player) {
  owner = player;
  const ItemMaker& db = ItemMaker::Get();
  // Reads one entry: the reference before the last separator, the count after it.
  auto readEntry = [&db](std::string_view kindKey, const std::string& text) -> std::shared_ptr<ItemData> {
    // The last separator is used because an id may contain one: "a_b_3" gives the reference "a_b"
    // and the count 3.
    const size_t cut = text.rfind(kCountSeparator);
    if (cut == std::string::npos) return nullptr;
    int n = 0;
    try {
      n = Utils::ParseIntText(std::string_view(text).substr(cut + 1));
    } catch (const InvalidValueError&) {
      return nullptr;
    }
    std::string_view ref = std::string_view(text).substr(0, cut);
    std::string_view affixText;
    // "12~x_y_1" has already lost its "_1"; the first mark then splits it into the reference "12"
    // and the affixes "x_y".
    if (const size_t mark = ref.find(kAffixMark); mark != std::string_view::npos) {
      affixText = ref.substr(mark + 1);
      ref = ref.substr(0, mark);
    }
    std::shared_ptr<ItemData> record = db.ResolveItem(kindKey, std::string(ref));
    if (!record) return record;
    record->count = n;
    // Affixes that do not read leave the piece plain rather than lose it.
    if (!affixText.empty() && db.TakesAffixes(*record)) record->affixRecord = BWItem::FromAffixText(affixText);
    return record;
  };
  // A special item is saved as its key alone: the item is the entry stored under the key
  // (none once the item has left a bag), and it keeps the key.
  auto read = [&readEntry](std::string_view kindKey, const std::string& text) -> std::shared_ptr<ItemData> {
    if (!RunState::IsSpecialItemKey(text)) return readEntry(kindKey, text);
    std::shared_ptr<ItemData> record = readEntry(kindKey, RunState::GetSpecialItemEntry(text));
    // Keeping the key makes the next WriteList store the item and write its key alone again.
    if (record) record->prefsKey = text;
    return record;
  };
  auto fill = [&](const std::vector<std::string>& texts, std::string_view kindKey, ItemList& list, bool weapons) {
    list.clear();
    list.reserve(texts.size());
    for (const std::string& text : texts) {
      std::shared_ptr<ItemData> record = read(kindKey, text);
      // An entry that cannot be read or resolved is skipped and the rest still load, so the list
      // may end up shorter than its texts.
      if (!record) continue;
      if (weapons) GiveOwner(*record);
      list.push_back(std::move(record));
    }
  };
  fill(carriedTexts, ItemMaker::equipKey, carriedItems, true);
  fill(spareTexts, ItemMaker::equipKey, spareItems, true);
  fill(consumableTexts, ItemMaker::consumableKey, consumables, false);
  fill(otherTexts, ItemMaker::chestKey, otherItems, false);
  skillBooks.clear();
  skillBooks.reserve(skillBookTexts.size());
  for (const std::string& text : skillBookTexts) {
    // The cast gives null both for an unread entry and for an item that is not a skill book, and
    // both are passed over.
    auto book = std::dynamic_pointer_cast<SkillBookItem>(read(ItemMaker::skillBookKey, text));
    if (book) skillBooks.push_back(std::move(book));
  }
}

}  // namespace game
