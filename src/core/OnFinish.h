#pragma once

// The completion callback of a server request: the reply, or null when there is none.

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace game {

using OnFinish = std::function<void(const nlohmann::ordered_json* reply)>;

}  // namespace game
