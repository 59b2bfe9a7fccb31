/*
 * Fills leaderboard rows from the server's entries and carries a duel from the tap to the battle.
 * OnRowTap asks the player, Challenge fetches the opponent's save, and OnUserSave checks it, takes
 * the token and posts the battle. The steps share rowData, the entry last put in the row: it gives
 * the user id to fetch and the value handed to the duel board. The fetch is answered later, so its
 * callback holds a Ref and not the bare row.
 */
#include "online/RankRow.h"

#include <memory>

#include "core/CryptoText.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "online/AesTextCipher.h"
#include "online/CumulativeRankPanel.h"
#include "online/OnlineKeys.h"
#include "online/RankTabsPanel.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;

namespace {

// The button and the row sit on the same object, so the whole row takes the tap. Without
// withChallenge btnTZ stays null, and OffersChallenge reads that as a row that offers no duel.
void BuildRow(engine::Object& root, bool withChallenge) {
  auto* tap = root.AddComponent<engine::Button>();
  auto* row = root.AddComponent<RankRow>();
  row->btn = tap;
  row->mContentRootObj = &root;
  row->textMC = AddLabel(&root, "textMC");
  row->textName = AddLabel(&root, "textName");
  row->textScore = AddLabel(&root, "textScore");
  if (withChallenge) row->btnTZ = AddLabel(&root, "btnTZ", "挑战")->GetObject();
}

}  // namespace

void RankRow::RegisterTemplates() {
  if (!engine::Resources::HasTemplate(std::string(kDuelRowTemplate)))
    engine::Resources::RegisterTemplate(std::string(kDuelRowTemplate),
                                        [](engine::Object& root) { BuildRow(root, true); });
  if (!engine::Resources::HasTemplate(std::string(kBoardRowTemplate)))
    engine::Resources::RegisterTemplate(std::string(kBoardRowTemplate),
                                        [](engine::Object& root) { BuildRow(root, false); });
}

void RankRow::RemapRefs(const engine::CloneMap& map) {
  textMC = map.Map(textMC);
  textName = map.Map(textName);
  textScore = map.Map(textScore);
  btnTZ = map.Map(btnTZ);
  txImage = map.Map(txImage);
  kuangImg = map.Map(kuangImg);
  btn = map.Map(btn);
  mContentRootObj = map.Map(mContentRootObj);
}

// Only whole numbers are written out: 42 gives "42", while 12.5 gives empty text, as do a missing
// key and an entry that is not an object.
std::string RankRow::EntryText(const Json& entry, std::string_view key) {
  if (!entry.is_object()) return {};
  const auto it = entry.find(std::string(key));
  if (it == entry.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}

// Going byte by byte does not break Chinese text, since in UTF-8 the byte of '<' is never part of
// a longer character. "<b>Li" becomes "＜b>Li"; with no opening sign left, the '>' can stay.
std::string RankRow::PlainText(const std::string& text) {
  // The labels read '<' as the start of a style tag; a name shows it as a look-alike.
  std::string out;
  for (char c : text) out += c == '<' ? std::string("＜") : std::string(1, c);
  return out;
}

// False for the player's own entry, so nobody is offered a duel with himself. SetEntry shows the
// marker by this test and OnRowTap repeats it, which keeps the marker and the tap in step.
bool RankRow::OffersChallenge() const {
  const ServerSession* session = ServerSession::instance.Get();
  return btnTZ && EntryText(rowData, k::kKeyUserId) != (session != nullptr ? session->userId : std::string());
}

void RankRow::SetEntry(int index, const std::string& prefix, const Json& entry) {
  // Stored before the marker is set, because OffersChallenge reads the user id from rowData.
  rowData = entry;
  if (textMC) textMC->text = std::to_string(index + 1);
  // Another player's name comes from the server: a long one is clipped to the row's width.
  if (textName) textName->text = PlainText(CryptoText::ClipText(EntryText(entry, k::kKeyName), kNameBytes, kNameClip));
  if (textScore) textScore->text = prefix + EntryText(entry, k::kKeyValue);
  if (engine::Object* marker = btnTZ.Get()) marker->SetActive(OffersChallenge());
}

void RankRow::SetOwnEntry(const std::string& prefix, const std::string& rankText, const std::string& scoreText) {
  const ServerSession* session = ServerSession::instance.Get();
  if (textMC) {
    // Nine digits at most keep std::stoi within an int, and digits only keep it from throwing.
    // "007" is shown as "7"; a text such as "-" is shown as it came.
    const bool whole =
        !rankText.empty() && rankText.size() <= 9 && rankText.find_first_not_of("0123456789") == std::string::npos;
    textMC->text = whole ? std::to_string(std::stoi(rankText)) : rankText;
  }
  if (textName) textName->text = PlainText(session != nullptr ? session->userName : std::string());
  if (textScore) textScore->text = prefix + std::string(kOwnSeparator) + scoreText;
  // The own row is never offered.
  rowData = Json::object();
  // With the own id in rowData, OffersChallenge is false even on a row that has btnTZ, so a tap
  // asks nothing.
  if (session != nullptr) rowData[std::string(k::kKeyUserId)] = session->userId;
  if (engine::Object* marker = btnTZ.Get()) marker->SetActive(false);
}

// A list cell is filled again with other entries, but one handler is enough: it reads rowData at
// the time of the tap.
void RankRow::BindClick() {
  if (clickBound) return;
  clickBound = true;
  if (engine::Button* b = btn.Get()) {
    b->onClick.Add([self = engine::Ref<RankRow>(this)] {
      if (RankRow* row = self.Get()) row->OnRowTap();
    });
  }
}

void RankRow::OnRowTap() {
  GameSound::Click();
  if (!OffersChallenge()) return;
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl == nullptr || !ctl->tipLayout) return;
  ctl->tipLayout->ShowConfirm(
      std::string(kChallengeQuestion),
      [self = engine::Ref<RankRow>(this)] {
        if (RankRow* row = self.Get()) row->Challenge();
        return false;
      },
      [] { return false; }, false);
}

// The loading sign put up here is taken down by OnUserSave, whatever the answer holds. No token is
// looked for yet.
void RankRow::Challenge() {
  GameCtl* ctl = GameCtl::instance.Get();
  ServerSession* session = ServerSession::instance.Get();
  if (ctl == nullptr || session == nullptr) return;
  ctl->ShowLoading(true, std::string(ServerSession::kLoadingText));
  session->RequestUserSave(EntryText(rowData, k::kKeyUserId), [self = engine::Ref<RankRow>(this)](const Json* data) {
    if (RankRow* row = self.Get()) row->OnUserSave(data);
  });
}

std::optional<std::string> RankRow::ReadOpponentSave(const std::string& saveText) {
  if (saveText.empty()) return std::nullopt;
  std::optional<std::string> plain = AesTextCipher::DecryptText(saveText, AesTextCipher::SharedKey());
  if (!plain || !PlayerData::ReadSaveSummary(*plain)) return std::nullopt;
  return plain;
}

void RankRow::OnUserSave(const Json* data) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl == nullptr) return;
  ctl->ShowLoading(false, "");
  auto tip = [ctl](std::string_view text) {
    if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(text), true);
  };
  // The save is read and checked before anything is taken: one that does not decipher to
  // a save with a hero counts as no save.
  const std::string saveText = data != nullptr ? EntryText(*data, k::kKeySaveText) : std::string();
  const std::optional<std::string> plain = ReadOpponentSave(saveText);
  if (!plain) {
    tip(kNoSaveTip);
    return;
  }
  // The token is looked for after the save has passed and taken only when found, so a failed
  // challenge costs nothing.
  const std::shared_ptr<Bag> bag = ctl->GetHeroBag();
  if (!bag || !bag->FindItemAnyList(kChallengeItemId, 1)) {
    tip(kNoItemTip);
    return;
  }
  bag->TakeOther(kChallengeItemId, 1);
  RankTabsPanel* tabs = ctl->hdLayout.Get();
  CumulativeRankPanel* board = tabs != nullptr ? tabs->ljLayout.Get() : nullptr;
  const std::string value = EntryText(rowData, k::kKeyValue);
  // The duel board keeps the opponent's value for this duel; an entry without one counts as 100.
  if (board != nullptr) board->score = value.empty() ? kDefaultScore : Utils::ParseIntText(value);
  auto info = BtlInfo::MakeBtlInfo(ctl, std::string(kDuelName), -1, BtlInfo::Type::LJ);
  // The save must be in the battle before BuildEnemyLists, which makes the opponent's team from
  // it.
  info->opponentSave = *plain;
  info->BuildEnemyLists();
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
  if (tabs != nullptr) tabs->Hide();
}

}  // namespace game
