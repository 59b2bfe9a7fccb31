#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BtlScene.h"
#include "data/UnitData.h"

namespace game {
namespace {

// A unit moves only to a free point nearer than its move range; a map whose entry point has
// no such neighbour leaves everyone resting until the battle runs out. Every place's points
// must be one walk of short steps from its entry.
TEST(BtlSceneTest, EveryPlacesPointsAreOneWalkFromTheEntry) {
  const float reach = static_cast<float>(UnitData{}.moveRange);
  for (const BtlPlaceRow& place : BattlePlaces()) {
    SCOPED_TRACE(std::string(place.name));
    const auto& points = place.points;
    ASSERT_FALSE(points.empty());
    std::vector<bool> reached(points.size(), false);
    std::vector<size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
      const BtlPointRow& from = points[todo.back()];
      todo.pop_back();
      for (size_t i = 0; i < points.size(); ++i) {
        if (reached[i] || std::hypot(points[i].x - from.x, points[i].y - from.y) >= reach) continue;
        reached[i] = true;
        todo.push_back(i);
      }
    }
    for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(reached[i]) << points[i].name;
  }
}

}  // namespace
}  // namespace game
