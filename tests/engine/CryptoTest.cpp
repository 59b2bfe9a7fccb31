#include <gtest/gtest.h>

#include <string>

#include "engine/Crypto.h"

using namespace engine::crypto;
using engine::CryptoError;

namespace {

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

const Bytes kKey256 = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

}  // namespace

// NIST SP 800-38A, F.1.5 ECB-AES256, first block. With PKCS7 a full block of padding follows.
TEST(CryptoTest, Aes256EcbMatchesPublishedVectorAndRoundTrips) {
  Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  Bytes cipher = AesEcbEncrypt(kKey256, plain);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8"));
  EXPECT_EQ(AesEcbDecrypt(kKey256, cipher), plain);
  EXPECT_EQ(Base64Encode(cipher).size(), 44u);
  // ECB with no random parts: same input, same output.
  EXPECT_EQ(AesEcbEncrypt(kKey256, plain), cipher);
}

TEST(CryptoTest, KeySizePicksCipherAndRoundTripsAnyLength) {
  for (size_t keySize : {16u, 24u, 32u}) {
    Bytes key(keySize, 0x41);
    for (size_t len : {0u, 1u, 15u, 16u, 17u, 100u}) {
      Bytes plain(len, 0x5a);
      Bytes cipher = AesEcbEncrypt(key, plain);
      EXPECT_EQ(cipher.size(), (len / 16 + 1) * 16);
      EXPECT_EQ(AesEcbDecrypt(key, cipher), plain);
    }
  }
  // AES-128, FIPS-197 appendix C.1, first block.
  Bytes c = AesEcbEncrypt(FromHex("000102030405060708090a0b0c0d0e0f"), FromHex("00112233445566778899aabbccddeeff"));
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 16), FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TEST(CryptoTest, CipherFailuresThrow) {
  Bytes cipher = AesEcbEncrypt(kKey256, ToBytes("some saved text"));
  EXPECT_THROW(AesEcbEncrypt(Bytes(20, 1), ToBytes("x")), CryptoError);
  EXPECT_THROW(AesEcbDecrypt(Bytes(0), cipher), CryptoError);
  EXPECT_THROW(AesEcbDecrypt(kKey256, Bytes(cipher.begin(), cipher.end() - 1)), CryptoError);
  EXPECT_THROW(AesEcbDecrypt(kKey256, Bytes{}), CryptoError);
  // A wrong key shows as bad padding. Scan a few keys: one in ~256 may pad validly by chance.
  int failures = 0;
  for (uint8_t k = 1; k <= 8; ++k) {
    try {
      AesEcbDecrypt(Bytes(32, k), cipher);
    } catch (const CryptoError&) {
      ++failures;
    }
  }
  EXPECT_GE(failures, 7);
}

TEST(CryptoTest, TextFormsMatchTheByteForms) {
  const std::string key = "0123456789abcdef0123456789ABCDEF";
  for (const std::string& plain : {std::string(), std::string("x"), std::string(16, 'p'), std::string(1000, 'q')}) {
    const Bytes cipher = AesEcbEncryptText(key, plain);
    EXPECT_EQ(cipher, AesEcbEncrypt(ToBytes(key), ToBytes(plain)));
    EXPECT_EQ(AesEcbDecryptText(key, cipher), plain);
  }
  EXPECT_THROW(AesEcbEncryptText("short", "x"), CryptoError);
  EXPECT_THROW(AesEcbDecryptText(key, Bytes(15, 1)), CryptoError);
}

TEST(CryptoTest, Md5KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  auto d = Md5(ToBytes("abc"));
  EXPECT_EQ(d[0], 0x90);
  EXPECT_EQ(d[15], 0x72);
  // In parts, empty ones among them: the digest of the joined text.
  Md5Stream stream;
  for (const char* part : {"The quick", "", " brown fox jumps over", " the lazy dog"}) stream.Update(part);
  EXPECT_EQ(stream.Final(), Md5(std::string_view("The quick brown fox jumps over the lazy dog")));
}

TEST(CryptoTest, Base64StandardFormRoundTrips) {
  // RFC 4648 test vectors.
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded);
    EXPECT_EQ(ToString(Base64Decode(encoded)), plain);
  }
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  std::string text = Base64Encode(all);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(CryptoTest, Base64DecodeIsStrict) {
  for (const char* bad :
       {"Zg=", "Zm9", "Zm9v\n", "Zm-v", "Zm_v", "Z===", "====", "Zg==Zg==", "Zh==", "Zm9=", "Zm 9v", "=Zm9"}) {
    EXPECT_THROW(Base64Decode(bad), CryptoError) << bad;
  }
  // A bad byte anywhere in the unpadded quads, each place of a quad, is refused too.
  const std::string good = Base64Encode(ToBytes("a text long enough for several quads"));
  for (size_t at = 0; at + 4 < good.size(); ++at) {
    for (char c : {'=', '-', '\n', '\0', '\x80', '\xff'}) {
      std::string bad = good;
      bad[at] = c;
      EXPECT_THROW(Base64Decode(bad), CryptoError) << at << " " << static_cast<int>(c);
    }
  }
}

TEST(CryptoTest, Utf8Validity) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain ascii", true},
      {"\xe6\xad\xa6\xe4\xbe\xa0", true},  // two CJK characters
      {"\xf0\x9f\x98\x80", true},          // emoji U+1F600
      {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF
      {"\xc0\xaf", false},                 // overlong '/'
      {"\xe0\x80\xaf", false},             // overlong, three bytes
      {"\xf0\x80\x80\xaf", false},         // overlong, four bytes
      {"\xed\xa0\x80", false},             // surrogate U+D800
      {"\xf4\x90\x80\x80", false},         // U+110000
      {"\x80", false},                     // lone continuation
      {"\xe6\xad", false},                 // cut short
      {"\xe6\x41\xa6", false},             // broken continuation
      // Around the eight-byte ASCII steps: a character or a fault at, before and after a word's end.
      {"1234567\xe6\xad\xa6", true},
      {"12345678\xe6\xad\xa6"
       "abcdefgh",
       true},
      {"123456789\xe6\xad\xa6", true},
      {"12345678\x80", false},
      {"1234567\xe6\xad", false},
      {"12345678abcdefg\xed\xa0\x80", false},
      {"12345678abcdefgh\xff", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(IsValidUtf8(text), ok) << testing::PrintToString(text);
}
