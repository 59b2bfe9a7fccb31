#include "core/StringCipher.h"

#include <utility>

#include "core/CoreKeys.h"
#include "engine/Crypto.h"
#include "engine/Prefs.h"

namespace game {

namespace {
// The built-in key (32 bytes of UTF-8). Installations may override it through the
// settings store; every stored and exchanged text of one installation uses one key.
constexpr std::string_view kBuiltInKey = "r8Kq2#vTm6@Lx9pW!z4Nc7$Hf1^Bd3&J";
static_assert(kBuiltInKey.size() == 32);

void CheckKey(std::string_view key) {
  if (!StringCipher::IsUsableKey(key)) throw CipherError("cipher key must be 16, 24 or 32 bytes");
}
}  // namespace

std::string StringCipher::DefaultKey() {
  return engine::Prefs::Get().GetString(std::string(CoreKeys::kCipherKeySetting), std::string(kBuiltInKey));
}

bool StringCipher::IsUsableKey(std::string_view key) {
  const size_t n = key.size();
  return n == 16 || n == 24 || n == 32;
}

std::optional<std::string> StringCipher::EncryptText(std::string_view plain, std::string_view key) {
  if (plain.empty()) return std::nullopt;
  CheckKey(key);
  try {
    const engine::crypto::Bytes cipher = engine::crypto::AesEcbEncryptText(key, plain);
    return engine::crypto::Base64Encode(cipher.data(), cipher.size());
  } catch (const engine::CryptoError&) {
    throw CipherError("text could not be enciphered");
  }
}

std::optional<std::string> StringCipher::DecryptText(std::string_view enciphered, std::string_view key) {
  if (enciphered.empty()) return std::nullopt;
  CheckKey(key);
  std::string plain;
  try {
    // Decoded into the buffer AES reads, deciphered straight into the text.
    plain = engine::crypto::AesEcbDecryptText(key, engine::crypto::Base64Decode(enciphered));
  } catch (const engine::CryptoError&) {
    // Fixed text: the engine's reason is not passed on so nothing of the input leaks.
    throw CipherError("text could not be deciphered");
  }
  if (!engine::crypto::IsValidUtf8(plain)) throw CipherError("deciphered text is not UTF-8");
  return std::optional<std::string>(std::move(plain));
}

}  // namespace game
