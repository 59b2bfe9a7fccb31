/*
 * Fills a scene's pool of person ids from a fixed list and takes ids out at random, so each entry
 * is used at most once. The constructor sets two ids aside before DrawFromPool can be called,
 * which then shares out the remaining 22.
 */
#include "plots/steps/PlotScene71.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "plots/StoryLabels.h"

namespace game {

namespace {

using namespace story_labels;

// The order matters: the picks come from the front of the list.
constexpr std::array<std::string_view, PlotScene71::kPoolSize> kPool = {
    P57, P58, P59, P60, P16, P61, P26, P62, P63, P64, P34, P11,
    P22, P65, P66, P43, P13, P35, P67, P20, P68, P27, P69, P70,
};

std::string TakeAt(std::vector<std::string>& pool, int index) {
  std::string id = std::move(pool[static_cast<size_t>(index)]);
  pool.erase(pool.begin() + index);
  return id;
}

}  // namespace

PlotScene71::PlotScene71(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent)
    : StoryScene(ctl, city, std::move(parent)) {
  GameGlobals::plotLock = true;
  idPool.assign(kPool.begin(), kPool.end());
  firstPick = TakeAt(idPool, Utils::RandomInt(0, kFirstPickRange));
  // One of the first seven is gone by now, so the range shrinks to six. The upper bound is
  // exclusive: an index of 6 would already reach the list's eighth entry.
  secondPick = TakeAt(idPool, Utils::RandomInt(0, kFirstPickRange - 1));
}

std::shared_ptr<StoryScene> PlotScene71::Make(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent) {
  return std::make_shared<PlotScene71>(ctl, city, std::move(parent));
}

std::string PlotScene71::DrawFromPool() {
  if (idPool.empty()) return {};
  return TakeAt(idPool, Utils::RandomInt(0, static_cast<int>(idPool.size())));
}

}  // namespace game
