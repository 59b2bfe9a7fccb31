/*
 * Shows the save slots and lets the player load, start, delete or download into one. Open connects
 * the fixed buttons once and has BuildRows bind each row by whether its slot file exists. Row
 * clicks go through Confirm and end in StartGame, which passes the slot to the controller. A
 * download runs from ChooseDownloadSlot through StartDownload and RunDownload to OnDownloaded,
 * with downloadSlot and downloadRetried carrying its state between the calls. Callbacks hold a Ref
 * to the panel and check it when they run, since the panel may be gone by then.
 */
#include "online/DownloadListPanel.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;

namespace {

engine::Button* ButtonOf(engine::Object* o) { return o != nullptr ? o->GetComponent<engine::Button>() : nullptr; }

// Clears the old handlers first, so binding a row again on every Open leaves one action per click
// instead of a growing pile. A null button is ignored.
void Rebind(engine::Button* button, std::function<void()> action) {
  if (button == nullptr) return;
  button->onClick.RemoveAll();
  button->onClick.Add(std::move(action));
}

// The summary of the stored save of the current server; none when nothing readable is stored.
std::optional<std::array<std::string, 3>> StoredSummary() {
  try {
    const auto plain = SaveFile::GetInstanceSave().LoadSaveText("");
    // Nothing stored, an empty text and an InvalidValueError all end as nullopt, so callers cannot
    // tell a missing save from a damaged one.
    if (!plain || plain->empty()) return std::nullopt;
    return PlayerData::ReadSaveSummary(*plain);
  } catch (const InvalidValueError&) {
    return std::nullopt;
  }
}

}  // namespace

DownloadListPanel* DownloadListPanel::Build(engine::Object* parent, GameCtl* ctl, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<DownloadListPanel>();
  panel->gameCtl = ctl;
  engine::Object* rows = root->CreateChild("contentTr");
  for (int i = 0; i < kSlots; ++i) {
    // The names count from 1 but the code counts from 0: "slot1" is child 0. Row and BuildRows
    // find a slot by child position, so contentTr must hold nothing but slot rows, in order.
    engine::Object* row = rows->CreateChild("slot" + std::to_string(i + 1));
    row->AddComponent<engine::Button>();
    AddLabel(row->CreateChild(std::string(kEmptyMarker)), "Text", "空位置");
    engine::Object* box = row->CreateChild(std::string(kFilledBox));
    box->AddComponent<engine::Image>();
    AddLabel(box, std::string(kFilledText));
    // A new row starts as empty: marker visible, box hidden. ShowSlot swaps the two when there is
    // a summary.
    box->SetActive(false);
    AddButton(row, std::string(kDeleteButton), "删除");
  }
  panel->contentTr = rows;
  panel->btnDl = AddButton(root, "btnDl", "下载存档");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  engine::Object* choices = root->CreateChild("gObjSelect");
  panel->bg = AddButton(choices, "bg", "返回");
  // Open turns a button's position under sltTr into its slot number, so the order here must match
  // the rows.
  engine::Object* slots = choices->CreateChild("sltTr");
  for (int i = 0; i < kSlots; ++i)
    AddButton(slots, "slt" + std::to_string(i + 1), "下载到存档" + std::to_string(i + 1));
  choices->SetActive(false);
  panel->gObjSelect = choices;
  panel->sltTr = slots;
  return panel;
}

void DownloadListPanel::RemapRefs(const engine::CloneMap& map) {
  contentTr = map.Map(contentTr);
  btnDl = map.Map(btnDl);
  btnClose = map.Map(btnClose);
  gObjSelect = map.Map(gObjSelect);
  sltTr = map.Map(sltTr);
  bg = map.Map(bg);
  // A clone of a panel that was already opened could carry a set flag; cleared, the clone's first
  // Open connects its own buttons.
  bound_ = false;
}

void DownloadListPanel::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void DownloadListPanel::Confirm(const std::string& question, std::function<void()> yes) const {
  GameCtl* ctl = gameCtl.Get();
  // Without a controller or tip layout the question is dropped and yes never runs, so nothing is
  // started or deleted unasked.
  if (ctl == nullptr || !ctl->tipLayout) return;
  ctl->tipLayout->ShowConfirm(
      question,
      [yes = std::move(yes)] {
        yes();
        return true;
      },
      nullptr, false);
}

void DownloadListPanel::Open() {
  GetObject()->SetActive(true);
  engine::Ref<DownloadListPanel> self = this;
  // These handlers are added and not replaced, so a second pass would make each click act twice.
  // The rows are different: BuildRows rebinds them on every Open.
  if (!bound_) {
    bound_ = true;
    if (engine::Button* b = btnDl.Get())
      b->onClick.Add([self] {
        if (DownloadListPanel* p = self.Get()) p->ShowDownloadChoices();
      });
    if (engine::Button* b = btnClose.Get())
      b->onClick.Add([self] {
        GameSound::Click();
        if (DownloadListPanel* p = self.Get()) p->GetObject()->SetActive(false);
      });
    if (engine::Button* b = bg.Get())
      b->onClick.Add([self] {
        if (DownloadListPanel* p = self.Get()) p->HideDownloadChoices();
      });
    if (engine::Object* choices = sltTr.Get()) {
      for (size_t i = 0; i < choices->ChildCount(); ++i) {
        if (engine::Button* b = ButtonOf(choices->Child(i))) {
          b->onClick.Add([self, i] {
            if (DownloadListPanel* p = self.Get()) p->ChooseDownloadSlot(static_cast<int>(i));
          });
        }
      }
    }
  }
  BuildRows();
}

// Gives null outside the existing children: with three rows, 0 to 2 are found and 3 is not.
engine::Object* DownloadListPanel::Row(int slot) const {
  engine::Object* rows = contentTr.Get();
  return rows != nullptr && slot >= 0 && static_cast<size_t>(slot) < rows->ChildCount() ? rows->Child(slot) : nullptr;
}

// Although const, this can rename a file on disk. The hashed text counts slots from 1, so slot 0
// hashes the user id, kSlotMix and "1"; changing any part would make existing slot files
// impossible to find.
std::string DownloadListPanel::SlotFile(int slot) const {
  GameCtl* ctl = gameCtl.Get();
  // Callers take the empty path as "no file": BuildRows shows the slot as empty and DeleteSlot
  // removes nothing.
  if (ctl == nullptr || ctl->us.empty()) return "";
  const std::string file = SaveFile::GetInstanceSave().GetSaveFolder() + "/" + std::string(kSlotPrefix) +
                           Utils::Md5HexUtf8(ctl->us + std::string(kSlotMix) + std::to_string(slot + 1));
  engine::Device& device = engine::Device::Get();
  const std::string legacy = file + std::string(kLegacySuffix);
  // The legacy file moves only when no current one exists, so a current file is never overwritten
  // by it.
  if (!device.FileExists(file) && device.FileExists(legacy)) device.MoveFile(legacy, file);
  return file;
}

void DownloadListPanel::BuildRows() {
  engine::Object* rows = contentTr.Get();
  if (rows == nullptr) return;
  engine::Ref<DownloadListPanel> self = this;
  for (size_t n = 0; n < rows->ChildCount(); ++n) {
    const int i = static_cast<int>(n);
    engine::Object* row = rows->Child(n);
    const std::string file = SlotFile(i);
    // The file alone decides what a click asks: to load when it exists, to begin a new game when
    // it does not. A file whose summary fails still gets the load question, though the row looks
    // empty.
    if (!file.empty() && engine::Device::Get().FileExists(file)) {
      ShowSlot(i);
      Rebind(ButtonOf(row->Find(kDeleteButton)), [self, i] {
        GameSound::Click();
        DownloadListPanel* p = self.Get();
        if (p == nullptr) return;
        p->Confirm(std::string(kDeleteQuestion), [self, i] {
          DownloadListPanel* again = self.Get();
          GameCtl* ctl = again != nullptr ? again->gameCtl.Get() : nullptr;
          if (ctl == nullptr || !ctl->tipLayout) return;
          // Both questions use the same tipLayout, so the first is closed before the second goes
          // up.
          ctl->tipLayout->Close(true);
          again->Confirm(std::string(kDeleteAgainQuestion), [self, i] {
            if (DownloadListPanel* last = self.Get()) last->DeleteSlot(i);
          });
        });
      });
      Rebind(ButtonOf(row), [self, i] {
        GameSound::Click();
        if (DownloadListPanel* p = self.Get())
          p->Confirm(std::string(kLoadQuestion), [self, i] {
            if (DownloadListPanel* q = self.Get()) q->StartGame(i);
          });
      });
    } else {
      if (engine::Object* marker = row->Find(kEmptyMarker)) marker->SetActive(true);
      if (engine::Object* box = row->Find(kFilledBox)) box->SetActive(false);
      Rebind(ButtonOf(row), [self, i] {
        if (DownloadListPanel* p = self.Get())
          p->Confirm(std::string(kNewQuestion), [self, i] {
            if (DownloadListPanel* q = self.Get()) q->StartGame(i);
          });
      });
    }
  }
}

// A save that cannot be summarised shows as empty; its file stays (a failed read must not
// cost the player a slot).
bool DownloadListPanel::ShowSlot(int slot) {
  engine::Object* row = Row(slot);
  // A side effect to keep in mind: after BuildRows the controller's saveIndex stands at the last
  // slot that has a file. StartGame sets it again for the slot actually chosen.
  if (GameCtl* ctl = gameCtl.Get()) ctl->saveIndex = slot;
  const auto summary = StoredSummary();
  engine::Object* marker = row != nullptr ? row->Find(kEmptyMarker) : nullptr;
  engine::Object* box = row != nullptr ? row->Find(kFilledBox) : nullptr;
  if (marker != nullptr) marker->SetActive(!summary);
  if (box != nullptr) {
    box->SetActive(summary.has_value());
    if (summary) {
      if (auto* picture = box->GetComponent<engine::Image>()) {
        // The summary holds picture, level and name in that order. The sprite is loaded before its
        // name is given to the image.
        ResCache::GetInstanceRes().LoadSprite((*summary)[0]);
        picture->sprite = (*summary)[0];
      }
      if (engine::Object* text = box->Find(kFilledText))
        if (auto* t = text->GetComponent<engine::Text>())
          t->text = (*summary)[1] + std::string(kJoiner) + (*summary)[2];
    }
  }
  return summary.has_value();
}

void DownloadListPanel::StartGame(int slot) {
  GetObject()->SetActive(false);
  GameCtl* ctl = gameCtl.Get();
  if (ctl == nullptr) return;
  // Set ahead of both ways out, the scene load and InitGame, so either one begins with the chosen
  // slot.
  ctl->saveIndex = slot;
  if (ctl->running) {
    // A run is on: the start-up begins again from the login, which reads the stored save
    // (the downloaded one, for a download).
    ctl->running = false;
    engine::SceneManager::LoadScene(std::string(CoreKeys::kGameSceneName));
    return;
  }
  ctl->InitGame();
}

void DownloadListPanel::DeleteSlot(int slot) {
  engine::Object* row = Row(slot);
  if (row != nullptr) {
    if (engine::Object* marker = row->Find(kEmptyMarker)) marker->SetActive(true);
    if (engine::Object* box = row->Find(kFilledBox)) box->SetActive(false);
  }
  // The row is switched to empty first, whatever happens to the file. SlotFile may move a legacy
  // file into place here, and that file is then the one deleted.
  const std::string file = SlotFile(slot);
  if (!file.empty()) engine::Device::Get().DeleteFile(file);
}

void DownloadListPanel::ShowDownloadChoices() {
  GameSound::Click();
  if (engine::Object* choices = gObjSelect.Get()) choices->SetActive(true);
}

void DownloadListPanel::HideDownloadChoices() {
  GameSound::Click();
  if (engine::Object* choices = gObjSelect.Get()) choices->SetActive(false);
}

void DownloadListPanel::ChooseDownloadSlot(int slot) {
  GameSound::Click();
  // Kept in a member because the reply comes later and OnDownloaded needs to know which row to
  // update.
  downloadSlot = slot;
  StartDownload();
}

void DownloadListPanel::StartDownload() {
  // Reset here and not in RunDownload, which also runs for the retry: clearing it there would let
  // a dead connection retry without end.
  downloadRetried = false;
  RunDownload(engine::Prefs::Get().GetString(std::string(k::kDownloadUrlSetting), std::string(k::kDefaultDownloadUrl)));
}

void DownloadListPanel::RunDownload(const std::string& url) {
  GameCtl* ctl = gameCtl.Get();
  if (ctl == nullptr) return;
  if (ctl->tipLayout) ctl->tipLayout->ShowStickyTip(std::string(kDownloadingTip));
  engine::Ref<DownloadListPanel> self = this;
  engine::Http::Get().GetUrl(url, {{std::string(k::kArenaAuthHeader), std::string(k::kArenaAuthPrefix) + ctl->tk}},
                             [self](const engine::HttpResponse& r) {
                               DownloadListPanel* p = self.Get();
                               if (p == nullptr) return;
                               GameCtl* c = p->gameCtl.Get();
                               if (!r.Delivered()) {
                                 if (c != nullptr && c->tipLayout) c->tipLayout->ShowHideLoading(false);
                                 // At most two requests are made per download. The first failure
                                 // sets the flag and tries the second address; the second failure
                                 // shows its error and stops. An answer that was delivered but
                                 // reports an error does not lead to a retry.
                                 if (p->downloadRetried) return p->Tip(r.error);
                                 p->downloadRetried = true;
                                 return p->RunDownload(engine::Prefs::Get().GetString(
                                     std::string(k::kDownloadUrl2Setting), std::string(k::kDefaultDownloadUrl2)));
                               }
                               p->OnDownloaded(r.body);
                             });
}

void DownloadListPanel::OnDownloaded(const std::string& body) {
  GameCtl* ctl = gameCtl.Get();
  // An answer that is not what the arena sends reads as a failure with no message.
  const ServerSession::ArenaAnswer answer = ServerSession::ReadArenaAnswer(body);
  const int code = answer.code;
  const std::string& message = answer.message;
  const std::string text = answer.data.is_string() ? answer.data.get<std::string>() : std::string();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowHideLoading(false);
  // The server's own message is preferred; kFailedTip stands in when it sent none.
  if (code != k::kArenaSuccessCode) return Tip(message.empty() ? std::string(kFailedTip) : message);
  // Only a save that reads and summarises replaces the stored one, which is kept aside.
  std::optional<std::array<std::string, 3>> summary;
  try {
    const auto plain = SaveFile::GetInstanceSave().LoadSaveText(text);
    if (plain && !plain->empty()) summary = PlayerData::ReadSaveSummary(*plain);
  } catch (const InvalidValueError&) {
    summary.reset();
  }
  if (!summary) {
    engine::Log::Error("save download: the text is not a readable save");
    return Tip(std::string(kUnreadableTip));
  }
  // Has to come before StoreSaveText, which puts the new text where the old save was.
  SaveFile::SetAsideStoredSave();
  SaveFile::GetInstanceSave().StoreSaveText(text, false);
  Tip(std::string(kDownloadedTip));
  // Reads the summary back from the stored save, so the row shows what was really written.
  ShowSlot(downloadSlot);
  engine::Ref<DownloadListPanel> self = this;
  const int slot = downloadSlot;
  // The row may have been empty, with a click that asks for a new game; it now has to ask to load.
  // The slot is copied, so a later download choice does not redirect this button.
  Rebind(ButtonOf(Row(slot)), [self, slot] {
    GameSound::Click();
    if (DownloadListPanel* p = self.Get())
      p->Confirm(std::string(kLoadQuestion), [self, slot] {
        if (DownloadListPanel* q = self.Get()) q->StartGame(slot);
      });
  });
}

}  // namespace game
