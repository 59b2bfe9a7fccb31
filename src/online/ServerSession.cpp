#include "online/ServerSession.h"

#include "core/GameCtl.h"
#include "data/PlayerData.h"

namespace game {

namespace {
void Keep(std::vector<ServerSession::Request>& sent, const ServerSession::Request& r) {
  if (sent.size() >= ServerSession::kSentKept) sent.erase(sent.begin());
  sent.push_back(r);
}
}  // namespace

void ServerSession::PostJsonRequest6(int value, const std::string& saveCount, OnFinish onFinish) {
  Request r{6, value, saveCount, {}};
  Keep(sent, r);
  if (replyHook) replyHook(r, std::move(onFinish));
}

void ServerSession::PostJsonRequest7(int value, const std::string& saveCount, const std::string& saveText,
                                     OnFinish onFinish) {
  Request r{7, value, saveCount, saveText};
  Keep(sent, r);
  if (replyHook) replyHook(r, std::move(onFinish));
}

void ServerSession::SubmitRankScore(RKType /*kind*/, std::function<void()> onDone) {
  const GameCtl* ctl = GameCtl::instance;
  const int score = ctl != nullptr && ctl->playerData ? ctl->playerData->rankScore : 0;
  if (score != lastRankScoreSent) {
    lastRankScoreSent = score;
  }
  if (onDone) onDone();
}

}  // namespace game
