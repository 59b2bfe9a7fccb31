#pragma once

// The advertising manager: one instance, made on first use. Making it starts the
// advertising service on the Android side once.

namespace game {

class AdsManager {
 public:
  static AdsManager& GetAdsManager();
  // Drops the instance; the next use makes a fresh one (tests, a restart).
  static void ResetInstance();

  bool started = false;

  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

 private:
  AdsManager();
};

}  // namespace game
