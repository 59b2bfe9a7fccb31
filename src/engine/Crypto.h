#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st;

namespace engine {

// Every failure of the crypto helpers: bad key size, bad Base64, bad block length,
// bad padding, bad UTF-8. Never a partial result.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace crypto {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);

// AES in ECB mode with PKCS7 padding; the key is 16, 24 or 32 bytes.
Bytes AesEcbEncrypt(const Bytes& key, const Bytes& plain);
Bytes AesEcbDecrypt(const Bytes& key, const Bytes& cipher);
// The same over the bytes of texts, without copying them into byte lists first.
Bytes AesEcbEncryptText(std::string_view key, std::string_view plain);
std::string AesEcbDecryptText(std::string_view key, const Bytes& cipher);

std::array<uint8_t, 16> Md5(const Bytes& data);
std::array<uint8_t, 16> Md5(std::string_view data);
// Lower-case hexadecimal, 32 characters.
std::string Md5Hex(std::string_view data);

// MD5 over data given in parts: the digest of all parts joined, without joining them.
class Md5Stream {
 public:
  Md5Stream();
  ~Md5Stream();
  Md5Stream(const Md5Stream&) = delete;
  Md5Stream& operator=(const Md5Stream&) = delete;
  void Update(std::string_view data);
  // Once; the stream is used up after it.
  std::array<uint8_t, 16> Final();

 private:
  evp_md_ctx_st* ctx_;
};

// Standard alphabet, '=' padding, no line breaks.
std::string Base64Encode(const Bytes& data);
std::string Base64Encode(const uint8_t* data, size_t size);
// Throws CryptoError on characters outside the alphabet or a bad length/padding.
Bytes Base64Decode(std::string_view text);

bool IsValidUtf8(std::string_view text);

}  // namespace crypto
}  // namespace engine
