/*
 * Requests queue their answers and a frame service drains the queue through Poll, so no Done
 * callback runs inside the call that asked. The singleton registers itself with the engine on
 * construction, which the first Get triggers.
 */
#include "engine/GameServices.h"

#include "engine/Engine.h"

namespace engine {

GameServices& GameServices::Get() {
  static GameServices services;
  return services;
}

GameServices::GameServices() {
  serviceId_ = Engine::Get().AddFrameService([this] { Poll(); });
}

GameServices::~GameServices() { Engine::Get().RemoveFrameService(serviceId_); }

void GameServices::SignIn(Done done) {
  answers_.push_back([this, done = std::move(done)] {
    // Sign-in takes effect here, in Poll, so a ReportScore made right after the first SignIn still
    // fails.
    if (signInAllowed_) signedIn_ = true;
    if (done) done(signedIn_);
  });
}

void GameServices::ReportScore(int64_t score, const std::string& boardId, Done done) {
  bool ok = signedIn_ && !boardId.empty();
  if (ok) {
    if (reports_.size() >= kReportsKept) reports_.pop_front();
    reports_.push_back(Report{boardId, score});
  }
  answers_.push_back([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

bool GameServices::ShowLeaderboards() {
  if (!signedIn_) return false;
  ++shows_;
  return true;
}

void GameServices::Poll() {
  if (answers_.empty()) return;
  // Taken out first, so an answer that queues another leaves it for the next Poll.
  std::vector<std::function<void()>> now = std::move(answers_);
  answers_.clear();
  for (auto& answer : now) answer();
}

void GameServices::Reset() {
  signedIn_ = false;
  signInAllowed_ = true;
  shows_ = 0;
  reports_.clear();
  answers_.clear();
}

}  // namespace engine
