#pragma once

// The arena champion screen (the rank tabs' lzLayout): the arena server's champion of the
// player's level, the challenge of a copy of it (a TZLZ battle), the upload of the player's
// record after a win at the hardest tier, the daily score tiers, the champion reward and
// the chests. The rewards' rules are ArenaRewards'; the arena requests are plain web
// requests carrying the access token, which is never shown or logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "protocol/GameProtocol.h"

namespace engine {
class Button;
class HttpCall;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace game {

class HeroRecord;
class PlayerData;

class ArenaChampionPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ArenaChampionPanel)

  // Settings of the arena's four addresses (each followed by the player's level).
  static constexpr std::string_view kQuerySetting = "arena_query_base";
  static constexpr std::string_view kQuery2Setting = "arena_query_base2";
  static constexpr std::string_view kUploadSetting = "arena_upload_base";
  static constexpr std::string_view kUpload2Setting = "arena_upload_base2";
  static constexpr std::string_view kDefaultQuery = protocol::kDefaultArenaQuery;
  static constexpr std::string_view kDefaultQuery2 = protocol::kDefaultArenaQuery2;
  static constexpr std::string_view kDefaultUpload = protocol::kDefaultArenaUpload;
  static constexpr std::string_view kDefaultUpload2 = protocol::kDefaultArenaUpload2;
  // Answer members and codes of the arena.
  static constexpr std::string_view kRecordField = protocol::kArenaRecord;
  static constexpr std::string_view kScoreField = protocol::kArenaScore;
  static constexpr std::string_view kNoScore = protocol::kArenaNoScore;
  static constexpr int kBusyCode = protocol::CodeNumber(protocol::kArenaBusy);
  static constexpr int kUnavailableCode = protocol::CodeNumber(protocol::kArenaUnavailable);
  // A transport error naming this skips the fallback: the network is down.
  static constexpr std::string_view kOfflineMarker = "resolve";
  // Child names of a tier row.
  static constexpr std::string_view kRowLabel = "textName";
  static constexpr std::string_view kRowButton = "btnLQ";
  // ---- Fixed texts ----
  static constexpr std::string_view kQueryingTip = "正在查询擂主……";
  static constexpr std::string_view kUploadingTip = "正在上传成绩……";
  static constexpr std::string_view kNetworkTip = "网络连接失败，请稍后再试";
  static constexpr std::string_view kBusyTip = "擂台繁忙，请稍后再试";
  static constexpr std::string_view kNoChampionTip = "暂无擂主，无法挑战";
  static constexpr std::string_view kNoChestTip = "没有宝箱可以开启";
  static constexpr std::string_view kClaimText = "领取";
  static constexpr std::string_view kClaimedText = "已领取";
  static constexpr std::string_view kClaimTipLead = "领取成功，获得宝箱×";
  static constexpr std::string_view kUploadTipLead = "成绩上传成功：";
  static constexpr std::string_view kChampionRewardLead = "，获得擂主奖励宝箱×";
  static constexpr std::string_view kChestJoiner = "×";
  static constexpr std::string_view kChestEnd = "\n";
  static constexpr std::string_view kRulesTip =
      "挑战擂主获得分数，每日分数达到档位可领取宝箱；以最高难度战胜擂主可成为新擂主，每日首次成为擂主额外获得宝箱。";
  static constexpr std::string_view kNameSavedTip = "昵称已保存";
  static constexpr std::string_view kNameInvalidTip = "昵称只能是七个以内的汉字";
  static constexpr std::string_view kChallengeLead = "挑战擂主需要等级";
  static constexpr std::string_view kChallengeTail = "，请选择难度";
  static constexpr std::string_view kTierNames[3] = {"简单", "普通", "困难"};
  static constexpr std::string_view kCancel = "取消";
  static constexpr std::string_view kScoreLead = "挑战成功，得分：";
  static constexpr std::string_view kPlace = "擂台";
  static constexpr int kMaxNameLength = 7;

  static ArenaChampionPanel* Build(engine::Object* parent, GameCtl* ctl, const std::string& name = "lzLayout");
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void OnDisable() override;

  // ---- Called from outside ----
  void ShowInit();
  void GrantTierRewards(int64_t score);
  void UploadChampion(const std::string& recordText, int64_t score);
  // A won challenge of the tier with its score: tiers 0 and 1 tip the score, then the tier
  // rewards and the arena again; tier 2 uploads the player's record as the new champion.
  // endBattle ends the battle before the arena shows.
  void FinishChallenge(int tier, int64_t score, std::function<void()> endBattle);

  // ---- The arena ----
  void QueryChampion();
  void RetryQuery();
  void RetryUpload(const std::string& error, const std::string& recordText);
  void ShowChampion(const std::optional<std::string>& recordText, const std::string& scoreText);
  void BuildTierRows();

  // ---- Buttons ----
  void ClaimTier(int tier);
  void UseChest();
  void OpenChest();
  void StartChallenge();
  void OnTierChosen(int choice);
  void EditNickname();
  void SaveNickname();
  void ShowRules();
  void ClosePanel();

  static std::string EncodeScore(int64_t score);
  static int64_t DecodeScore(const std::string& text);
  // "1|" and today's day text.
  static std::string MakeArenaStamp();

  const std::shared_ptr<HeroRecord>& Champion() const { return champion; }

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Object> rowTemplate;
  engine::Ref<engine::Text> syText;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Button> btnKQBX;
  engine::Ref<engine::Button> btnDetail;
  engine::Ref<engine::Button> btnStart;
  engine::Ref<engine::Button> btnEdit;
  engine::Ref<engine::Button> btnNickName;
  engine::Ref<engine::Object> layoutEdit;
  engine::Ref<engine::InputField> inputName;
  engine::Ref<engine::Object> mainTr;
  bool queryRetried = false;
  bool uploadRetried = false;
  int64_t pendingScore = 0;
  std::string ownRecordText;
  std::shared_ptr<HeroRecord> champion;
  bool claimedSinceShown = false;

 private:
  PlayerData* Player() const;
  void Tip(const std::string& text) const;
  void StickyTip(const std::string& text) const;
  void HideTips() const;
  void RefreshChests();
  void RunQuery(const std::string& base);
  void RunUpload(const std::string& base, const std::string& recordText);
  void OnQueryAnswer(const std::string& body);
  void OnUploadAnswer(const std::string& body);
  std::string Address(std::string_view setting, std::string_view fallback) const;
  std::string Today() const;

  std::shared_ptr<engine::HttpCall> call_;
  bool bound_ = false;
};

}  // namespace game
