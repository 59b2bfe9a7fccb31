#include "engine/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace engine::crypto {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* AesEcbFor(size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw CryptoError("AES key must be 16, 24 or 32 bytes");
  }
}

Bytes RunAes(const Bytes& key, const Bytes& input, bool encrypt) {
  const EVP_CIPHER* cipher = AesEcbFor(key.size());
  if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
    throw CryptoError("cipher text is not a whole number of blocks");
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw CryptoError("cipher context unavailable");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    throw CryptoError("cipher set-up failed");
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  Bytes out(input.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    throw CryptoError("cipher failed");
  }
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    throw CryptoError(encrypt ? "cipher failed" : "bad padding");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each byte in the alphabet, -1 for any other: one look-up per character.
constexpr std::array<int8_t, 256> kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return values;
}();

int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes AesEcbEncrypt(const Bytes& key, const Bytes& plain) { return RunAes(key, plain, true); }

Bytes AesEcbDecrypt(const Bytes& key, const Bytes& cipher) { return RunAes(key, cipher, false); }

std::array<uint8_t, 16> Md5(const Bytes& data) {
  std::array<uint8_t, 16> digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16) {
    throw CryptoError("MD5 failed");
  }
  return digest;
}

std::array<uint8_t, 16> Md5(std::string_view data) { return Md5(ToBytes(data)); }

std::string Md5Hex(std::string_view data) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (uint8_t b : Md5(data)) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::string Base64Encode(const Bytes& data) {
  // Sized once and written in place: a save is enciphered at every day's end.
  std::string out((data.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    uint32_t n = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    *o++ = kAlphabet[(n >> 18) & 63];
    *o++ = kAlphabet[(n >> 12) & 63];
    *o++ = kAlphabet[(n >> 6) & 63];
    *o++ = kAlphabet[n & 63];
  }
  size_t rest = data.size() - i;
  if (rest > 0) {
    uint32_t n = uint32_t{data[i]} << 16;
    if (rest == 2) n |= uint32_t{data[i + 1]} << 8;
    *o++ = kAlphabet[(n >> 18) & 63];
    *o++ = kAlphabet[(n >> 12) & 63];
    if (rest == 2) *o = kAlphabet[(n >> 6) & 63];
  }
  return out;
}

Bytes Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw CryptoError("Base64 length is not a multiple of 4");
  size_t pad = 0;
  if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  // Every quad before the last has no padding: those are written in place.
  const size_t body = text.empty() ? 0 : text.size() - 4;
  Bytes out(body / 4 * 3);
  out.reserve(text.size() / 4 * 3);
  uint8_t* o = out.data();
  size_t i = 0;
  for (; i < body; i += 4) {
    const int a = Base64Value(text[i]), b = Base64Value(text[i + 1]), c = Base64Value(text[i + 2]),
              d = Base64Value(text[i + 3]);
    if ((a | b | c | d) < 0) throw CryptoError("bad Base64 character");
    const uint32_t n = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) |
                       (static_cast<uint32_t>(c) << 6) | static_cast<uint32_t>(d);
    *o++ = static_cast<uint8_t>(n >> 16);
    *o++ = static_cast<uint8_t>(n >> 8);
    *o++ = static_cast<uint8_t>(n);
  }
  for (; i < text.size(); i += 4) {
    bool lastQuad = i + 4 == text.size();
    size_t padHere = lastQuad ? pad : 0;
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      int v = 0;
      if (k >= 4 - padHere) {
        // Padding, already checked to be '='.
      } else {
        v = Base64Value(text[i + k]);
        if (v < 0) throw CryptoError("bad Base64 character");
      }
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (padHere < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (padHere < 1) out.push_back(static_cast<uint8_t>(n));
    // Strict: the bits dropped by the padding must be zero, so one text has one meaning.
    if ((padHere == 1 && (n & 0xff) != 0) || (padHere == 2 && (n & 0xffff) != 0)) {
      throw CryptoError("bad Base64 padding bits");
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;  // continuation byte, overlong lead 0xC0/0xC1, or beyond U+10FFFF
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      uint8_t cc = static_cast<uint8_t>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;  // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;                            // surrogate
    if (cp > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

}  // namespace engine::crypto
