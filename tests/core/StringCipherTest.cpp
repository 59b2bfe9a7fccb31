#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreKeys.h"
#include "core/CryptoText.h"
#include "core/StringCipher.h"
#include "engine/Prefs.h"
#include "support/GameReset.h"

namespace game {
namespace {

// Test keys only; the built-in key is never compared or printed here.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";
const std::string kOtherKey = "fedcba9876543210FEDCBA9876543210";

TEST(StringCipher, RoundTripsChineseAndEmoji) {
  const std::string plain = "江湖再见，少侠！\xF0\x9F\x97\xA1\xEF\xB8\x8F sword 🐉";
  auto enc = StringCipher::EncryptText(plain, kKey);
  ASSERT_TRUE(enc.has_value());
  EXPECT_EQ(StringCipher::DecryptText(*enc, kKey), plain);
}

TEST(StringCipher, EmptyTextGivesNoneBothWays) {
  EXPECT_FALSE(StringCipher::EncryptText("", kKey).has_value());
  EXPECT_FALSE(StringCipher::DecryptText("", kKey).has_value());
}

TEST(StringCipher, FormatSizesAndDeterminism) {
  const std::string sixteen = "abcdefghijklmnop";
  auto a = StringCipher::EncryptText(sixteen, kKey);
  auto b = StringCipher::EncryptText(sixteen, kKey);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 44u);  // 16 bytes + a full padding block = 32 bytes
  EXPECT_EQ(*a, *b);          // no random parts
  EXPECT_EQ(StringCipher::EncryptText("abc", kKey)->size(), 24u);
  EXPECT_NE(*StringCipher::EncryptText("abc", kKey), *StringCipher::EncryptText("abc", kOtherKey));
}

TEST(StringCipher, KnownVectorOfTheFormat) {
  // AES-128-ECB of "hello" under key "0123456789abcdef" with PKCS7, as Base64
  // (openssl enc -aes-128-ecb -K 30313233343536373839616263646566 -base64).
  EXPECT_EQ(*StringCipher::EncryptText("hello", "0123456789abcdef"), "Z0x+8454yr2c7JwSWCOmOQ==");
}

TEST(StringCipher, FailuresAreErrorsNotText) {
  const auto enc = *StringCipher::EncryptText("门派存档 data", kKey);
  const char* bad[] = {"not base64!", "QUJD", "QUJDREVGR0hJSktMTU5PUA=="};  // bad chars, 3 bytes, bad padding
  for (const char* b : bad) EXPECT_THROW(StringCipher::DecryptText(b, kKey), CipherError) << b;
  // A wrong key shows as bad padding; the error names neither key nor text.
  try {
    (void)StringCipher::DecryptText(enc, kOtherKey);
    ADD_FAILURE() << "wrong key gave a text";
  } catch (const CipherError& e) {
    EXPECT_EQ(std::string(e.what()).find(kOtherKey), std::string::npos);
  }
  EXPECT_THROW(StringCipher::EncryptText("x", "short"), CipherError);
  EXPECT_THROW(StringCipher::DecryptText(enc, "short"), CipherError);
  // A cipher error is an invalid value for readers of outside data.
  EXPECT_THROW(StringCipher::DecryptText("####", kKey), InvalidValueError);
}

// The key setting lives in the settings store, fresh for each test.
using StringCipherKey = test::ResetTest;

TEST_F(StringCipherKey, DefaultKeyIsASettingWithABuiltInFallback) {
  const std::string builtIn = StringCipher::DefaultKey();
  EXPECT_EQ(builtIn.size(), 32u);  // the key itself is never printed
  const auto withBuiltIn = *StringCipher::EncryptText("save", builtIn);
  EXPECT_EQ(*StringCipher::DecryptText(withBuiltIn, StringCipher::DefaultKey()), "save");

  engine::Prefs::Get().SetString(std::string(CoreKeys::kCipherKeySetting), kOtherKey);
  const auto withSetting = *StringCipher::EncryptText("save", StringCipher::DefaultKey());
  EXPECT_EQ(withSetting, *StringCipher::EncryptText("save", kOtherKey));
  EXPECT_THROW(StringCipher::DecryptText(withBuiltIn, StringCipher::DefaultKey()), CipherError);
}

TEST(CryptoText, ClipByCharactersAndByBytes) {
  struct Row {
    const char* text;
    int start, length;
    const char* want;
  };
  const Row rows[] = {
      // Character path (Japanese kana, Hangul): no suffix.
      {"あいうえお", 1, 2, "いう"},
      {"あいうえお", 3, 9, "えお"},
      {"あいうえお", 5, 1, ""},
      {"가나다", 0, 2, "가나"},
      // Byte path: ASCII one byte, Chinese two.
      {"abcdef", 0, 3, "abc.."},
      {"abcdef", 2, 9, "cdef"},
      {"abcdef", 6, 1, "abcdef"},
      {"abcdef", 0, -1, "abcdef"},
      {"中文字", 0, 3, "中文.."},  // stops on a first byte: the second is taken too
      {"中文字", 0, 4, "中文.."},
      {"a中文", 0, 2, "a中.."},
      {"中文字", 0, 6, "中文字"},  // reaches the end: no suffix
  };
  for (const auto& r : rows) {
    EXPECT_EQ(CryptoText::ClipTextBytes(r.text, r.start, r.length, ".."), r.want)
        << r.text << " " << r.start << " " << r.length;
  }
  EXPECT_EQ(CryptoText::ClipText("abcdef", 4, "…"), "abcd…");
}

}  // namespace
}  // namespace game
