/*
 * Plays the part of an advertising service by queueing each request and answering it later from a
 * per-frame poll. Show and ShowToListener both feed one queue, and the outcome and delay are fixed
 * when the request is made. Poll ages the queue, announces what has come on screen, then delivers
 * the answers to a callback or a listener. A bounded history keeps what was asked for and whether
 * it was answered.
 */
#include "engine/Ads.h"

#include <algorithm>
#include <cmath>

#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace engine {

Ads& Ads::Get() {
  static Ads ads;
  return ads;
}

Ads::Ads() {
  serviceId_ = Engine::Get().AddFrameService([this] { Poll(); });
}

Ads::~Ads() { Engine::Get().RemoveFrameService(serviceId_); }

AdOutcome Ads::ConfiguredOutcome() const {
  std::string text = Prefs::Get().GetString(kOutcomeKey, "success");
  if (text == "failure") return AdOutcome::Failure;
  if (text == "cancel") return AdOutcome::Cancel;
  return AdOutcome::Success;
}

// A non-finite or negative setting counts as 0, which means an answer at the next Poll; longer
// waits stop at kMaxDelaySeconds.
double Ads::ConfiguredDelay() const {
  double delay = Prefs::Get().GetFloat(kDelayKey, static_cast<float>(kDefaultDelaySeconds));
  if (!std::isfinite(delay) || delay < 0) return 0;
  return std::min(delay, kMaxDelaySeconds);
}

int Ads::Show(AdKind kind, const std::string& placement, Callback done) {
  return Start(kind, placement, std::move(done), nullptr);
}

int Ads::ShowToListener(AdKind kind, const std::string& placement, std::shared_ptr<AndroidProxy> listener) {
  return Start(kind, placement, nullptr, std::move(listener));
}

int Ads::Start(AdKind kind, const std::string& placement, Callback done, std::shared_ptr<AndroidProxy> listener) {
  int id = nextId_++;
  AdOutcome outcome = ConfiguredOutcome();
  pending_.push_back(Waiting{id, ConfiguredDelay(), 0, false, outcome, std::move(done), std::move(listener)});
  if (history_.size() >= kHistoryKept) history_.pop_front();
  history_.push_back(Record{id, kind, placement, outcome, false});
  return id;
}

// Neither callback nor listener hears of it, and the history record stays unanswered.
void Ads::Cancel(int id) {
  std::erase_if(pending_, [id](const Waiting& p) { return p.id == id; });
}

void Ads::Poll() {
  if (pending_.empty()) return;
  double dt = Time::UnscaledDeltaD();
  // Take the due ones out first: an answer may ask for the next advertisement.
  std::vector<Waiting> due;
  std::vector<std::shared_ptr<AndroidProxy>> justShown;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->shownSent) {
      it->shownSent = true;
      // A failed advertisement never appears, so its listener gets no show call.
      if (it->listener && it->outcome != AdOutcome::Failure) justShown.push_back(it->listener);
    }
    it->elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from pushing an answer back a
    // frame.
    if (it->elapsed + 1e-9 >= it->delay) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Run after the loop, since a listener may request another advertisement, and growing pending_
  // would invalidate the iterator.
  for (auto& listener : justShown) listener->Invoke(android::kAdOnShow);
  for (auto& p : due) {
    for (auto& r : history_)
      if (r.id == p.id) r.answered = true;
    if (p.done) p.done(p.outcome);
    if (p.listener) {
      switch (p.outcome) {
        case AdOutcome::Success:
          p.listener->Invoke(android::kAdOnComplete);
          p.listener->Invoke(android::kAdOnClose);
          break;
        case AdOutcome::Cancel:
          p.listener->Invoke(android::kAdOnClose);
          break;
        case AdOutcome::Failure:
          p.listener->Invoke(android::kAdOnMessage, {std::string("advertisement failed to load")});
          p.listener->Invoke(android::kAdOnError);
          break;
      }
    }
  }
}

// Nothing dropped is answered. nextId_ runs on, so old ids aren't given out again.
void Ads::Reset() {
  pending_.clear();
  history_.clear();
}

const char* Ads::KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::FullScreenVideo:
      return "full-screen video";
    case AdKind::Rewarded:
      return "rewarded video";
    case AdKind::Native:
      return "native";
    case AdKind::Splash:
      return "splash";
  }
  return "advertisement";
}

}  // namespace engine
