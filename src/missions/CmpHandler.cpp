#include "missions/CmpHandler.h"

#include <optional>
#include <string>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/MoreSelectDlg.h"
#include "missions/BtlInfo.h"

namespace game {

CmpHandler::CmpHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void CmpHandler::CmpPrepareBattle(BtlInfo& /*info*/) {
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = true;
}

bool CmpHandler::CmpOnBattleStart(BtlInfo& info) {
  int which = -1;
  if (info.kind == BtlInfo::Type::LeiTai) which = 0;
  if (info.kind == BtlInfo::Type::BiWu) which = 1;
  if (info.kind == BtlInfo::Type::WeiBu) which = 2;
  GameCtl* ctl = gameCtl.Get();
  MoreSelectDlg* dialog = ctl != nullptr ? ctl->sltLayout.Get() : nullptr;
  // Without the dialog nobody could resume the battle: the default start runs.
  if (which < 0 || dialog == nullptr) return false;
  engine::Ref<BtlCtl> battle = btlCtl;
  dialog->ShowChoices(std::nullopt, std::string(kStartTexts[static_cast<size_t>(which)]), {std::string(kStartLabel)},
                      [battle](int) {
                        if (BtlCtl* b = battle.Get()) b->Resume();
                      });
  return true;
}

}  // namespace game
