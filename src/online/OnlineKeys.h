#pragma once

// The game's side of its game server: the settings that name the server and the signing
// text, and what the game keeps per server. The protocol itself (paths, header names,
// member keys, reply codes) is protocol/GameProtocol.h, shared with the reference server;
// its names read here as OnlineKeys::kPathStart and so on.

#include <string_view>

#include "protocol/GameProtocol.h"

namespace game::OnlineKeys {

using namespace ::protocol;

// ---- Settings: the two base addresses and the signing text (a secret) ----
inline constexpr std::string_view kBaseUrlSetting = "server_base_url";
inline constexpr std::string_view kBaseUrl2Setting = "server_base_url2";
inline constexpr std::string_view kSigningSetting = "server_signing_text";
// Both addresses default to the reference server on this machine.
inline constexpr std::string_view kDefaultBaseUrl = kDefaultGameUrl;
inline constexpr std::string_view kDefaultBaseUrl2 = kDefaultGameUrl;
// The platform text that keeps the first address.
inline constexpr std::string_view kFirstUrlPlatform = "desktop";

// ---- The arena server: plain web requests carrying the access token ----
// Where saves are downloaded from, and its fallback (settings; these are the defaults).
inline constexpr std::string_view kDownloadUrlSetting = "arena_download_url";
inline constexpr std::string_view kDownloadUrl2Setting = "arena_download_url2";
inline constexpr std::string_view kDefaultDownloadUrl = kDefaultArenaDownload;
inline constexpr std::string_view kDefaultDownloadUrl2 = kDefaultArenaDownload2;
inline constexpr std::string_view kArenaAuthHeader = kAuthHeader;
inline constexpr std::string_view kArenaAuthPrefix = kAuthPrefix;
inline constexpr int kArenaSuccessCode = CodeNumber(kArenaSuccess);

// ---- Per-server settings: the last ranking values the server acknowledged ----
inline constexpr std::string_view kRankKeyLunjian = "rank_sent_lunjian_";
inline constexpr std::string_view kRankKeyBoShu = "rank_sent_boshu_";

}  // namespace game::OnlineKeys
