#include "server/ServerConfig.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "protocol/GameProtocol.h"

namespace server {

namespace {

using Json = nlohmann::json;

bool ReadText(const Json& j, const char* key, std::string& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = std::string("setting ") + key + " must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadFlag(const Json& j, const char* key, bool& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("setting ") + key + " must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadInt(const Json& j, const char* key, std::optional<int64_t>& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX)) {
    error = std::string("setting ") + key + " must be a whole number";
    return false;
  }
  out = it->get<int64_t>();
  return true;
}

}  // namespace

ServerConfig::ServerConfig() {
  for (const auto& [from, to] : protocol::kDefaultScoreTable) scoreTable.emplace_back(from, to);
}

ServerConfig ServerConfig::Load(const std::filesystem::path& dir, std::string& error) {
  ServerConfig c;
  error.clear();
  std::ifstream in(dir / kFileName, std::ios::binary);
  if (!in) return c;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = std::string(kFileName) + " is not a JSON object";
    return c;
  }
  std::optional<int64_t> window;
  if (!ReadText(j, "signingText", c.signingText, error) || !ReadText(j, "arenaToken", c.arenaToken, error) ||
      !ReadText(j, "serverId", c.serverId, error) || !ReadText(j, "serverName", c.serverName, error) ||
      !ReadText(j, "startNotice", c.startNotice, error) || !ReadText(j, "downloadUser", c.downloadUser, error) ||
      !ReadText(j, "startChampion", c.startChampion, error) || !ReadInt(j, "timeWindow", window, error) ||
      !ReadInt(j, "testFixedClock", c.fixedClock, error) || !ReadFlag(j, "testArenaBusy", c.arenaBusy, error) ||
      !ReadFlag(j, "testArenaUnavailable", c.arenaUnavailable, error) ||
      !ReadFlag(j, "testPendingNonEmpty", c.pendingNonEmpty, error))
    return c;
  if (window) c.timeWindow = *window < 0 ? 0 : *window;
  if (const auto it = j.find("scoreTable"); it != j.end()) {
    // Ten pairs of non-empty texts, as the game's encoder applies them.
    bool ok = it->is_array() && it->size() == protocol::kDefaultScoreTable.size();
    std::vector<std::pair<std::string, std::string>> table;
    for (const Json& pair : ok ? *it : Json::array()) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string() ||
          pair[0].get<std::string>().empty() || pair[1].get<std::string>().empty()) {
        ok = false;
        break;
      }
      table.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    if (!ok) {
      error = "setting scoreTable must be ten pairs of non-empty texts";
      return c;
    }
    c.scoreTable = std::move(table);
  }
  return c;
}

}  // namespace server
