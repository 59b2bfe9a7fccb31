/*
 * Builds and runs the arena screen: it fetches the current champion, offers a fight against it at
 * one of three tiers and turns the result into rewards or an upload. ShowInit starts a query whose
 * answer reaches ShowChampion, which fills the view and the tier rows. StartChallenge and
 * OnTierChosen then post a battle, and FinishChallenge takes its result back, either granting
 * tiers and querying again or uploading the player's own record. Query and upload share one
 * request handle, call_, and each has one fallback address. The loaded champion is the state that
 * decides whether a challenge can start.
 */
#include "online/ArenaChampionPanel.h"

#include <nlohmann/json.hpp>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/MoreSelectDlg.h"
#include "core/MsgCenter.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/ArenaRewards.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Http.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "online/OnlineKeys.h"
#include "online/RankTabsPanel.h"
#include "online/ServerSession.h"
#include "world/HeroRecord.h"
#include "world/SectMgr.h"

namespace game {

namespace k = OnlineKeys;
using Json = nlohmann::ordered_json;

namespace {

// Takes null, so the result of a Find can be passed straight in without a check.
engine::Button* ButtonOf(engine::Object* o) { return o != nullptr ? o->GetComponent<engine::Button>() : nullptr; }

using ArenaAnswer = ServerSession::ArenaAnswer;
ArenaAnswer ReadAnswer(const std::string& body) { return ServerSession::ReadArenaAnswer(body); }

}  // namespace

// The root is switched off before the component goes on and is left off, so a built panel stays
// hidden until it is shown. The main part, the name editor and the row template start hidden too,
// each switched on by its own step later.
ArenaChampionPanel* ArenaChampionPanel::Build(engine::Object* parent, GameCtl* ctl, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ArenaChampionPanel>();
  LinkPanel(*panel, ctl);
  engine::Object* main = root->CreateChild("mainTr");
  panel->infoText = AddLabel(main, "infoText");
  panel->syText = AddLabel(main, "syText");
  panel->btnKQBX = AddButton(main, "btnKQBX", "开启宝箱");
  panel->btnStart = AddButton(main, "btnStart", "挑战擂主");
  panel->btnNickName = AddButton(main, "btnNickName", "修改昵称");
  engine::Object* row = main->CreateChild("tierItem");
  AddLabel(row, std::string(kRowLabel));
  AddButton(row, std::string(kRowButton), std::string(kClaimText), {.captionOnChild = true});
  row->SetActive(false);
  panel->rowTemplate = row;
  panel->contentTr = main->CreateChild("contentTr");
  main->SetActive(false);
  panel->mainTr = main;
  engine::Object* edit = root->CreateChild("layoutEdit");
  panel->inputName = edit->CreateChild("inputName")->AddComponent<engine::InputField>();
  panel->btnEdit = AddButton(edit, "btnEdit", "确定");
  edit->SetActive(false);
  panel->layoutEdit = edit;
  panel->btnDetail = AddButton(root, "btnDetail", "规则");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// After a clone each reference must point into the copy, so a new Ref to a child needs its own
// line here or the copy would keep driving the source's child.
void ArenaChampionPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
  rowTemplate = map.Map(rowTemplate);
  syText = map.Map(syText);
  infoText = map.Map(infoText);
  btnKQBX = map.Map(btnKQBX);
  btnDetail = map.Map(btnDetail);
  btnStart = map.Map(btnStart);
  btnEdit = map.Map(btnEdit);
  btnNickName = map.Map(btnNickName);
  layoutEdit = map.Map(layoutEdit);
  inputName = map.Map(inputName);
  mainTr = map.Map(mainTr);
  // Lets the copy's Awake bind its own buttons even if the source had already bound.
  bound_ = false;
}

// Binds the buttons once, with bound_ turning a second call away so that one click never runs an
// action twice. The handlers hold a Ref and look the panel up again at click time, since a
// button's handler may run after the panel is gone. btnEdit is not bound here but in ShowInit.
void ArenaChampionPanel::Awake() {
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  engine::Ref<ArenaChampionPanel> self = this;
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (ArenaChampionPanel::*action)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.Add([self, action] {
        GameSound::Click();
        if (ArenaChampionPanel* panel = self.Get()) (panel->*action)();
      });
    }
  };
  bind(btnKQBX, &ArenaChampionPanel::UseChest);
  bind(btnDetail, &ArenaChampionPanel::ShowRules);
  bind(btnStart, &ArenaChampionPanel::StartChallenge);
  bind(btnNickName, &ArenaChampionPanel::EditNickname);
  // The close button is the base's: hidden, then the hide's save.
}

PlayerData* ArenaChampionPanel::Player() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

void ArenaChampionPanel::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void ArenaChampionPanel::StickyTip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowStickyTip(text);
}

void ArenaChampionPanel::HideTips() const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowHideLoading(false);
}

// The day comes from the session's time, not from the device clock. Without a session the time is
// 0, so the text is that of day zero.
std::string ArenaChampionPanel::Today() const {
  return ArenaRewards::DayText(ServerSession::instance ? ServerSession::instance->time : 0);
}

// Static, so it can't use Today() and repeats its time lookup; the two must stay alike, because
// stamps are compared by day.
std::string ArenaChampionPanel::MakeArenaStamp() {
  return ArenaRewards::ReachedStamp(ArenaRewards::DayText(ServerSession::instance ? ServerSession::instance->time : 0));
}

std::string ArenaChampionPanel::EncodeScore(int64_t score) { return ArenaRewards::EncodeScore(score); }

// Text that does not decode counts as score 0.
int64_t ArenaChampionPanel::DecodeScore(const std::string& text) { return ArenaRewards::DecodeScore(text).value_or(0); }

// The number is appended with no separator, so the setting must end exactly where it belongs: a
// base ending in "lv=" and a stored 12 give "lv=12". Without a player the number is 0.
std::string ArenaChampionPanel::Address(std::string_view setting, std::string_view fallback) const {
  const PlayerData* player = Player();
  return engine::Prefs::Get().GetString(std::string(setting), std::string(fallback)) +
         std::to_string(player != nullptr ? player->GetStoredInt27() : 0);
}

void ArenaChampionPanel::RefreshChests() {
  const PlayerData* player = Player();
  if (engine::Text* t = syText.Get())
    t->text = "宝箱：" + std::to_string(player != nullptr ? player->GetStoredInt28() : 0);
}

// ---- Called from outside ----

void ArenaChampionPanel::ShowInit() {
  Show();
  if (engine::Object* main = mainTr.Get()) main->SetActive(false);
  QueryChampion();
  if (engine::Button* b = btnEdit.Get()) {
    // ShowInit runs again on every visit and after won challenges, so the old handler is removed
    // first; otherwise one click would save the name several times.
    b->onClick.RemoveAll();
    engine::Ref<ArenaChampionPanel> self = this;
    b->onClick.Add([self] {
      GameSound::Click();
      if (ArenaChampionPanel* panel = self.Get()) panel->SaveNickname();
    });
  }
}

void ArenaChampionPanel::GrantTierRewards(int64_t score) {
  if (PlayerData* player = Player()) ArenaRewards::GrantTiers(*player, score, Today());
}

// Takes over when a challenge is won. Both paths end the battle first and then bring back the
// screen that OnTierChosen hid. Tier 2 and above go straight to the upload, which grants the tier
// rewards only once the server accepts. Lower tiers wait for the titled tip to call back, then
// grant the rewards and query again.
void ArenaChampionPanel::FinishChallenge(int tier, int64_t score, std::function<void()> endBattle) {
  engine::Ref<ArenaChampionPanel> self = this;
  auto showArena = [self] {
    ArenaChampionPanel* panel = self.Get();
    GameCtl* ctl = panel != nullptr ? panel->gameCtlN.Get() : nullptr;
    if (ctl != nullptr && ctl->hdLayout) ctl->hdLayout->Show();
    return panel;
  };
  if (tier >= 2) {
    if (endBattle) endBattle();
    GameCtl* ctl = gameCtlN.Get();
    if (ArenaChampionPanel* panel = showArena(); panel != nullptr && ctl != nullptr) {
      // The panel has to be shown before the upload starts, as OnDisable cancels whatever request
      // is in call_.
      panel->Show();
      panel->UploadChampion(HeroRecord::BuildHeroRecordText(*ctl, static_cast<int>(score)), score);
    }
    return;
  }
  auto after = [showArena, score, endBattle] {
    if (endBattle) endBattle();
    if (ArenaChampionPanel* panel = showArena()) {
      // Granted before ShowInit, so the rows built from the coming answer already read the new
      // marks.
      panel->GrantTierRewards(score);
      panel->ShowInit();
    }
    return false;
  };
  GameCtl* ctl = gameCtlN.Get();
  // With no tip to wait for, the follow-up runs at once, so the battle still ends and the rewards
  // are still granted.
  if (ctl == nullptr || !ctl->tipLayout) {
    after();
    return;
  }
  // Only tiers below 2 get here, and a negative one takes the first name, so the index is 0 or 1.
  const size_t at = static_cast<size_t>(tier < 0 ? 0 : tier);
  ctl->tipLayout->ShowTitledCallbackTip(std::string(kTierNames[at]), std::string(kScoreLead) + std::to_string(score),
                                        after);
}

// Score and record are kept in fields because the success answer is shown from them, not from
// anything the server sends back. Clearing uploadRetried gives each new upload its own single
// fallback.
void ArenaChampionPanel::UploadChampion(const std::string& recordText, int64_t score) {
  pendingScore = score;
  ownRecordText = recordText;
  StickyTip(std::string(kUploadingTip));
  uploadRetried = false;
  RunUpload(Address(kUploadSetting, kDefaultUpload), recordText);
}

// ---- The arena ----

void ArenaChampionPanel::QueryChampion() {
  StickyTip(std::string(kQueryingTip));
  queryRetried = false;
  RunQuery(Address(kQuerySetting, kDefaultQuery));
}

// The first failure moves to the second address and the second one gives up, so one query makes at
// most two requests. QueryChampion clears the flag.
void ArenaChampionPanel::RetryQuery() {
  if (queryRetried) {
    // The fallback failed too: no waiting tip stays up.
    HideTips();
    StickyTip(std::string(kNetworkTip));
    return;
  }
  queryRetried = true;
  RunQuery(Address(kQuery2Setting, kDefaultQuery2));
}

// Sends one request and keeps its handle in call_, through which OnDisable can cancel it. Without
// a controller there is no token, and nothing is sent.
void ArenaChampionPanel::RunQuery(const std::string& url) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr) return;
  engine::Ref<ArenaChampionPanel> self = this;
  call_ =
      engine::Http::Get().GetUrl(url, {{std::string(k::kArenaAuthHeader), std::string(k::kArenaAuthPrefix) + ctl->tk}},
                                 [self](const engine::HttpResponse& r) {
                                   ArenaChampionPanel* panel = self.Get();
                                   if (panel == nullptr) return;
                                   // Must come before RetryQuery, which stores the fallback's
                                   // handle in call_; a reset after it would drop that new handle
                                   // and leave the request beyond OnDisable's reach.
                                   panel->call_.reset();
                                   if (!r.Delivered()) {
                                     // A failed name lookup, such as "Could not resolve host",
                                     // contains the marker and ends the query here. Other
                                     // transport errors, a timeout for example, go on to the
                                     // fallback address.
                                     if (r.error.find(kOfflineMarker) != std::string::npos) {
                                       panel->HideTips();
                                       panel->StickyTip(std::string(kNetworkTip));
                                       return;
                                     }
                                     return panel->RetryQuery();
                                   }
                                   panel->OnQueryAnswer(r.body);
                                 });
}

// Handles an answer that arrived, whatever its code; the fallback address is not tried from here.
// Busy and unavailable leave the panel open under a lasting tip, while any other failure shows the
// server's message, or the network text if it is empty, and closes the panel.
void ArenaChampionPanel::OnQueryAnswer(const std::string& body) {
  const ArenaAnswer a = ReadAnswer(body);
  HideTips();
  if (a.code == k::kArenaSuccessCode) {
    // A missing, empty or non-string member keeps these defaults, so a success without a record
    // still opens the arena, only with no champion.
    std::optional<std::string> record;
    std::string score(kNoScore);
    if (a.data.is_object()) {
      const auto r = a.data.find(std::string(kRecordField));
      if (r != a.data.end() && r->is_string() && !r->get_ref<const std::string&>().empty())
        record = r->get<std::string>();
      const auto s = a.data.find(std::string(kScoreField));
      if (s != a.data.end() && s->is_string() && !s->get_ref<const std::string&>().empty())
        score = s->get<std::string>();
    }
    return ShowChampion(record, score);
  }
  if (a.code == kBusyCode) return StickyTip(std::string(kBusyTip));
  if (a.code == kUnavailableCode) return StickyTip(std::string(kNetworkTip));
  Tip(a.message.empty() ? std::string(kNetworkTip) : a.message);
  Hide();
}

void ArenaChampionPanel::RunUpload(const std::string& url, const std::string& recordText) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr) return;
  // The score travels encoded and is taken from pendingScore, so the fallback request sends the
  // same value as the first.
  const Json body{{std::string(kRecordField), recordText}, {std::string(kScoreField), EncodeScore(pendingScore)}};
  engine::Ref<ArenaChampionPanel> self = this;
  call_ = engine::Http::Get().Post(url, body.dump(),
                                   {{std::string(k::kArenaAuthHeader), std::string(k::kArenaAuthPrefix) + ctl->tk},
                                    {std::string(k::kClientHeader), std::string(k::kClientHeaderValue)},
                                    {"Content-Type", "application/json"}},
                                   [self, recordText](const engine::HttpResponse& r) {
                                     ArenaChampionPanel* panel = self.Get();
                                     if (panel == nullptr) return;
                                     // Cleared before RetryUpload for the same reason as in
                                     // RunQuery: the retry puts a new handle here.
                                     panel->call_.reset();
                                     if (!r.Delivered()) {
                                       if (r.error.find(kOfflineMarker) != std::string::npos) {
                                         panel->HideTips();
                                         panel->StickyTip(std::string(kNetworkTip));
                                         return;
                                       }
                                       return panel->RetryUpload(r.error, recordText);
                                     }
                                     panel->OnUploadAnswer(r.body);
                                   });
}

// Unlike the query, a second failure shows the transport's own error text in a passing tip.
void ArenaChampionPanel::RetryUpload(const std::string& error, const std::string& recordText) {
  if (uploadRetried) {
    HideTips();
    Tip(error);
    return;
  }
  uploadRetried = true;
  RunUpload(Address(kUpload2Setting, kDefaultUpload2), recordText);
}

// On success the rewards are booked before the view is drawn: ShowChampion reads the chest count
// and the tier marks, so running it earlier would show the old ones. The save comes last and
// covers both rewards. A failure leaves the panel open, where the query's would close it.
void ArenaChampionPanel::OnUploadAnswer(const std::string& body) {
  const ArenaAnswer a = ReadAnswer(body);
  HideTips();
  if (a.code == k::kArenaSuccessCode) {
    PlayerData* player = Player();
    std::string reward;
    if (player != nullptr) {
      // A result of 0 adds nothing to the tip. With score 1200 and 2 chests it reads
      // "成绩上传成功：1200，获得擂主奖励宝箱×2", with 0 chests just "成绩上传成功：1200".
      if (const int chests = ArenaRewards::PayChampionReward(*player, Today()); chests > 0) {
        reward = std::string(kChampionRewardLead) + std::to_string(chests);
        RefreshChests();
      }
    }
    Tip(std::string(kUploadTipLead) + std::to_string(pendingScore) + reward);
    GrantTierRewards(pendingScore);
    ShowChampion(ownRecordText, EncodeScore(pendingScore));
    if (GameCtl* ctl = gameCtlN.Get()) ctl->RequestSave();
    return;
  }
  if (a.code == kBusyCode) return StickyTip(std::string(kBusyTip));
  if (a.code == kUnavailableCode) return StickyTip(std::string(kNetworkTip));
  Tip(a.message.empty() ? std::string(kNetworkTip) : a.message);
}

// The one place that sets champion, from a server answer or from the player's own uploaded record.
// No record, or one that can't be read, leaves it null, and StartChallenge and OnTierChosen then
// refuse to fight.
void ArenaChampionPanel::ShowChampion(const std::optional<std::string>& recordText, const std::string& scoreText) {
  Show();
  if (engine::Object* main = mainTr.Get()) main->SetActive(true);
  RefreshChests();
  // Dropped first, so a failed load can't leave the previous champion open to challenge.
  champion.reset();
  if (recordText) {
    // The no-score text is not an encoded number, so it is mapped to 0 without decoding. The
    // record takes an int, hence the clamp: 3000000000 becomes 2147483647 and -5 becomes 0.
    const int64_t score = scoreText == kNoScore ? 0 : DecodeScore(scoreText);
    // A record that does not read shows no champion.
    champion = HeroRecord::HeroRecordFromJson(*recordText, static_cast<int>(std::clamp<int64_t>(score, 0, INT32_MAX)));
  }
  if (engine::Text* t = infoText.Get()) {
    if (champion && champion->hero) {
      const std::string& sect = champion->hero->menPai;
      t->text = "擂主：" + champion->nickname + "  门派：" + sect + "  " +
                SectMgr::GetSectRank(sect, champion->hero->GetStoredInt47()) + "\n等级：" +
                std::to_string(champion->GetHeroLevel()) + "  战力：" + std::to_string(champion->GetHeroValueL()) +
                "  分数：" + std::to_string(champion->GetHeroValueM());
    } else {
      t->text = "暂无擂主";
    }
  }
  BuildTierRows();
}

// Rows are created only while the container is empty; later calls refresh the same rows in place.
// Row n stands for tier n, an order ClaimTier relies on when it finds its button by child index.
void ArenaChampionPanel::BuildTierRows() {
  engine::Object* content = contentTr.Get();
  PlayerData* player = Player();
  if (content == nullptr || player == nullptr) return;
  if (content->ChildCount() == 0 && rowTemplate) {
    for (int i = 0; i < ArenaRewards::kTiers; ++i) {
      engine::Object* row = engine::Object::Instantiate(rowTemplate.Get(), content);
      // The template is inactive, so its copy has to be switched on.
      row->SetActive(true);
      row->SetLocalScale({1, 1, 0});
    }
  }
  const std::string today = Today();
  engine::Ref<ArenaChampionPanel> self = this;
  for (size_t n = 0; n < content->ChildCount() && n < static_cast<size_t>(ArenaRewards::kTiers); ++n) {
    const int i = static_cast<int>(n);
    engine::Object* row = content->Child(n);
    if (engine::Object* label = row->Find(kRowLabel))
      if (auto* t = label->GetComponent<engine::Text>())
        t->text = "第" + std::to_string(i + 1) + "档：分数超过" + std::to_string(ArenaRewards::TierThreshold(i));
    engine::Button* b = ButtonOf(row->Find(kRowButton));
    if (b == nullptr) continue;
    engine::Text* label = b->Label();
    // The mark is read for today's day text. Only Reached makes the button clickable; Other leaves
    // caption and state as they were.
    switch (ArenaRewards::ReadMark(*player, std::to_string(i), today)) {
      case ArenaRewards::Mark::Locked:
        if (label != nullptr) label->text = std::string(kClaimText);
        b->interactable = false;
        break;
      case ArenaRewards::Mark::Reached:
        if (label != nullptr) label->text = std::string(kClaimText);
        b->interactable = true;
        break;
      case ArenaRewards::Mark::Claimed:
        if (label != nullptr) label->text = std::string(kClaimedText);
        b->interactable = false;
        break;
      case ArenaRewards::Mark::Other:
        break;
    }
    // The rows are reused, so without this each refresh would add one more claim to a click.
    b->onClick.RemoveAll();
    b->onClick.Add([self, i] {
      GameSound::Click();
      if (ArenaChampionPanel* panel = self.Get()) panel->ClaimTier(i);
    });
  }
}

// ---- Buttons ----

void ArenaChampionPanel::ClaimTier(int tier) {
  PlayerData* player = Player();
  if (player == nullptr) return;
  // No save is requested here; the flag makes OnDisable ask for one, so several claims in one
  // visit share a single save.
  claimedSinceShown = true;
  const int chests = ArenaRewards::ClaimTier(*player, tier, Today());
  // Updates just the clicked row, and the index check covers a container that holds fewer rows
  // than tiers.
  if (engine::Object* content = contentTr.Get();
      content != nullptr && static_cast<size_t>(tier) < content->ChildCount()) {
    if (engine::Button* b = ButtonOf(content->Child(static_cast<size_t>(tier))->Find(kRowButton))) {
      if (engine::Text* label = b->Label()) label->text = std::string(kClaimedText);
      b->interactable = false;
    }
  }
  Tip(std::string(kClaimTipLead) + std::to_string(chests));
  RefreshChests();
}

// Pays one chest before opening it and refreshes the count afterwards. The save is requested at
// once, not left to the hide as with tier claims.
void ArenaChampionPanel::UseChest() {
  PlayerData* player = Player();
  if (player == nullptr) return;
  if (player->GetStoredInt28() < 1) return Tip(std::string(kNoChestTip));
  player->AddStoredIntJ(-1);
  OpenChest();
  RefreshChests();
  if (GameCtl* ctl = gameCtlN.Get()) ctl->RequestSave();
}

// Does not take a chest itself; UseChest has already done that. Each pair becomes a line, so an id
// "A" with 2 adds "A×2" and a line break.
void ArenaChampionPanel::OpenChest() {
  PlayerData* player = Player();
  if (player == nullptr) return;
  std::string text;
  for (const auto& [id, n] : ArenaRewards::OpenChest(*player, Utils::SharedRandom()))
    text += id + std::string(kChestJoiner) + std::to_string(n) + std::string(kChestEnd);
  Tip(text);
}

// Checks the nickname first and, if there is none, opens the editor and stops; after saving a name
// the player has to press the button again.
void ArenaChampionPanel::StartChallenge() {
  const std::string nickname = engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, "");
  if (nickname.empty()) {
    if (engine::Object* edit = layoutEdit.Get()) edit->SetActive(true);
    return;
  }
  // No champion loaded (none fetched, or none on the server): nothing to fight.
  if (!champion) return Tip(std::string(kNoChampionTip));
  GameCtl* ctl = gameCtlN.Get();
  const PlayerData* player = Player();
  MoreSelectDlg* dlg = ctl != nullptr ? ctl->sltLayout.Get() : nullptr;
  if (dlg == nullptr || player == nullptr) return;
  engine::Ref<ArenaChampionPanel> self = this;
  dlg->ShowChoices(
      std::nullopt,
      std::string(kChallengeLead) + std::to_string(2 * player->GetStoredInt27()) + std::string(kChallengeTail),
      {std::string(kTierNames[0]), std::string(kTierNames[1]), std::string(kTierNames[2]), std::string(kCancel)},
      [self](int choice) {
        if (ArenaChampionPanel* panel = self.Get()) panel->OnTierChosen(choice);
      });
}

void ArenaChampionPanel::OnTierChosen(int choice) {
  if (choice < 0 || choice > 2) return;
  // Checked again because the champion may have been reloaded while the dialog was open.
  if (!champion) return Tip(std::string(kNoChampionTip));
  GameCtl* ctl = gameCtlN.Get();
  PlayerData* player = Player();
  if (ctl == nullptr || player == nullptr) return;
  Hide();
  // The 活动 screen would cover the battle: it comes back with the result.
  if (ctl->hdLayout) ctl->hdLayout->Hide();
  auto info = BtlInfo::MakeBtlInfo(ctl, std::string(kPlace), -1, BtlInfo::Type::TZLZ);
  info->ApplySaveFlags(*player);
  info->heroRecord = champion;
  // Set before the message is posted, so the tier is already on the record when the battle is set
  // up from it.
  champion->SetHeroChallengeTier(choice);
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
}

void ArenaChampionPanel::EditNickname() {
  // Fills in the stored name without raising the field's change event, since this is not the
  // player typing.
  if (engine::InputField* field = inputName.Get())
    field->SetTextWithoutNotify(engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, ""));
  if (engine::Object* edit = layoutEdit.Get()) edit->SetActive(true);
}

void ArenaChampionPanel::SaveNickname() {
  const std::string name = inputName ? inputName->Text() : std::string();
  // The limit counts characters, not bytes: seven Chinese characters pass although they take 21
  // bytes in UTF-8, and eight are refused. On refusal the editor stays open and the stored name is
  // unchanged.
  if (!Utils::IsAllChinese(name) || Utils::CharCount(name) > kMaxNameLength) return Tip(std::string(kNameInvalidTip));
  engine::Prefs::Get().SetString(HeroRecord::kNicknameSetting, name);
  if (engine::Object* edit = layoutEdit.Get()) edit->SetActive(false);
  Tip(std::string(kNameSavedTip));
}

void ArenaChampionPanel::ShowRules() { Tip(std::string(kRulesTip)); }

void ArenaChampionPanel::ClosePanel() { Hide(); }

// Runs whenever the panel is hidden, including the Hide in OnTierChosen just before a battle. It
// stops a pending request and asks for the save that tier claims have put off.
void ArenaChampionPanel::OnDisable() {
  PanelBase::OnDisable();
  // Hiding ends the arena's requests.
  if (call_) engine::Http::Get().Cancel(call_);
  call_.reset();
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !claimedSinceShown) return;
  // Returning here leaves claimedSinceShown set, so the next hide outside a battle still requests
  // the save.
  const bool inBattle = ctl->BattleRunning();
  if (inBattle) return;  // the battle's end saves
  claimedSinceShown = false;
  ctl->RequestSave();
}

}  // namespace game
