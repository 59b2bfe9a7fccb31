/*
 * Shows reward entries as rows, collects ticks, and grants the picked entries to the team.
 * ShowAwards stores the entries, the required number and the callback, then wires each row's
 * button to ShowEntryDetail and its toggle to OnEntryToggled. When the number of ticks matches,
 * OnEntryToggled calls back, hides the list and passes each pick to Grant. Granting and details
 * both read the raw entry text through ParseEntry, so the entry format is decided in one place.
 */
#include "game/AwardSelectPanel.h"

#include <algorithm>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "items/ItemDb.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// Text that is no number counts as 0, so an item entry with a broken count can be shown but grants
// nothing.
int AmountOr0(std::string_view text) {
  try {
    return Utils::ParseIntText(text);
  } catch (const InvalidValueError&) {
    return 0;
  }
}

// Removes only the first occurrence, wherever in the text it stands.
std::string Without(std::string_view text, std::string_view marker) {
  std::string s(text);
  const size_t at = s.find(marker);
  if (at != std::string::npos) s.erase(at, marker.size());
  return s;
}

}  // namespace

// Reads "#[物品]sword×3" as an Item with key "sword" and amount 3. The resource marker is looked for
// first, so it wins when both are present. Without a separator the whole body is the key and the
// amount stays 0.
AwardSelectPanel::Entry AwardSelectPanel::ParseEntry(std::string_view raw) {
  std::string_view text = raw;
  if (text.substr(0, kHiddenPrefix.size()) == kHiddenPrefix) text.remove_prefix(kHiddenPrefix.size());
  Entry e;
  if (text.find(kResourceMarker) != std::string_view::npos) {
    const std::string body = Without(text, kResourceMarker);
    // Searched from the right, so a key may itself contain the separator: "a+b+5" gives key "a+b"
    // and amount 5.
    const size_t at = body.rfind(kAmountSeparator);
    e.kind = Entry::Kind::Resource;
    e.key = body.substr(0, at);
    if (at != std::string::npos) e.amount = AmountOr0(std::string_view(body).substr(at + kAmountSeparator.size()));
  } else if (text.find(kItemMarker) != std::string_view::npos) {
    const std::string body = Without(text, kItemMarker);
    const size_t at = body.find(kCountSeparator);
    e.kind = Entry::Kind::Item;
    e.key = body.substr(0, at);
    if (at != std::string::npos) e.amount = AmountOr0(std::string_view(body).substr(at + kCountSeparator.size()));
  } else {
    e.kind = Entry::Kind::Person;
    e.key = std::string(text);
  }
  return e;
}

// Drops one hidden prefix; the resource and item markers stay in the shown text.
std::string AwardSelectPanel::ShownText(std::string_view entry) {
  if (entry.substr(0, kHiddenPrefix.size()) == kHiddenPrefix) entry.remove_prefix(kHiddenPrefix.size());
  return std::string(entry);
}

std::shared_ptr<Team> AwardSelectPanel::RunTeam() const { return gameCtl ? gameCtl->team : nullptr; }

// Prefers the tip layout of this panel's own gameCtl, then that of the GameCtl singleton. Null
// when neither has one, so callers must check.
TipLayout* AwardSelectPanel::Tips() const {
  if (gameCtl && gameCtl->tipLayout) return gameCtl->tipLayout.Get();
  if (GameCtl::instance.Get() && GameCtl::instance->tipLayout) return &*GameCtl::instance->tipLayout;
  return nullptr;
}

void AwardSelectPanel::ShowAwards(const std::string& text, int picks, const std::vector<std::string>& entries,
                                  OnAwardSelectDlg callback) {
  GameSound::Play(CoreKeys::kTipSound);
  Show();
  if (textContent) textContent->text = text;
  // Clears the rows of an earlier showing; their toggles carry indexes into the old entries.
  Utils::DestroyChildren(sltContent.Get());
  entries_ = entries;
  picks_.clear();
  required_ = picks;
  callback_ = std::move(callback);
  for (size_t i = 0; i < entries_.size(); ++i) {
    engine::Object* row = ResCache::GetInstanceRes().MakeFromTemplate(std::string(kRowTemplate), sltContent.Get());
    if (!row) continue;
    row->SetLocalScale(1.0f);
    const std::string entry = entries_[i];
    if (engine::Object* b = row->Find(kRowButtonName)) {
      if (auto* button = b->GetComponent<engine::Button>()) {
        if (engine::Text* label = button->Label()) label->text = ShownText(entry);
        // Captures the text by value, since entries_ is replaced by the next ShowAwards.
        button->onClick.Add([this, entry] { ShowEntryDetail(entry); });
      }
    }
    if (auto* toggle = row->GetComponentInChildren<engine::Toggle>(true)) {
      // Counts entries, not rows, so a row that could not be made does not shift the picks after
      // it.
      const int index = static_cast<int>(i);
      toggle->onValueChanged.Add([this, index](bool on) { OnEntryToggled(index, on); });
    }
  }
}

// Keeps picks_ in the order ticked: with two required, ticking entry 2 and then entry 0 reports
// {2, 0}. Unticking removes the index, and ticking it again puts it last.
void AwardSelectPanel::OnEntryToggled(int index, bool on) {
  GameSound::Click();
  if (on) {
    picks_.push_back(index);
  } else if (auto it = std::find(picks_.begin(), picks_.end(), index); it != picks_.end()) {
    picks_.erase(it);
  }
  // Nothing is reported or granted until the count matches exactly.
  if (static_cast<int>(picks_.size()) != required_) return;
  // Copies: the callback may open the list again with new entries.
  const std::vector<int> picks = picks_;
  const std::vector<std::string> entries = entries_;
  if (callback_) callback_(picks);
  Hide();
  for (int pick : picks) {
    // This method is public and takes any index, so an index outside the entries is passed over
    // here.
    if (pick >= 0 && pick < static_cast<int>(entries.size())) Grant(entries[static_cast<size_t>(pick)]);
  }
}

// Grants nothing without a team. Items need an id and a positive count, while a resource amount is
// handed on as read, 0 included.
void AwardSelectPanel::Grant(const std::string& entry) {
  const Entry e = ParseEntry(entry);
  std::shared_ptr<Team> team = RunTeam();
  if (!team) return;
  switch (e.kind) {
    case Entry::Kind::Resource:
      team->AddResource(e.key, e.amount);
      break;
    case Entry::Kind::Item:
      if (!e.key.empty() && e.amount > 0) team->GetBag().AddItemById(e.key, e.amount);
      break;
    case Entry::Kind::Person:
      break;
  }
}

void AwardSelectPanel::ShowEntryDetail(const std::string& entry) {
  GameSound::Click();
  const Entry e = ParseEntry(entry);
  TipLayout* tips = Tips();
  switch (e.kind) {
    case Entry::Kind::Item: {
      // Created just for its description; it is not put in the bag.
      auto item = ItemDb::GetInstanceItemDb().CreateItem(e.key);
      if (item && tips) tips->ShowTitledTip(std::nullopt, item->GetDesc(), true);
      break;
    }
    case Entry::Kind::Resource: {
      std::string text = entry;
      // The two point resources get an explanation in place of the entry text.
      if (e.key == kPointsKey) text = kPointsTip;
      if (e.key == kPoints2Key) text = kPoints2Tip;
      if (tips) tips->ShowTitledTip(std::nullopt, text, true);
      break;
    }
    case Entry::Kind::Person: {
      // Builds a unit from the id for the info view to show; the team is not changed.
      std::shared_ptr<UnitData> person = PersonFactory::GetPersonFactory().MakePerson(e.key, "", 0, -1);
      MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open_Look, person);
      break;
    }
  }
}

void AwardSelectPanel::AddTeamNumber(int amount, bool which) {
  std::shared_ptr<Team> team = RunTeam();
  if (!team) return;
  // which picks the resource: true adds to kPoints, false to kPoints2.
  team->AddResource(which ? ResourceKeys::kPoints : ResourceKeys::kPoints2, amount);
}

void AwardSelectPanel::OnTap(const engine::Gesture& /*gesture*/) {}

}  // namespace game
