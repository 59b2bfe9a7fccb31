/*
 * Holds the one installed link, with a static base object as fallback.
 */
#include "battle/BtlScenarioLink.h"

#include <utility>

namespace game {
namespace {

std::unique_ptr<BtlScenarioLink>& Installed() {
  static std::unique_ptr<BtlScenarioLink> link;
  return link;
}

}  // namespace

BtlScenarioLink& BtlScenarioLink::Get() {
  static BtlScenarioLink none;
  return Installed() ? *Installed() : none;
}

// Destroys the link installed before, ending references Get() gave to it.
void BtlScenarioLink::Install(std::unique_ptr<BtlScenarioLink> link) { Installed() = std::move(link); }

}  // namespace game
