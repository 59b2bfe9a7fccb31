/*
 * Wraps StringCipher so that a CipherError becomes an empty optional and callers need no try
 * block.
 */
#include "online/AesTextCipher.h"

#include "core/StringCipher.h"

namespace game {

std::string AesTextCipher::SharedKey() { return StringCipher::DefaultKey(); }

std::optional<std::string> AesTextCipher::EncryptText(std::string_view text, std::string_view key) {
  try {
    return StringCipher::EncryptText(text, key);
  } catch (const CipherError&) {
    // Only CipherError is turned into none; another kind of exception still reaches the caller.
    return std::nullopt;
  }
}

std::optional<std::string> AesTextCipher::DecryptText(std::string_view text, std::string_view key) {
  try {
    return StringCipher::DecryptText(text, key);
  } catch (const CipherError&) {
    return std::nullopt;
  }
}

}  // namespace game
