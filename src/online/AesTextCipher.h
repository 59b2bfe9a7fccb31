#pragma once

// The text cipher of the online side (the save and the leaderboard challenge read other
// players' save texts with it): StringCipher's format under its one shared key, with
// every failure read as none.
//
//   auto plain = AesTextCipher::DecryptText(text, AesTextCipher::SharedKey());

#include <optional>
#include <string>
#include <string_view>

namespace game {

class AesTextCipher {
 public:
  // The one key every caller passes (StringCipher's). A secret.
  static std::string SharedKey();
  // None for an empty text or a key of a bad size.
  static std::optional<std::string> EncryptText(std::string_view text, std::string_view key);
  // None for an empty text, a wrong key, bad Base64 or bytes that are not UTF-8.
  static std::optional<std::string> DecryptText(std::string_view text, std::string_view key);
};

}  // namespace game
