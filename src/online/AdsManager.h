#pragma once

// The advertising manager: one instance, made on first use. Making it starts the
// advertising service on the Android side once.

namespace game {

class AdsManager {
 public:
  static AdsManager& GetAdsManager();

  bool started = false;

  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

 private:
  AdsManager();
};

}  // namespace game
