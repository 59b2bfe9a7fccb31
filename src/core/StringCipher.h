#pragma once

// The one text cipher format of the game (saves, hero records, server texts):
//   plain text -> UTF-8 bytes -> AES-ECB with PKCS7 padding, key = the UTF-8 bytes of
//   the key text (16, 24 or 32 bytes) -> standard Base64 with '=' padding, no breaks.
// No IV, salt, length prefix, version byte or checksum: the format must stay byte for
// byte readable by every writer and reader.

#include <optional>
#include <string>
#include <string_view>

#include "core/Utils.h"

namespace game {

// A text that cannot be deciphered (bad Base64, bad block length, bad padding — the
// usual sign of a wrong key — or bytes that are not UTF-8), or a key of a bad size.
// Derived from InvalidValueError so readers of outside data treat it like any invalid
// record. Its message never holds the key or the text.
class CipherError : public InvalidValueError {
 public:
  using InvalidValueError::InvalidValueError;
};

class StringCipher {
 public:
  // The key every caller passes: the setting CoreKeys::kCipherKeySetting when present,
  // else the built-in 32-byte key. A secret: never log, show or print it.
  static std::string DefaultKey();
  // Whether AES takes the key: 16, 24 or 32 bytes.
  static bool IsUsableKey(std::string_view key);

  // Empty plain text gives an empty optional (not the cipher of an empty text).
  // Throws CipherError for a key of a bad size.
  static std::optional<std::string> EncryptText(std::string_view plain, std::string_view key);
  // Empty input gives an empty optional. Any failure throws CipherError; a partial text
  // is never returned.
  static std::optional<std::string> DecryptText(std::string_view enciphered, std::string_view key);
};

}  // namespace game
