#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AndroidProxy;

enum class AdKind { Banner, Interstitial, FullScreenVideo, Rewarded, Native, Splash };
enum class AdOutcome { Success, Failure, Cancel };

// The desktop stand-in for the advertising service. Every advertisement answers on the main
// thread, from a frame service, once a delay of unscaled time has passed, with an outcome
// taken from the settings store when it was asked for:
//   kOutcomeKey: "success" (also when missing or unknown), "failure" or "cancel";
//   kDelayKey:   seconds as a float, default kDefaultDelaySeconds.
class Ads {
 public:
  static constexpr const char* kOutcomeKey = "engine.ads.outcome";
  static constexpr const char* kDelayKey = "engine.ads.delay";
  static constexpr double kDefaultDelaySeconds = 3.0;
  static constexpr double kMaxDelaySeconds = 600.0;

  using Callback = std::function<void(AdOutcome)>;

  struct Record {
    int id = 0;
    AdKind kind = AdKind::Rewarded;
    std::string placement;
    AdOutcome outcome = AdOutcome::Success;
    bool answered = false;
  };

  static Ads& Get();
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // The callback runs later from the frame service, never from here. Returns the ad's id.
  int Show(AdKind kind, const std::string& placement, Callback done);
  // The same, answered through an Android listener (AndroidNames' ad callbacks): on screen
  // at the next frame (show), then complete and close, or close alone (cancel), or a
  // message and an error (failure).
  int ShowToListener(AdKind kind, const std::string& placement, std::shared_ptr<AndroidProxy> listener);
  void Cancel(int id);

  AdOutcome ConfiguredOutcome() const;
  double ConfiguredDelay() const;

  // The last kHistoryKept advertisements asked for, in order.
  static constexpr size_t kHistoryKept = 1000;
  const std::deque<Record>& History() const { return history_; }
  size_t Pending() const { return pending_.size(); }

  void Poll();
  // Drops pending advertisements and the history (tests).
  void Reset();

  static const char* KindName(AdKind kind);

 private:
  Ads();
  struct Waiting {
    int id;
    double delay;
    double elapsed = 0;
    bool shownSent = false;
    AdOutcome outcome;
    Callback done;
    std::shared_ptr<AndroidProxy> listener;
  };
  int Start(AdKind kind, const std::string& placement, Callback done, std::shared_ptr<AndroidProxy> listener);

  int serviceId_ = 0;
  int nextId_ = 1;
  std::vector<Waiting> pending_;
  std::deque<Record> history_;
};

}  // namespace engine
