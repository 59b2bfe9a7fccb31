#pragma once

// The red dots of the main screen, kept in step with the player record and the server
// session (both read through the main controller) and the stored follower switch.

#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace game {

class GameCtl;

class RedPointCtl : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(RedPointCtl)

  // The live controller, set when its object wakes; reads null once its object is gone.
  static inline engine::Ref<RedPointCtl> instance;

  // The dot objects, set with the scene.
  engine::Ref<engine::Object> redSuicong;
  engine::Ref<engine::Object> redZhanling;
  engine::Ref<engine::Object> redMail;
  engine::Ref<engine::Object> redTask;

  void Awake() override;
  void OnDestroy() override;

  // Mail, then rank reward, then task.
  void RefreshAll();
  // Shown while the server session reports waiting mail.
  void RefreshMailRed();
  // Shown while some rank up to the player's holds fewer claims than its tier needs.
  void RefreshZhanlingRed();
  // Shown while the player record's taskRedFlag is 1.
  void RefreshTaskRed();
  // Stores the follower switch as 1 and shows the follower dot from it.
  void SetSuicongRed();
  // Stores the follower switch as 0 and updates the follower dot.
  void ClearSuicongRed();
  // Hides the mail dot and updates the follower dot from the stored switch.
  void HideMailRed();

  // The rank-reward rule: for each rank index from rank - 1 down to 0, a missing entry in
  // the claim lists or one with fewer claims than the tier needs (1, 3, 6 for tiers 1 to
  // 3; none for any other tier) makes the dot due.
  static bool RankRewardDue(int rank, int treasureTier, const std::map<std::string, std::vector<int>>& claimLists);

 private:
  // The live main controller, which reads the run's records for the dots; or null.
  static const GameCtl* Ctl();
  static void Show(const engine::Ref<engine::Object>& dot, bool show);
  void RefreshSuicong();
};

}  // namespace game
