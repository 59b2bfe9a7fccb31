#pragma once

// The game server's protocol as both ends speak it: the game (src/online/) and the reference
// server (src/server/) include this one header, so a change here changes both. Paths,
// header names, member keys and codes of the signed envelope, the texts each signature is
// taken over, the arena's plain requests, reports and the web text probe.
//
//   url = base + std::string(protocol::kPathHeartbeat);
//   sign = Md5Hex(protocol::RequestSignedText(body, time, signing));

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/JsonText.h"

namespace protocol {

// The method of every envelope request.
inline constexpr std::string_view kMethod = "POST";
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
// The report headers kept with a report: those whose name starts so.
inline constexpr std::string_view kReportHeaderPrefix = "X-Report-";
// The web text probe's loads: any GET under this base, answered with a fixed text (the
// server never reads a place the request names).
inline constexpr std::string_view kProbeBase = "/probe/";
inline constexpr std::string_view kProbeAnswer = "探针已收到";

// A code's number, for the side that reads codes as numbers.
constexpr int CodeNumber(std::string_view code) {
  int n = 0;
  for (char c : code) n = n * 10 + (c - '0');
  return n;
}

// ---- The reference server on this machine: the game's default addresses ----
inline constexpr std::string_view kLocalServer = "http://127.0.0.1:8787";

// The texts joined at compile time, for addresses made of the parts above.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto kChars = [] {
    std::array<char, (Parts.size() + ... + 0)> out{};
    size_t at = 0;
    ((Parts.copy(out.data() + at, Parts.size()), at += Parts.size()), ...);
    return out;
  }();
  static constexpr std::string_view kText{kChars.data(), kChars.size()};
};

inline constexpr std::string_view kDefaultGameUrl = Joined<kLocalServer, kGameBase>::kText;
inline constexpr std::string_view kDefaultArenaQuery = Joined<kLocalServer, kArenaQueryBase>::kText;
inline constexpr std::string_view kDefaultArenaQuery2 = Joined<kLocalServer, kArenaQueryFallback>::kText;
inline constexpr std::string_view kDefaultArenaUpload = Joined<kLocalServer, kArenaUploadBase>::kText;
inline constexpr std::string_view kDefaultArenaUpload2 = Joined<kLocalServer, kArenaUploadFallback>::kText;
inline constexpr std::string_view kDefaultArenaDownload = Joined<kLocalServer, kArenaDownload>::kText;
inline constexpr std::string_view kDefaultArenaDownload2 = Joined<kLocalServer, kArenaDownloadFallback>::kText;
inline constexpr std::string_view kDefaultReportBase = Joined<kLocalServer, kReportBase>::kText;

// ---- Secrets: the built-in defaults, which an installation replaces by its settings ----
inline constexpr std::string_view kDefaultSigningText = "sect-reference-signing";
inline constexpr std::string_view kDefaultArenaToken = "sect-reference-arena";

// ---- Signing ----
// A request's signature header: the lower-case MD5 of this text's ASCII bytes (each
// character above U+007F read as '?'); the body is the compact ASCII text of the request.
inline std::string RequestSignedText(std::string_view body, std::string_view timeText, std::string_view signing) {
  std::string text;
  text.reserve(body.size() + timeText.size() + signing.size());
  text.append(body).append(timeText).append(signing);
  return text;
}

// Whether a reply's data is signed over its time alone: an empty text stands for no data.
template <class Json>
bool SignedOverTimeOnly(const Json& data) {
  return data.is_string() && data.template get_ref<const std::string&>().empty();
}

// The text a reply's signature is the lower-case MD5 of: over ASCII bytes as a request's
// when SignedOverTimeOnly, else over the UTF-8 bytes of the data's compact text with its
// escapes undone and normalised (an empty list or table like any other).
template <class Json>
std::string ReplySignedText(const Json& data, std::string_view timeText, std::string_view signing) {
  if (SignedOverTimeOnly(data)) return RequestSignedText("", timeText, signing);
  std::string u = Unescaped(CompactAscii(data));
  ReplaceAll(u, kNormaliseFrom, kNormaliseTo);
  return RequestSignedText(u, timeText, signing);
}

}  // namespace protocol
