/*
 * Holds a constant table of sects and answers two lookups on it: by event name for the task that
 * opens a kind, and by home city label for the battle template of that sect. Each row can carry a
 * function pointer instantiated from MakeTpl, so the table itself picks the concrete mission class
 * and the lookup needs no switch. A row without that pointer and a label without a row fall back
 * to two different templates. The table is constexpr and shared by its callers, so rows are
 * read-only and their addresses stay valid.
 */
#include "missions/ChallengeKindRows.h"

#include "data/ResourceKeys.h"
#include "missions/MissionTplA.h"
#include "missions/MissionTplB.h"
#include "missions/MissionTplBase.h"
#include "missions/MissionTplC.h"
#include "missions/MissionTplD.h"
#include "missions/MissionTplF.h"
#include "missions/MissionTplG.h"
#include "missions/MissionTplH.h"
#include "missions/MissionTplI.h"
#include "missions/MissionTplJ.h"
#include "missions/MissionTplK.h"
#include "missions/MissionTplL.h"
#include "missions/MissionTplM.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

// A sect's home, built once for the sect's name and kept by its task.
template <class Tpl>
std::shared_ptr<MissionTplBase> MakeTpl(GameCtl* ctl, const std::string& sectKey, BtlInfo::Type kind) {
  // Each instantiation has the signature of TplMaker, so its address fits a row; Tpl must derive
  // from MissionTplBase and accept these three arguments.
  return std::make_shared<Tpl>(ctl, sectKey, kind);
}

using namespace place;
namespace rk = ResourceKeys;

// The rivalries close into a triangle (the 17th, 12th and 16th sects of the texts) and two
// pairs; the 6th and 4th sects have no rival.
constexpr ChallengeKindRow kRows[] = {
    {"ChallengeTaskKind1",
     kC35,
     3,
     20,
     80,
     60,
     30000,
     rk::kYl,
     "",
     "丐帮执法长老",
     "gb01",
     "你来到{0}，丐帮弟子往来穿梭。",
     "",
     {"gb08", "gb02"},
     &MakeTpl<MissionTplJ>},
    {"ChallengeTaskKind2",
     kC33,
     5,
     48,
     -40,
     70,
     80000,
     rk::kYl,
     kC22,
     "杨家将校尉",
     "yj14",
     "你来到{0}，杨家将营中号角阵阵。",
     "",
     {"yjs01", "yj01", "yj04", "yj06", "yj02", "yj10", "yj05", "yj09", "yj07", "yj11", "yj12", "yj03", "yj08", "yj13"},
     &MakeTpl<MissionTplL>},
    {"ChallengeTaskKind3",
     kC5,
     4,
     6,
     90,
     60,
     50000,
     rk::kYc,
     kC16,
     "天山派知客",
     "ts04",
     "你来到{0}，天山派山门覆着白雪。",
     "",
     {"tsm01", "ts02", "ts05", "ts01", "ts03"},
     &MakeTpl<MissionTplB>},
    {"ChallengeTaskKind4",
     kC31,
     2,
     9,
     0,
     20,
     20000,
     rk::kSw,
     kC13,
     "逍遥派童子",
     "xy05",
     "你来到{0}，逍遥派的琴声隐约可闻。",
     "",
     {"xy01", "xy02", "xy03", "xy06", "xy04", "xy07"},
     nullptr},
    {"ChallengeTaskKind6",
     kC2,
     1,
     1,
     60,
     0,
     10000,
     rk::kMc,
     kC31,
     "华山派知客",
     "hs05",
     "你来到{0}，华山派弟子正在练剑。",
     "",
     {"hs03", "hs02", "hs01", "hs04"},
     &MakeTpl<MissionTplF>},
    {"BattlePlotEvent01",
     kC26,
     3,
     38,
     -20,
     50,
     60000,
     rk::kYl,
     kC21,
     "星宿派门人",
     "xx05",
     "你来到{0}，星宿派门人高声颂唱。",
     "-老仙",
     {"xxm01", "xxm02", "xx01", "xx02", "xx03", "xx04"},
     &MakeTpl<MissionTplG>},
    {"BattlePlotEvent03",
     kC13,
     2,
     16,
     65,
     30,
     30000,
     rk::kYc,
     "",
     "峨眉派师太",
     "em05",
     "你来到{0}，峨眉金顶云雾缭绕。",
     "",
     {"em03", "em01", "em02", "em07", "em04"},
     &MakeTpl<MissionTplH>},
    {"BattlePlotEvent04",
     kC21,
     3,
     46,
     80,
     40,
     40000,
     rk::kMc,
     kC26,
     "明教使者",
     "mj05",
     "你来到{0}，明教圣火熊熊燃烧。",
     "",
     {"mj01", "mj02", "mj03", "mj04"},
     &MakeTpl<MissionTplI>},
    {"BattlePlotEvent05",
     kC29,
     5,
     61,
     100,
     80,
     80000,
     rk::kYc,
     kC33,
     "霸刀门刀客",
     "bd08",
     "你来到{0}，霸刀门前刀光凛冽。",
     "",
     {"bd09", "bd10", "bd03", "bd02", "bd04", "bd01", "bd05"},
     &MakeTpl<MissionTplD>},
    {"BattlePlotEvent07",
     kC16,
     3,
     29,
     90,
     40,
     30000,
     rk::kMc,
     kC5,
     "天鹰教护法",
     "ty06",
     "你来到{0}，天鹰教的旗帜迎风招展。",
     "",
     {"ty01", "ty04", "ty03", "ty05"},
     &MakeTpl<MissionTplK>},
    {"BattlePlotEvent08",
     kC22,
     4,
     47,
     90,
     80,
     70000,
     rk::kSw,
     kC29,
     "昆仑派道童",
     "kl05",
     "你来到{0}，昆仑派道观钟声悠扬。",
     "",
     {"klm01", "klm02", "kl06", "kl03", "kl01", "kl04", "kl02"},
     &MakeTpl<MissionTplM>},
};

}  // namespace

// Entries a row leaves out are value-initialised to empty views, so a row listing two persons
// counts 2, and the row of ChallengeTaskKind2, which fills the whole array, counts 14.
int ChallengeKindRow::PersonCount() const {
  int n = 0;
  for (std::string_view p : persons) n += p.empty() ? 0 : 1;
  return n;
}

std::span<const ChallengeKindRow> ChallengeKindRows::All() { return kRows; }

// Matches the whole name exactly, case included. The result points into the static table, so a
// caller may keep it and must not free it.
const ChallengeKindRow* ChallengeKindRows::Find(std::string_view name) {
  for (const ChallengeKindRow& row : kRows)
    if (row.name == name) return &row;
  return nullptr;
}

std::shared_ptr<MissionTplBase> ChallengeKindRows::MakeSectHome(GameCtl* ctl, const std::string& sect,
                                                                BtlInfo::Type kind) {
  // The first row with this label decides, so if two rows shared a sectKey the second one's home
  // could not be reached.
  for (const ChallengeKindRow& row : kRows) {
    if (row.sectKey != sect) continue;
    if (row.makeTpl != nullptr) return row.makeTpl(ctl, sect, kind);
    // Reached by a known sect whose maker is null, as in the row of ChallengeTaskKind4.
    return std::make_shared<MissionTplC>(ctl, sect, kind);
  }
  // No row has this label; the caller still gets a home and not null.
  return std::make_shared<MissionTplA>(ctl, sect, kind);
}

}  // namespace game
