#pragma once

// What the subsystems below the online one ask of it: the game server's clock, the account
// id, a rewarded advertisement, a rewarded video with its result, and the player group's
// link. The online subsystem installs them: the session when it attaches
// (ServerSession::InstallAsOnlineSession), the bridges when a controller starts
// (AndroidBridge::InstallAsOnlineBridges). Until then, and in tests that install nothing,
// the clock reads 0, the account id is empty and nothing is shown.
//
//   const int64_t now = OnlineServices::ServerTime();
//   OnlineServices::ShowRewardAd([] { GrantReward(); });   // runs once the ad was watched

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class OnlineServices {
 public:
  // A rewarded video's result, in the advertising service's order.
  enum class ResultType { Start = 0, Success = 1, Fail = 2 };
  using OnAdsResult = std::function<void(ResultType)>;
  using AdDone = std::function<void()>;

  struct Session {
    std::function<int64_t()> serverTime;
    std::function<std::string()> accountId;
  };
  struct Bridges {
    std::function<void(AdDone)> rewardAd;
    std::function<void(OnAdsResult)> rewardedVideo;
    std::function<void(const std::string&)> groupLink;
  };

  // The server clock in Unix seconds; 0 without a session.
  static int64_t ServerTime();
  // The server's account id; empty without a session.
  static std::string AccountId();
  // The loading tip, then an advertisement whose reward runs once it was watched.
  static void ShowRewardAd(AdDone onDone);
  // A rewarded video whose results reach the callback (the one result callback kept).
  static void ShowRewardedVideo(OnAdsResult onResult);
  // Opens the player group's link by its key.
  static void OpenGroupLink(const std::string& key);

  static void InstallSession(Session session);
  static void InstallBridges(Bridges bridges);
  // Back to nothing installed (tests, a restart).
  static void Reset();
};

}  // namespace game
