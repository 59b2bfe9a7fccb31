#include "engine/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace engine::crypto {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once for the process: the EVP_aes_*()/EVP_md5() forms look the algorithm up
// again at every init. Where a fetch fails, the built-in form stands in and reports the
// failure at its init as before.
const EVP_CIPHER* FetchedCipher(const char* name, const EVP_CIPHER* fallback) {
  EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, name, nullptr);
  return fetched != nullptr ? fetched : fallback;
}

const EVP_MD* Md5Algorithm() {
  static const EVP_MD* const md = [] {
    EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched != nullptr ? fetched : EVP_md5();
  }();
  return md;
}

const EVP_CIPHER* AesEcbFor(size_t keySize) {
  switch (keySize) {
    case 16: {
      static const EVP_CIPHER* const cipher = FetchedCipher("AES-128-ECB", EVP_aes_128_ecb());
      return cipher;
    }
    case 24: {
      static const EVP_CIPHER* const cipher = FetchedCipher("AES-192-ECB", EVP_aes_192_ecb());
      return cipher;
    }
    case 32: {
      static const EVP_CIPHER* const cipher = FetchedCipher("AES-256-ECB", EVP_aes_256_ecb());
      return cipher;
    }
    default:
      throw CryptoError("AES key must be 16, 24 or 32 bytes");
  }
}

// Runs AES over size bytes into out, which holds at least size + 16 bytes; returns the
// number of bytes written.
size_t RunAes(const uint8_t* key, size_t keySize, const uint8_t* input, size_t size, bool encrypt, uint8_t* out) {
  const EVP_CIPHER* cipher = AesEcbFor(keySize);
  if (!encrypt && (size == 0 || size % 16 != 0)) {
    throw CryptoError("cipher text is not a whole number of blocks");
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw CryptoError("cipher context unavailable");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
    throw CryptoError("cipher set-up failed");
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out, &written, input, static_cast<int>(size)) != 1) {
    throw CryptoError("cipher failed");
  }
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) {
    throw CryptoError(encrypt ? "cipher failed" : "bad padding");
  }
  return static_cast<size_t>(written + last);
}

const uint8_t* BytesOf(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

Bytes AesToBytes(const uint8_t* key, size_t keySize, const uint8_t* input, size_t size, bool encrypt) {
  Bytes out(size + 16);
  out.resize(RunAes(key, keySize, input, size, encrypt, out.data()));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters for each 12 bits: a save is enciphered at every day's end.
constexpr std::array<char, 8192> kBase64Pairs = [] {
  std::array<char, 8192> pairs{};
  for (int i = 0; i < 4096; ++i) {
    pairs[2 * i] = kAlphabet[i >> 6];
    pairs[2 * i + 1] = kAlphabet[i & 63];
  }
  return pairs;
}();

// The value of each byte in the alphabet, -1 for any other: one look-up per character.
constexpr std::array<int8_t, 256> kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return values;
}();

int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

// The value of each byte already in its place among the 24 bits of a quad; bit 24 marks a
// byte outside the alphabet, so a quad is checked once with all four ORed together.
constexpr uint32_t kBadBase64 = 1u << 24;
constexpr std::array<std::array<uint32_t, 256>, 4> kBase64Placed = [] {
  std::array<std::array<uint32_t, 256>, 4> placed{};
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < 256; ++c) {
      const int v = kBase64Values[c];
      placed[k][c] = v < 0 ? kBadBase64 : static_cast<uint32_t>(v) << (6 * (3 - k));
    }
  }
  return placed;
}();

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes AesEcbEncrypt(const Bytes& key, const Bytes& plain) {
  return AesToBytes(key.data(), key.size(), plain.data(), plain.size(), true);
}

Bytes AesEcbDecrypt(const Bytes& key, const Bytes& cipher) {
  return AesToBytes(key.data(), key.size(), cipher.data(), cipher.size(), false);
}

Bytes AesEcbEncryptText(std::string_view key, std::string_view plain) {
  return AesToBytes(BytesOf(key), key.size(), BytesOf(plain), plain.size(), true);
}

std::string AesEcbDecryptText(std::string_view key, const Bytes& cipher) {
  std::string out(cipher.size() + 16, '\0');
  out.resize(
      RunAes(BytesOf(key), key.size(), cipher.data(), cipher.size(), false, reinterpret_cast<uint8_t*>(out.data())));
  return out;
}

std::array<uint8_t, 16> Md5(const Bytes& data) {
  return Md5(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::array<uint8_t, 16> Md5(std::string_view data) {
  std::array<uint8_t, 16> digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, Md5Algorithm(), nullptr) != 1 || size != 16) {
    throw CryptoError("MD5 failed");
  }
  return digest;
}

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

Md5Stream::Md5Stream() : ctx_(EVP_MD_CTX_new()) {
  if (ctx_ == nullptr) throw CryptoError("MD5 failed");
  if (EVP_DigestInit_ex(ctx_, Md5Algorithm(), nullptr) != 1) {
    EVP_MD_CTX_free(ctx_);
    throw CryptoError("MD5 failed");
  }
}

Md5Stream::~Md5Stream() { EVP_MD_CTX_free(ctx_); }

void Md5Stream::Update(std::string_view data) {
  if (data.empty()) return;
  if (EVP_DigestUpdate(ctx_, data.data(), data.size()) != 1) throw CryptoError("MD5 failed");
}

std::array<uint8_t, 16> Md5Stream::Final() {
  std::array<uint8_t, 16> digest{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx_, digest.data(), &size) != 1 || size != 16) throw CryptoError("MD5 failed");
  return digest;
}

std::string Base64Encode(const Bytes& data) { return Base64Encode(data.data(), data.size()); }

std::string Base64Encode(const uint8_t* data, size_t size) {
  // Sized once and written in place.
  std::string out((size + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  auto putGroup = [&o](uint32_t n) {
    std::memcpy(o, &kBase64Pairs[2 * (n >> 12)], 2);
    std::memcpy(o + 2, &kBase64Pairs[2 * (n & 0xfff)], 2);
    o += 4;
  };
  // Three bytes read as one word while a fourth follows.
  for (; i + 4 <= size; i += 3) {
    uint32_t word;
    std::memcpy(&word, data + i, 4);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    putGroup(word >> 8);
  }
  for (; i + 3 <= size; i += 3) putGroup((uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2]);
  size_t rest = size - i;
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
  // Two bytes of room past the body: two quads are stored as one word of eight bytes.
  Bytes out;
  out.reserve(text.size() / 4 * 3 + 2);
  out.resize(body / 4 * 3 + 2);
  uint8_t* o = out.data();
  const auto* in = BytesOf(text);
  auto quad = [in](size_t at) {
    return kBase64Placed[0][in[at]] | kBase64Placed[1][in[at + 1]] | kBase64Placed[2][in[at + 2]] |
           kBase64Placed[3][in[at + 3]];
  };
  size_t i = 0;
  for (; i + 8 <= body; i += 8) {
    const uint32_t a = quad(i), b = quad(i + 4);
    if ((a | b) >= kBadBase64) throw CryptoError("bad Base64 character");
    // The six bytes first in the word's memory order, then the two spare ones.
    uint64_t word = (uint64_t{a} << 40) | (uint64_t{b} << 16);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(o, &word, 8);
    o += 6;
  }
  for (; i < body; i += 4) {
    const uint32_t n = quad(i);
    if (n >= kBadBase64) throw CryptoError("bad Base64 character");
    o[0] = static_cast<uint8_t>(n >> 16);
    o[1] = static_cast<uint8_t>(n >> 8);
    o[2] = static_cast<uint8_t>(n);
    o += 3;
  }
  out.resize(body / 4 * 3);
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
    // ASCII eight bytes at a time: the bulk of a save text.
    for (uint64_t word; i + 8 <= n; i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      if ((word & kHighBits) != 0) break;
    }
    if (i == n) break;
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The usual Chinese character at once: below these leads no three-byte form is overlong
    // or a surrogate.
    if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && i + 3 <= n &&
        (static_cast<uint8_t>(text[i + 1]) & 0xC0) == 0x80 && (static_cast<uint8_t>(text[i + 2]) & 0xC0) == 0x80) {
      i += 3;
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
