/*
 * Tests the base64 and DES layers first apart and then stacked, as DecodeValue and CCodeDecoder
 * run them. The DES tests make their cipher text with the test machine's own crypto provider,
 * under a key derived from the catalogue password, so they hold whatever that password is. Wrapped
 * or failing providers stand in where a test has to count the contexts requested or make a chosen
 * step fail.
 */
#include <gtest/gtest.h>

#include <array>

#include "config/Base64.h"
#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::config {
namespace {

// Converts each char to its byte value, so '\x80' arrives as 0x80 even where char is signed.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, DecodeResultsAndPadding) {
  struct Case {
    const char* text;
    size_t Capacity;
    int Result;
    std::string Decoded;
  };
  // Capacities of 4 and 7 are one more than the 3 and 6 bytes that four and eight characters can
  // yield, the least the decoder accepts. In "TW==TWFu" T is 19 and W is 22, so the first group
  // gives 19*4+1 = 77 ('M'), then 6*16 = 96 ('`'), then 0. That NUL is why the expected text is
  // built with an explicit length.
  const Case cases[] = {
      {"TWFu", 4, Base64DecodeResult::Success, "Man"},
      {"TWE=", 4, Base64DecodeResult::Success, "Ma"},
      {"TQ==", 4, Base64DecodeResult::Success, "M"},
      {"TQ=x", 4, Base64DecodeResult::Success, "M"},  // "=" third ends the group after one byte
      {"TWFuTWFu", 7, Base64DecodeResult::Success, "ManMan"},
      {"TW==TWFu", 7, Base64DecodeResult::Success, std::string("M`\0Man", 6)},  // "=" inside: zero bits
      {"", 4, Base64DecodeResult::BadLength, ""},
      {"TWF", 4, Base64DecodeResult::BadLength, ""},
      {"TWFuT", 8, Base64DecodeResult::BadLength, ""},
      {"TWFu", 3, Base64DecodeResult::NoRoom, ""},  // capacity must exceed length / 4 * 3
      {"TW-u", 4, Base64DecodeResult::BadCharacter, ""},
      {"TW u", 4, Base64DecodeResult::BadCharacter, ""},
      {"TWF\x80", 4, Base64DecodeResult::BadCharacter, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> out(c.Capacity, 0xAA);
    // Starts at a value no case produces, so a success that failed to set it would show.
    size_t written = 99;
    const auto text = Bytes(c.text);
    ASSERT_EQ(Base64Decode(text, out, written), c.Result);
    if (c.Result == Base64DecodeResult::Success) {
      EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<ptrdiff_t>(written)), c.Decoded);
    }
  }
}

TEST(Base64Test, EncodeRoundTripsEveryTailLength) {
  std::vector<uint8_t> data;
  // Runs through lengths 0 to 19, so each remainder modulo 3, and with it each amount of "="
  // padding, comes up several times.
  for (int n = 0; n < 20; ++n) {
    const std::string text = Base64Encode(data);
    EXPECT_EQ(text.size() % 4, 0u);
    // Empty data encodes to empty text, which the decoder refuses as BadLength, so there is no
    // round trip to check.
    if (!data.empty()) {
      std::vector<uint8_t> out(64);
      size_t written = 0;
      ASSERT_EQ(Base64Decode(Bytes(text), out, written), Base64DecodeResult::Success);
      EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<ptrdiff_t>(written)), data);
    }
    // The cast wraps modulo 256, giving 250, 31, 68, 105, 142 and so on, which mixes bytes above
    // and below 0x80.
    data.push_back(static_cast<uint8_t>(n * 37 + 250));
  }
  EXPECT_EQ(Base64Encode(Bytes("Man")), "TWFu");
  EXPECT_EQ(Base64Encode(Bytes("Ma")), "TWE=");
  EXPECT_EQ(Base64Encode(Bytes("M")), "TQ==");
}

class DesTest : public testing::Test {
 protected:
  std::vector<uint8_t> Encrypt(std::string_view plaintext) {
    auto context = crypto().AcquireContext();
    auto key = context->ImportDesKey(DesKeyFromPassword(CataloguePasswordBytes()));
    std::vector<uint8_t> data = Bytes(plaintext);
    // Passing true marks the final block and makes the provider add the padding. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(key->Encrypt(data, true));
    return data;
  }
  Crypto& crypto() { return machine->Platform().Crypto; }

  // Owns the provider that crypto() refers to. A new fixture is built for each test, so no
  // provider state carries over.
  std::unique_ptr<tonvex::test::TestMachine> machine = tonvex::test::MakeTestMachine();
};

TEST_F(DesTest, DecryptsWhatTheProviderEncrypted) {
  for (std::string_view plaintext : {"", "1234567", "12345678", "USB\\VID_1234&PID_56XX&REV_0100&MI_00"}) {
    SCOPED_TRACE(plaintext);
    const auto cipher = Encrypt(plaintext);
    // Padding adds one to eight bytes and is never left out: 0 and 7 characters give 8 bytes, 8
    // give 16, and the 36 of the last text give 40.
    EXPECT_EQ(cipher.size(), (plaintext.size() / 8 + 1) * 8);
    std::array<uint8_t, kPlaintextBytes> out{};
    size_t written = 0;
    ASSERT_EQ(DesDecrypt(crypto(), cipher, out, written, CataloguePasswordBytes()), DesDecryptResult::Success);
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<ptrdiff_t>(written)), plaintext);
  }
}

TEST_F(DesTest, DecryptFailures) {
  const auto cipher = Encrypt("USB\\VID_1234");  // 16 bytes
  std::array<uint8_t, kPlaintextBytes> out{};
  size_t written = 0;
  const auto password = CataloguePasswordBytes();

  EXPECT_EQ(DesDecrypt(crypto(), std::span(cipher).first(15), out, written, password), DesDecryptResult::BadLength);
  // Blocks that decrypt but end in no valid padding, whatever the password is set to.
  for (std::string_view block : {std::string_view("ABCDEFG\0", 8), std::string_view("ABCDEFG\x09", 8),
                                 std::string_view("ABCDEF\x03\x02", 8), std::string_view("12345678ABCDEF\x01\x02", 16)}) {
    SCOPED_TRACE(testing::PrintToString(block));
    auto context = crypto().AcquireContext();
    auto key = context->ImportDesKey(DesKeyFromPassword(password));
    std::vector<uint8_t> unpadded = Bytes(block);
    // Passing false adds no padding, so the block's own last bytes are read as padding when it is
    // decrypted. 0 and 9 lie outside the valid 1 to 8, and a final 2 demands a 2 before it, where
    // these blocks have 3 or 1. The 16-byte case puts the bad ending behind a good first block.
    ASSERT_TRUE(key->Encrypt(unpadded, false));
    EXPECT_EQ(DesDecrypt(crypto(), unpadded, out, written, password), DesDecryptResult::BlockFailed);
  }
  // Room is needed for the padded 16 bytes although only 12 are plaintext, so 15 is refused and 16
  // is enough.
  std::array<uint8_t, 15> small{};
  EXPECT_EQ(DesDecrypt(crypto(), cipher, small, written, password), DesDecryptResult::NoRoom);
  std::array<uint8_t, 16> exact{};
  EXPECT_EQ(DesDecrypt(crypto(), cipher, exact, written, password), DesDecryptResult::Success);
  EXPECT_EQ(written, 12u);
}

TEST_F(DesTest, ShortPasswordIsZeroFilledAndLongOneCut) {
  EXPECT_EQ(DesKeyFromPassword(Bytes("abc")), (DesKeyBytes{'a', 'b', 'c', 0, 0, 0, 0, 0}));
  EXPECT_EQ(DesKeyFromPassword(Bytes("abcdefghij")), (DesKeyBytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}));
}

TEST_F(DesTest, DecodeValueNamesTheStepThatFailed) {
  const auto password = CataloguePasswordBytes();
  const auto code = EncodeValue(crypto(), u"USB\\VID_1234", password);
  ASSERT_TRUE(code.has_value());
  const std::vector<uint8_t> codeBytes(code->begin(), code->end());

  std::array<uint8_t, kPlaintextBytes> out;
  // A nonzero fill, so that the zero expected at out[12] has to come from the decoder.
  out.fill(0xAA);
  size_t written = 0;
  ASSERT_EQ(DecodeValue(crypto(), codeBytes, out, written, password), DecodeValueResult::Success);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 12), "USB\\VID_1234");
  EXPECT_EQ(out[12], 0);  // the buffer was zeroed before the plaintext went in

  EXPECT_EQ(DecodeValue(crypto(), Bytes("not base64!"), out, written, password), DecodeValueResult::Base64Failed);
  EXPECT_EQ(DecodeValue(crypto(), Bytes("QUJDREVGRw=="), out, written, password),  // 7 bytes
            DecodeValueResult::DecryptFailed);
  // The longest code the 1024-byte buffer takes, and one group more.
  EXPECT_EQ(DecodeValue(crypto(), std::vector<uint8_t>(1364, 'A'), out, written, password),
            DecodeValueResult::DecryptFailed);
  // 1364 characters hold 1023 bytes, which fit but are no multiple of 8, so the failure comes from
  // decryption. 1368 hold 1026 and already fail at the base64 step.
  EXPECT_EQ(DecodeValue(crypto(), std::vector<uint8_t>(1368, 'A'), out, written, password),
            DecodeValueResult::Base64Failed);
  EXPECT_EQ(DecodeValue(crypto(), std::vector<uint8_t>(100000, 'A'), out, written, password),
            DecodeValueResult::Base64Failed);
}

// Counts the contexts asked of the provider it wraps, and can refuse the next ones.
class CountingCrypto : public Crypto {
 public:
  explicit CountingCrypto(Crypto& inner) : inner_(inner) {}
  std::unique_ptr<CryptoContext> AcquireContext() override {
    // Counted before the refusal, so refused requests are included.
    ++Acquired;
    if (Refusals > 0) {
      --Refusals;
      return nullptr;
    }
    return inner_.AcquireContext();
  }
  int Acquired = 0;
  int Refusals = 0;

 private:
  Crypto& inner_;
};

// One decoder for many codes gives each the result it gets alone, while asking
// the provider for a context only at the start and after a failure.
TEST_F(DesTest, DecoderGivesEveryCodeItsOwnResult) {
  const auto password = CataloguePasswordBytes();
  auto code = [&](std::u16string_view name) {
    const auto text = EncodeValue(crypto(), name, password).value();
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  auto unpaddedCode = [&] {
    // The temporary context is destroyed at the end of this statement, so the key has to stay
    // usable without it.
    auto key = crypto().AcquireContext()->ImportDesKey(DesKeyFromPassword(password));
    // The last byte, 9, is no valid padding length, while the base64 around it is well formed, so
    // the failure appears only once the blocks are decrypted.
    std::vector<uint8_t> block = Bytes("12345678ABCDEFG\x09");
    EXPECT_TRUE(key->Encrypt(block, false));
    const std::string text = Base64Encode(block);
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  // The order decides the count checked below. The first context serves the first three codes and
  // is given up after the bad padding; the fourth code asks for a second. The text that is not
  // base64 fails before any decryption, so the last code still uses that second context.
  const std::vector<std::vector<uint8_t>> codes = {
      code(u"USB\\VID_0001"), code(u"USB\\VID_0002&PID_0002"), unpaddedCode(), code(u"USB\\VID_0003"),
      Bytes("not base64!"),    code(u"USB\\VID_0004"),
  };
  CountingCrypto counting(crypto());
  CCodeDecoder decoder(counting, password);
  for (const auto& c : codes) {
    SCOPED_TRACE(std::string(c.begin(), c.end()));
    std::array<uint8_t, kPlaintextBytes> alone{};
    std::array<uint8_t, kPlaintextBytes> shared{};
    size_t aloneLength = 0;
    size_t sharedLength = 0;
    // Uses the unwrapped provider, which keeps these reference decodes out of the count.
    const int result = DecodeValue(crypto(), c, alone, aloneLength, password);
    EXPECT_EQ(decoder.DecodeValue(c, shared, sharedLength), result);
    if (result == DecodeValueResult::Success) {
      EXPECT_EQ(sharedLength, aloneLength);
      EXPECT_EQ(shared, alone);
    }
  }
  EXPECT_EQ(counting.Acquired, 2);  // the first code, and the one after the bad padding

  // A provider that refuses once fails that code only.
  counting.Refusals = 1;
  // A new decoder is needed because the earlier one already has a working context and would not
  // meet the refusal.
  CCodeDecoder refused(counting, password);
  std::array<uint8_t, kPlaintextBytes> out{};
  size_t written = 0;
  EXPECT_EQ(refused.DecodeValue(codes[0], out, written), DecodeValueResult::DecryptFailed);
  EXPECT_EQ(refused.DecodeValue(codes[0], out, written), DecodeValueResult::Success);
  EXPECT_EQ(written, 12u);
}

// A provider that fails at a chosen step, for the results the real ones never give.
class FailingCrypto : public Crypto {
 public:
  explicit FailingCrypto(bool failContext) : failContext_(failContext) {}
  std::unique_ptr<CryptoContext> AcquireContext() override {
    if (failContext_) return nullptr;
    // Gets past the context step and fails at the next, which separates NoKey from NoContext.
    struct NoKeyContext : CryptoContext {
      std::unique_ptr<DesKey> ImportDesKey(const DesKeyBytes&) override { return nullptr; }
    };
    return std::make_unique<NoKeyContext>();
  }

 private:
  bool failContext_;
};

TEST(DesFailingProviderTest, ContextAndKeyFailures) {
  // Eight bytes are one whole block and fit `out`, so neither length nor room can explain the
  // failures.
  const std::vector<uint8_t> cipher(8, 0);
  std::array<uint8_t, 8> out{};
  size_t written = 0;
  FailingCrypto noContext(true);
  FailingCrypto noKey(false);
  EXPECT_EQ(DesDecrypt(noContext, cipher, out, written, CataloguePasswordBytes()), DesDecryptResult::NoContext);
  EXPECT_EQ(DesDecrypt(noKey, cipher, out, written, CataloguePasswordBytes()), DesDecryptResult::NoKey);
  EXPECT_FALSE(EncodeValue(noKey, u"A", CataloguePasswordBytes()).has_value());
}

}  // namespace
}  // namespace tonvex::config
