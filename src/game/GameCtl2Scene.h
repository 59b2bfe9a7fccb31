#pragma once

// The second mode's scene: what the editor would hold for it (the controller, its top bar,
// buttons, big map with its places and screens, and the fields that link them), built in
// code and registered with the platform layer under kSecondSceneName.
//
//   game::RegisterSecondModeScene();
//   game::EnterSecondMode();   // the login's way in: loads the scene at the next frame

#include <string_view>

namespace game {

inline constexpr std::string_view kSecondSceneName = "Game2";

// The places of the big map, in ring order.
inline constexpr std::string_view kSecondModePlaces[] = {"洛阳", "开封", "扬州", "杭州", "成都", "长安"};

// Registers the scene and the templates its screens make rows from.
void RegisterSecondModeScene();

// Loads the second mode's scene: the one way into the mode from the main one.
void EnterSecondMode();

}  // namespace game
