#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform's game-services leaderboards, as a desktop stand-in: sign-in, score reports
// to a board by its id, and the platform's leaderboard screen. Answers come on the main
// thread at the next frame, as the platform's callbacks would.
class GameServices {
 public:
  using Done = std::function<void(bool success)>;
  struct Report {
    std::string boardId;
    int64_t score = 0;
  };

  static GameServices& Get();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  bool IsSignedIn() const { return signedIn_; }
  // Signs in when sign-in is allowed (SetSignInAllowed; allowed by default).
  void SignIn(Done done);
  void SetSignInAllowed(bool allowed) { signInAllowed_ = allowed; }
  void SignOut() { signedIn_ = false; }

  // Fails (and records nothing) when no user is signed in.
  void ReportScore(int64_t score, const std::string& boardId, Done done);
  // The platform's board screen; refused without a signed-in user.
  bool ShowLeaderboards();

  // The last kReportsKept scores reported, in order.
  static constexpr size_t kReportsKept = 1000;
  const std::deque<Report>& Reports() const { return reports_; }
  int LeaderboardShows() const { return shows_; }

  void Poll();
  void Reset();

 private:
  GameServices();
  int serviceId_ = 0;
  bool signedIn_ = false;
  bool signInAllowed_ = true;
  int shows_ = 0;
  std::deque<Report> reports_;
  std::vector<std::function<void()>> answers_;
};

}  // namespace engine
