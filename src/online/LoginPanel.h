#pragma once

// The login screen of the game scene: the server list, the chosen server, the login
// chain, then the merged save loaded (or a new game) and handed to the main controller.
// After the login it drives the record's idle clock: one second per real second, and on a
// return from the background the whole gap at once after the heartbeat's clock step.

#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class GameCtl;
class PlayerData;
class ServerListLayout;

class LoginPanel : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(LoginPanel)

  // Settings keys of the last server logged in to (for every server alike).
  static constexpr std::string_view kLastServerIdKey = "last_server_id";
  static constexpr std::string_view kLastServerNameKey = "last_server_name";
  // Channel texts of the listed stores; the build's own is the last.
  static constexpr std::string_view kListedChannels[5] = {"huawei", "xiaomi", "oppo", "vivo", "desktop"};

  // Binds the buttons, hides them until the list came, asks for the server list.
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void RemapRefs(const engine::CloneMap& map) override;

  void OnServerList(const nlohmann::ordered_json* data);
  // The markers and the chosen server's name.
  void Refresh();
  void ShowServers();
  void OnLoginClick();
  void OnLoggedIn(const nlohmann::ordered_json* data);
  void EnterGame();
  // Advances the record by the server seconds since pauseTime.
  void CatchUp();
  void OnResumeReply(const nlohmann::ordered_json* data);

  engine::Ref<engine::Object> main;
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<engine::Button> btnLogin;
  engine::Ref<engine::Button> btnSv;
  engine::Ref<engine::Text> textSv;
  engine::Ref<engine::Object> tjObj;
  engine::Ref<engine::Object> hbObj;
  engine::Ref<ServerListLayout> svLyt;
  // The game's own views (top bar, main buttons): hidden behind the login, shown with the game.
  std::vector<engine::Ref<engine::Object>> gameViews;

  nlohmann::ordered_json serverList = nlohmann::ordered_json::array();
  std::shared_ptr<PlayerData> playerData;
  float tickTimer = 0;
  int64_t pauseTime = 0;

 private:
  bool bound_ = false;
  // A store that could not be read during a reply: thrown on from the next frame, so it
  // ends the start as it would outside a reply, with the web client left whole.
  std::exception_ptr storeFailure_;
};

}  // namespace game
