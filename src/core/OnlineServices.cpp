/*
 * Forwards each request to a callback installed at run time, so callers need not know the online
 * code. Two function-local statics hold the callbacks, and every request tests its own callback
 * before calling it.
 */
#include "core/OnlineServices.h"

#include <utility>

namespace game {

namespace {
OnlineServices::Session& SessionSlot() {
  static OnlineServices::Session session;
  return session;
}
OnlineServices::Bridges& BridgesSlot() {
  static OnlineServices::Bridges bridges;
  return bridges;
}
}  // namespace

int64_t OnlineServices::ServerTime() { return SessionSlot().serverTime ? SessionSlot().serverTime() : 0; }

std::string OnlineServices::AccountId() { return SessionSlot().accountId ? SessionSlot().accountId() : std::string(); }

// Without a bridge onDone is dropped, not run: no advertisement means no reward.
void OnlineServices::ShowRewardAd(AdDone onDone) {
  if (BridgesSlot().rewardAd) BridgesSlot().rewardAd(std::move(onDone));
}

void OnlineServices::ShowRewardedVideo(OnAdsResult onResult) {
  if (BridgesSlot().rewardedVideo) BridgesSlot().rewardedVideo(std::move(onResult));
}

void OnlineServices::OpenGroupLink(const std::string& key) {
  if (BridgesSlot().groupLink) BridgesSlot().groupLink(key);
}

// Replaces both functions together; one left empty here does not keep its earlier value.
void OnlineServices::InstallSession(Session session) { SessionSlot() = std::move(session); }

void OnlineServices::InstallBridges(Bridges bridges) { BridgesSlot() = std::move(bridges); }

void OnlineServices::Reset() {
  SessionSlot() = Session{};
  BridgesSlot() = Bridges{};
}

}  // namespace game
