#pragma once

// The floating texts over one battle unit. Each jump is kept as plain state for the
// front-end to draw (and for tests to read); nothing floats while battle effects are off.

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace game {

class JumpText : public engine::Component {
 public:
  struct Entry {
    engine::Color color;
    float size = 1.0f;
    std::string text;
  };
  // At most this many recent jumps are kept; older ones have long faded.
  static constexpr size_t kKeep = 32;

  // Shared switch of the battle's floating texts.
  static inline bool effectsOn = true;

  void Jump(engine::Color color, float size, const std::string& text);

  const std::vector<Entry>& Recent() const { return recent; }
  void ClearRecent() { recent.clear(); }

 private:
  std::vector<Entry> recent;
};

}  // namespace game
