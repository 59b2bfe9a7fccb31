#pragma once

// The fixed texts the reference server speaks: paths, header names, member keys and codes
// of the game server's signed envelope, of the arena and of the report endpoint.

#include <array>
#include <string_view>
#include <utility>

namespace server::protocol {

// Game server: every request is a POST to kGameBase + one of the paths.
inline constexpr std::string_view kGameBase = "/game/";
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

// The fixed header pair of every request, and the envelope's time and signature headers.
inline constexpr std::string_view kClientHeader = "X-Sect-Client";
inline constexpr std::string_view kClientHeaderValue = "sect-game";
inline constexpr std::string_view kTimeHeader = "X-Sect-Time";
inline constexpr std::string_view kSignHeader = "X-Sect-Sign";

// Reply members.
inline constexpr std::string_view kReplyData = "data";
inline constexpr std::string_view kReplyTime = "time";
inline constexpr std::string_view kReplySign = "sign";
inline constexpr std::string_view kReplyCode = "code";
inline constexpr std::string_view kReplyMessage = "msg";

// Reply codes: success, the two notices, the fatal one, and the refusals of this server
// (neither notice nor fatal, so the client shows the message).
inline constexpr std::string_view kCodeSuccess = "0";
inline constexpr std::string_view kCodeNotice = "100";
inline constexpr std::string_view kCodeNotice2 = "101";
inline constexpr std::string_view kCodeFatal = "999";
inline constexpr std::string_view kCodeMalformed = "400";
inline constexpr std::string_view kCodeBadSignature = "401";
inline constexpr std::string_view kCodeUnknownToken = "403";
inline constexpr std::string_view kCodeUnknownPath = "404";

// The reply check writes the data compactly, undoes its escapes, then replaces this text.
inline constexpr std::string_view kNormaliseFrom = "\r\n";
inline constexpr std::string_view kNormaliseTo = "\n";

// Member keys, one role each.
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

// Ranking kinds as sent (the ranking kind + 1).
inline constexpr int kFirstRankKind = 1;
inline constexpr int kLastRankKind = 2;
inline constexpr size_t kRankRows = 50;

// Arena: plain web requests, no envelope. Addresses end in the player's level.
inline constexpr std::string_view kArenaQueryBase = "/arena/champion/";
inline constexpr std::string_view kArenaQueryFallback = "/arena2/champion/";
inline constexpr std::string_view kArenaUploadBase = "/arena/upload/";
inline constexpr std::string_view kArenaUploadFallback = "/arena2/upload/";
inline constexpr std::string_view kArenaDownload = "/arena/download";
inline constexpr std::string_view kArenaDownloadFallback = "/arena2/download";
inline constexpr std::string_view kAuthHeader = "Authorization";
inline constexpr std::string_view kAuthPrefix = "SectToken ";
inline constexpr std::string_view kArenaRecord = "record";
inline constexpr std::string_view kArenaScore = "score";
inline constexpr std::string_view kArenaNoScore = "none";
inline constexpr std::string_view kArenaSuccess = "200";
inline constexpr std::string_view kArenaBusy = "429";
inline constexpr std::string_view kArenaUnavailable = "503";
inline constexpr std::string_view kArenaRefused = "409";
inline constexpr std::string_view kArenaBadRequest = "400";
inline constexpr std::string_view kArenaUnauthorised = "401";

// The score encoding's default table: each from-text is replaced by its to-text in order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kDefaultScoreTable = {{
    {"0", "q"},
    {"1", "w"},
    {"2", "e"},
    {"3", "r"},
    {"4", "t"},
    {"5", "y"},
    {"6", "u"},
    {"7", "i"},
    {"8", "o"},
    {"9", "p"},
}};

// Reports: any POST under this base.
inline constexpr std::string_view kReportBase = "/report/";
inline constexpr size_t kReportsKept = 100;
// The report headers kept with a report: those whose name starts so.
inline constexpr std::string_view kReportHeaderPrefix = "X-Report-";
inline constexpr size_t kReportHeadersKept = 8;
// The web text probe's loads: any GET under this base, answered with a fixed text (the
// server never reads a place the request names).
inline constexpr std::string_view kProbeBase = "/probe/";
inline constexpr std::string_view kProbeAnswer = "探针已收到";

}  // namespace server::protocol
