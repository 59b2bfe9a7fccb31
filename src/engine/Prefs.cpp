#include "engine/Prefs.h"

#include "engine/MemoryPrefs.h"

namespace engine {

namespace {
std::unique_ptr<Prefs>& Installed() {
  static std::unique_ptr<Prefs> store = std::make_unique<MemoryPrefs>();
  return store;
}
}  // namespace

Prefs& Prefs::Get() { return *Installed(); }

// A null store puts a fresh in-memory one back. References taken from Get() before an
// Install belong to the old store and die with it.
void Prefs::Install(std::unique_ptr<Prefs> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemoryPrefs>();
}

}  // namespace engine
