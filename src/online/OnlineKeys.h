#pragma once

// Fixed texts the game speaks with its game server: paths, header names, member keys and
// reply codes of the signed envelope. A peer must speak the same texts.

#include <array>
#include <string_view>

namespace game::OnlineKeys {

// ---- Settings: the two base addresses and the signing text (a secret) ----
inline constexpr std::string_view kBaseUrlSetting = "server_base_url";
inline constexpr std::string_view kBaseUrl2Setting = "server_base_url2";
inline constexpr std::string_view kSigningSetting = "server_signing_text";
// Both addresses default to the reference server on this machine.
inline constexpr std::string_view kDefaultBaseUrl = "http://127.0.0.1:8787/game/";
inline constexpr std::string_view kDefaultBaseUrl2 = "http://127.0.0.1:8787/game/";
// The platform text that keeps the first address.
inline constexpr std::string_view kFirstUrlPlatform = "desktop";

// ---- Paths after the base address ----
inline constexpr std::string_view kPathServerList = "serverList";
inline constexpr std::string_view kPathStart = "start";
inline constexpr std::string_view kPathToken = "token";
inline constexpr std::string_view kPathAccountCheck = "checkAccount";
inline constexpr std::string_view kPathUserFields = "userFields";
inline constexpr std::string_view kPathRegister = "register";
inline constexpr std::string_view kPathHeartbeat = "heartbeat";
inline constexpr std::string_view kPathRecordUpload = "upload";
inline constexpr std::string_view kPathRankScore = "rankScore";
inline constexpr std::string_view kPathRankList = "rankList";
inline constexpr std::string_view kPathPendingList = "pendingList";

// ---- The arena server: plain web requests carrying the access token ----
// Where saves are downloaded from, and its fallback (settings; these are the defaults).
inline constexpr std::string_view kDownloadUrlSetting = "arena_download_url";
inline constexpr std::string_view kDownloadUrl2Setting = "arena_download_url2";
inline constexpr std::string_view kDefaultDownloadUrl = "http://127.0.0.1:8787/arena/download";
inline constexpr std::string_view kDefaultDownloadUrl2 = "http://127.0.0.1:8787/arena2/download";
inline constexpr std::string_view kArenaAuthHeader = "Authorization";
inline constexpr std::string_view kArenaAuthPrefix = "SectToken ";
inline constexpr int kArenaSuccess = 200;

// ---- The envelope ----
inline constexpr std::string_view kMethod = "POST";
inline constexpr std::string_view kClientHeader = "X-Sect-Client";
inline constexpr std::string_view kClientHeaderValue = "sect-game";
inline constexpr std::string_view kTimeHeader = "X-Sect-Time";
inline constexpr std::string_view kSignHeader = "X-Sect-Sign";
inline constexpr std::string_view kReplyData = "data";
inline constexpr std::string_view kReplyTime = "time";
inline constexpr std::string_view kReplySign = "sign";
inline constexpr std::string_view kReplyCode = "code";
inline constexpr std::string_view kReplyMessage = "msg";
inline constexpr std::string_view kCodeSuccess = "0";
inline constexpr std::string_view kCodeNotice = "100";
inline constexpr std::string_view kCodeNotice2 = "101";
inline constexpr std::string_view kCodeFatal = "999";
// The reply check replaces the first text by the second after undoing the escapes.
inline constexpr std::string_view kNormaliseFrom = "\r\n";
inline constexpr std::string_view kNormaliseTo = "\n";

// ---- Member keys, one role each ----
inline constexpr std::string_view kKeyToken = "token";
inline constexpr std::string_view kKeyUserId = "uid";
inline constexpr std::string_view kKeyName = "name";
inline constexpr std::string_view kKeyLevel = "level";
inline constexpr std::string_view kKeyAvatar = "avatar";
inline constexpr std::string_view kKeySaveCount = "saveCount";
inline constexpr std::string_view kKeySaveText = "save";
inline constexpr std::string_view kKeyGrade = "grade";
inline constexpr std::string_view kKeyFields = "fields";
inline constexpr std::string_view kKeyKind = "kind";
inline constexpr std::string_view kKeyValue = "value";
inline constexpr std::string_view kKeyServerId = "serverId";
inline constexpr std::string_view kKeyMailFlag = "mail";
inline constexpr std::string_view kKeySecondFlag = "fx";
inline constexpr std::string_view kKeyNotice = "notice";
inline constexpr std::string_view kKeyPendingList = "pending";
inline constexpr std::string_view kKeyRankList = kPathRankList;
inline constexpr std::string_view kKeyOwnRank = "myRank";
inline constexpr std::string_view kKeyOwnScore = "myScore";
inline constexpr std::string_view kKeyStart1 = "app";
inline constexpr std::string_view kKeyStart2 = "ver";
inline constexpr std::string_view kStartValue1 = "sect";
inline constexpr std::string_view kStartValue2 = "1";
inline constexpr std::array<std::string_view, 3> kKeyConfig = {"cfg0", "cfg1", "cfg2"};
inline constexpr std::string_view kKeyEntryId = "sid";
inline constexpr std::string_view kKeyEntryName = "sname";

// ---- Per-server settings: the last ranking values the server acknowledged ----
inline constexpr std::string_view kRankKeyLunjian = "rank_sent_lunjian_";
inline constexpr std::string_view kRankKeyBoShu = "rank_sent_boshu_";

}  // namespace game::OnlineKeys
