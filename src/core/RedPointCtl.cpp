/*
 * Switches the main screen's red dots on and off. Each refresh works out its condition afresh,
 * from the main controller or the stored follower switch, and passes it to Show. The follower dot
 * is not part of RefreshAll; it changes through the two setters and HideMailRed.
 */
#include "core/RedPointCtl.h"

#include "core/ClaimTiers.h"
#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "engine/Prefs.h"

namespace game {

namespace {
std::string FollowerKey() { return std::string(CoreKeys::kFollowerRedDot); }
}  // namespace

void RedPointCtl::Awake() { instance = this; }

void RedPointCtl::OnDestroy() {
  // If another controller has already woken and taken the slot, it must stay registered.
  if (instance == this) instance = nullptr;
}

const GameCtl* RedPointCtl::Ctl() { return GameCtl::instance.Get(); }

void RedPointCtl::Show(const engine::Ref<engine::Object>& dot, bool show) {
  // A dot that is not set is passed over, so the refreshes need no checks of their own.
  if (dot) dot->SetActive(show);
}

void RedPointCtl::RefreshAll() {
  RefreshMailRed();
  RefreshZhanlingRed();
  RefreshTaskRed();
}

void RedPointCtl::RefreshMailRed() { Show(redMail, GameCtl::MailWaiting()); }

bool RedPointCtl::RankRewardDue(int rank, int treasureTier, const std::map<std::string, std::vector<int>>& claimLists) {
  const int need = ClaimTiers::ClaimsMarked(treasureTier);
  // Rank 2 at tier 2 needs 3 claims under both "1" and "0"; lists of 3 and 2 claims make it due at
  // "0". A tier that needs 0 claims is still due when an entry is missing, and rank 0 never is.
  for (int i = rank - 1; i >= 0; --i) {
    auto it = claimLists.find(std::to_string(i));
    if (it == claimLists.end() || static_cast<int>(it->second.size()) < need) return true;
  }
  return false;
}

void RedPointCtl::RefreshZhanlingRed() {
  // Hidden first, so the dot also goes out when there is no controller.
  Show(redZhanling, false);
  const GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->RankRewardDue()) Show(redZhanling, true);
}

void RedPointCtl::RefreshTaskRed() {
  const GameCtl* ctl = Ctl();
  Show(redTask, ctl != nullptr && ctl->TaskMarked());
}

void RedPointCtl::RefreshSuicong() { Show(redSuicong, engine::Prefs::Get().GetInt(FollowerKey(), 0) == 1); }

void RedPointCtl::SetSuicongRed() {
  engine::Prefs::Get().SetInt(FollowerKey(), 1);
  RefreshSuicong();
}

void RedPointCtl::ClearSuicongRed() {
  engine::Prefs::Get().SetInt(FollowerKey(), 0);
  RefreshSuicong();
}

void RedPointCtl::HideMailRed() {
  // Nothing is stored for mail, so the next RefreshMailRed can show the dot again.
  Show(redMail, false);
  RefreshSuicong();
}

}  // namespace game
