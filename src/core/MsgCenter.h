#pragma once

// The game's one message hub. Any object posts a message type with one payload;
// every registered listener is called at once, the last added first.
//
// Payloads are typed values in a std::any (an empty any is the null payload).
// Read them with PayloadAs<T>, which gives null when the payload holds another type:
//
//   if (const auto* info = game::PayloadAs<std::shared_ptr<BtlInfo>>(payload)) ...
//   if (const int* index = game::PayloadAs<int>(payload)) ...   // a boxed integer
//
// Conventions for posters: records shared by pointer (units, teams, battle infos)
// travel as std::shared_ptr<T>; boxed integers as int; boxed yes/no as bool;
// texts as std::string; lists of texts as std::vector<std::string>.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class MessageDelegate;

class MsgCenter {
 public:
  // Numbers are stored (pending battle kind) and compared by number: never reorder.
  enum class Type : int {
    None = 0,
    Action_PreBattle = 1,
    Action_PreTempBattle = 2,
    Action_PreSingleBattle = 3,
    Action_StartBattle = 4,
    Action_PreTiGuan = 5,
    Action_ShowResult = 6,
    Action_EndBattle = 7,
    Action_ForceStop = 8,
    Action_GoCity = 9,
    Battle_Exam = 10,
    Battle_Solo = 11,
    Battle_Leave = 12,
    Battle_GRBeAtk = 13,
    Skill_LvUp = 14,
    Unit_LvUp = 15,
    Wave_Baowei = 16,
    Dead = 17,
    JQDead = 18,
    Dialog_Interception = 19,
    Task_Get = 20,
    Story_End = 21,
    Pack_Open = 22,
    Pack_Sell = 23,
    DuanZao_Open = 24,
    Bang_Open = 25,
    Shop_Open = 26,
    HeiShi_Open = 27,
    CJG_Open = 28,
    XW_Open = 29,
    Shop_WQ_Open = 30,
    Shop_JS_Open = 31,
    Shop_ZZ_Open = 32,
    Shop_CY_Open = 33,
    Shop_Shi_Open = 34,
    Shop_Zyj_Open = 35,
    CJG_Enter = 36,
    Skill_Open = 37,
    SkillLearn_Open = 38,
    Skill_Change = 39,
    Song_Open = 40,
    JLSong_Open = 41,
    Zs_Open = 42,
    Zs_Update = 43,
    JL_Open = 44,
    // 45 to 48 are reserved: never posted, every receiver ignores them.
    Reserved45 = 45,
    Reserved46 = 46,
    Reserved47 = 47,
    Reserved48 = 48,
    tongGuan = 49,
    Task_List_Open = 50,
    SuiCong_Open = 51,
    MenPaiKeyOpen = 52,
    Team_Open = 53,
    Recovery_Open = 54,
    UnitInfo2_Open = 55,
    UnitInfo_Open = 56,
    OtherUnitInfo_Open = 57,
    UnitInfo_Open_Look = 58,
    UnitInfo_Refresh = 59,
    Team_Refresh = 60,
    City_Leave = 61,
    City_Leave_NotCancel = 62,
    City_GetTo = 63,
    Map_Change = 64,
    All_Task_Finish = 65,
    Update_Citys = 66,
    Status_Gold = 67,
    Status_BaoShi = 68,
    Status_ZhouMu = 69,
    Status_Food = 70,
    Status_Score = 71,
    Status_SED = 72,
    Status_XDZ = 73,
    Status_NuQi = 74,
    Status_All = 75,
    Round_End = 76,
    JuQing_TX = 77,
    Game_Next = 78,
    Chapter_Pause = 79,
    Chapter_Continue = 80,
    TiaoZhan_Finish = 81,
    TTT_Finish = 82,
    MHJT_ZY = 83,
    MHJT_Res = 84,
    MHJT_XT = 85,
  };
  static constexpr int kTypeCount = 86;

  // The single hub, made on first use and never destroyed.
  static MsgCenter& GetInstance();

  // Appends the delegate; one already present is appended again.
  void AddListener(const MessageDelegate& listener);
  // Removes the first entry with the same identity; a null or absent delegate is ignored.
  void RemoveListener(const MessageDelegate& listener);

  // Types 1 to 3 are stored as GameGlobals::pendingBattleKind first. Then the listeners
  // are called from the last to the first; the list is read again at every step, so a
  // listener added during a post is not called by it and one removed is skipped.
  // An exception from a listener passes through to the poster.
  void Post(Type type, const std::any& payload = {});

  // Number of entries (tests, diagnostics).
  size_t ListenerCount() const;
  // Drops every listener (the tests' shared reset).
  void ClearListeners();

  MsgCenter(const MsgCenter&) = delete;
  MsgCenter& operator=(const MsgCenter&) = delete;

 private:
  MsgCenter();
  ~MsgCenter();
  std::vector<MessageDelegate> listeners_;
};

using MsgType = MsgCenter::Type;

// A listener of the hub. A delegate has an identity: it is made once from a callable,
// and its copies share that identity (it holds a shared pointer to the callable).
// Two delegates made separately from equal-looking lambdas are different listeners;
// removing a delegate that was added twice removes one entry. A default-constructed
// delegate is null.
class MessageDelegate {
 public:
  using Fn = std::function<void(MsgCenter::Type, const std::any&)>;

  MessageDelegate() = default;
  explicit MessageDelegate(Fn fn);

  void operator()(MsgCenter::Type type, const std::any& payload) const;
  explicit operator bool() const { return fn_ != nullptr && *fn_; }

  // Identity comparison.
  bool operator==(const MessageDelegate& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const Fn> fn_;
};

// Checked read of a payload: the value when the payload holds a T, else null.
template <class T>
const T* PayloadAs(const std::any& payload) {
  return std::any_cast<T>(&payload);
}

}  // namespace game
