/*
 * Answers the probe words of a scripted run with plain text lines. The constructor subscribes to
 * the message centre, and from then on the listener counts posted messages and started battles,
 * which Stats prints. The save and state probes use no counters: they look up the live game
 * objects at each call. Run picks the probe by its word.
 */
#include "app/PlayProbe.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SaveFile.h"
#include "engine/Object.h"
#include "items/CultivationTable.h"
#include "missions/BtlInfo.h"
#include "world/CtyInfo.h"

namespace app {

// The listener captures this, so the object must stay where it is while subscribed; copying is
// deleted and the destructor unsubscribes.
PlayProbe::PlayProbe() {
  listener_ = game::MessageDelegate([this](game::MsgCenter::Type type, const std::any& payload) {
    const int t = static_cast<int>(type);
    // Numbers outside the array are left uncounted instead of writing past its end.
    if (t >= 0 && t < game::MsgCenter::kTypeCount) ++posted_[static_cast<size_t>(t)];
    if (type != game::MsgCenter::Type::Action_StartBattle) return;
    // A start message without a usable BtlInfo counts as posted but not as a battle, so the two
    // totals can differ.
    if (const auto* info = game::PayloadAs<std::shared_ptr<game::BtlInfo>>(payload); info != nullptr && *info) {
      const int k = static_cast<int>((*info)->kind);
      if (k >= 0 && k < kBattleKinds) ++battles_[static_cast<size_t>(k)];
    }
  });
  game::MsgCenter::GetInstance().AddListener(listener_);
}

PlayProbe::~PlayProbe() { game::MsgCenter::GetInstance().RemoveListener(listener_); }

std::string PlayProbe::Run(const std::string& word) const {
  if (word == "save") return SaveRoundTrip();
  if (word == "stats") return Stats();
  if (word == "state") return State();
  return "error: probe takes save, stats or state\n";
}

// Compares two texts, not two records: the live record is written, read into a copy, and the copy
// is written again. The steps between the load and the second writing bring the copy to the state
// the live record is in; leaving one out could show a difference that is no save error. Exceptions
// from writing or loading become an error line.
std::string PlayProbe::SaveRoundTrip() const {
  const std::shared_ptr<game::PlayerData> player = game::SaveFile::GetInstanceSave().player;
  if (!player) return "probe save: no record\n";
  try {
    const std::string first = game::Utils::ToJson(player->ToSaveHashtable());
    const auto copy = game::PlayerData::LoadFromHashtable(nlohmann::ordered_json::parse(first), false);
    // The controller rebuilds the tasks of a loaded record at its set-up.
    copy->RebuildFromSave();
    // And the hero shares the trained table, as the controller's set-up gives it.
    if (copy->hero) game::CultivationTable::GetInstance().AttachToHero(*copy->hero);
    // A loaded city is named by its id until the map asks for it by name, as the map does
    // right after a load.
    for (const auto& [key, city] : copy->cities)
      if (city && city->AwaitsName())
        if (auto live = player->cities.find(key); live != player->cities.end() && live->second)
          city->TakeName(live->second->name);
    const std::string second = game::Utils::ToJson(copy->ToSaveHashtable());
    if (first == second) return "probe save: same\n";
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    // Starts up to 60 bytes before the difference, to show what leads to it. With at = 200 the
    // excerpts cover bytes 140 to 259; with at = 20 they start at 0. When one text is the
    // beginning of the other, at equals the shorter length, which substr still accepts.
    const size_t from = at > 60 ? at - 60 : 0;
    return "error: probe save: the save read back writes another text from byte " + std::to_string(at) +
           ": written ..." + first.substr(from, 120) + "... read back ..." + second.substr(from, 120) + "...\n";
  } catch (const std::exception& e) {
    return std::string("error: probe save: the save written now does not load: ") + e.what() + "\n";
  }
}

// Counts of zero are left out, so a number missing from a line means that it was not seen since
// construction. Panels are the direct children of the scene roots, listed whether active or not.
std::string PlayProbe::Stats() const {
  std::string posted = "probe posted:";
  for (size_t t = 0; t < posted_.size(); ++t)
    if (posted_[t] > 0) posted += " " + std::to_string(t) + "=" + std::to_string(posted_[t]);
  std::string battles = "probe battles:";
  for (size_t k = 0; k < battles_.size(); ++k)
    if (battles_[k] > 0) battles += " " + std::to_string(k) + "=" + std::to_string(battles_[k]);
  std::string panels = "probe panels:";
  for (engine::Object* root : engine::Object::Roots())
    for (engine::Object* child : root->Children()) panels += " " + root->Name() + "/" + child->Name();
  return posted + "\n" + battles + "\n" + panels + "\n";
}

std::string PlayProbe::State() const {
  const game::GameCtl* ctl = engine::Object::FindObjectOfType<game::GameCtl>();
  // Without a controller, or with one that has no record yet, the second mode's controller is
  // tried before answering "none".
  if (ctl == nullptr || !ctl->playerData) {
    // The second mode keeps no city or silver of the main record: only its battle.
    const game::GameCtl2* second = engine::Object::FindObjectOfType<game::GameCtl2>();
    const game::BtlCtl* battle = second != nullptr ? second->btlCtl.Get() : nullptr;
    if (battle == nullptr) return "probe state: none\n";
    // The kind is read only while the battle runs, and is -1 otherwise or when the battle has no
    // mInfo.
    const bool on = game::GameCtl::BattleRunning(battle);
    return "probe state: battle=" + std::to_string(on ? 1 : 0) +
           " kind=" + std::to_string(on && battle->mInfo ? static_cast<int>(battle->mInfo->kind) : -1) + "\n";
  }
  const game::BtlCtl* battle = ctl->btlCtl.Get();
  const bool on = ctl->BattleRunning();
  const game::PlayerData& p = *ctl->playerData;
  // A record without progress reports city 0.
  const int city = p.progress ? p.progress->value1 : 0;
  return "probe state: battle=" + std::to_string(on ? 1 : 0) + " city=" + std::to_string(city) +
         " silver=" + std::to_string(p.resYl) + " levels=" + std::to_string(p.lvYl) + "," + std::to_string(p.lvSw) +
         "," + std::to_string(p.lvMc) + "," + std::to_string(p.lvYc) +
         " kind=" + std::to_string(on && battle->mInfo ? static_cast<int>(battle->mInfo->kind) : -1) + "\n";
}

}  // namespace app
