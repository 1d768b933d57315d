// DES as the programs use it: CBC from a zero vector with PKCS#5 padding, checked
// against vectors made by an independent tool (data/make-des-vectors.sh).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

#include "DesVectors.inc"

struct DesVector {
  DesKeyBytes Key{};
  std::vector<uint8_t> Plain;
  std::vector<uint8_t> Cipher;
};

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  if (hex == "-") return bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::vector<DesVector> LoadVectors() {
  std::vector<DesVector> vectors;
  std::istringstream lines(kDesVectors);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key, plain, cipher;
    fields >> key >> plain >> cipher;
    DesVector vector;
    const auto keyBytes = FromHex(key);
    std::copy(keyBytes.begin(), keyBytes.end(), vector.Key.begin());
    vector.Plain = FromHex(plain);
    vector.Cipher = FromHex(cipher);
    vectors.push_back(std::move(vector));
  }
  return vectors;
}

class CryptoConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = MakeTestMachine();
    context_ = machine_->Platform().Crypto.AcquireContext();
    ASSERT_TRUE(context_);
  }
  std::unique_ptr<DesKey> Key(const DesKeyBytes& bytes) {
    auto key = context_->ImportDesKey(bytes);
    EXPECT_TRUE(key);
    return key;
  }

  std::unique_ptr<TestMachine> machine_;
  std::unique_ptr<CryptoContext> context_;
};

TEST_F(CryptoConformance, VectorsCoverEveryPaddingLength) {
  std::vector<bool> seen(9, false);
  for (const auto& v : LoadVectors()) seen[v.Cipher.size() - v.Plain.size()] = true;
  for (size_t pad = 1; pad <= 8; ++pad) EXPECT_TRUE(seen[pad]) << "padding " << pad;
}

TEST_F(CryptoConformance, EncryptsAndDecryptsTheVectors) {
  for (const auto& v : LoadVectors()) {
    auto key = Key(v.Key);
    ASSERT_TRUE(key);
    std::vector<uint8_t> data = v.Plain;
    ASSERT_TRUE(key->Encrypt(data, true));
    EXPECT_EQ(data, v.Cipher) << "plaintext of " << v.Plain.size() << " bytes";

    data = v.Cipher;
    uint32_t length = static_cast<uint32_t>(data.size());
    ASSERT_TRUE(key->Decrypt(data.data(), length, true));
    data.resize(length);
    EXPECT_EQ(data, v.Plain) << "plaintext of " << v.Plain.size() << " bytes";
  }
}

// One block a call, the final flag on the last only: the chain carries across calls.
TEST_F(CryptoConformance, DecryptsBlockByBlock) {
  for (const auto& v : LoadVectors()) {
    auto key = Key(v.Key);
    ASSERT_TRUE(key);
    std::vector<uint8_t> data = v.Cipher;
    uint32_t total = 0;
    for (size_t offset = 0; offset < data.size(); offset += 8) {
      uint32_t length = 8;
      const bool final = offset + 8 == data.size();
      ASSERT_TRUE(key->Decrypt(data.data() + offset, length, final));
      total += length;
    }
    data.resize(total);
    EXPECT_EQ(data, v.Plain);

    // The final call started the chain afresh: the same key decrypts again.
    data = v.Cipher;
    uint32_t length = static_cast<uint32_t>(data.size());
    ASSERT_TRUE(key->Decrypt(data.data(), length, true));
    EXPECT_EQ(length, v.Plain.size());
  }
}

TEST_F(CryptoConformance, BadPaddingFailsTheFinalBlock) {
  const DesKeyBytes keyBytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const std::vector<uint8_t> lastBlocks[] = {
      {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0x00},  // pad byte 0
      {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0x09},  // longer than a block
      {'A', 'B', 'C', 'D', 'E', 'F', 0x01, 0x02},  // bytes not all equal
      {'A', 'B', 'C', 'D', 0x03, 0x04, 0x04, 0x04},
  };
  // Encrypting without the final flag adds no padding (and moves that key's chain,
  // so a key of its own decrypts).
  auto encrypted = [&](const std::vector<uint8_t>& block) {
    std::vector<uint8_t> data = block;
    EXPECT_TRUE(Key(keyBytes)->Encrypt(data, false));
    return data;
  };
  for (const auto& block : lastBlocks) {
    std::vector<uint8_t> data = encrypted(block);
    uint32_t length = 8;
    EXPECT_FALSE(Key(keyBytes)->Decrypt(data.data(), length, true)) << "last byte " << int(block.back());
  }
  // Without the final flag nothing is checked.
  std::vector<uint8_t> data = encrypted(lastBlocks[0]);
  uint32_t length = 8;
  EXPECT_TRUE(Key(keyBytes)->Decrypt(data.data(), length, false));
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(data, lastBlocks[0]);
}

TEST_F(CryptoConformance, PartialBlocksAreRefused) {
  auto key = Key({1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(key);
  std::vector<uint8_t> data(12, 0);
  uint32_t length = 12;
  EXPECT_FALSE(key->Decrypt(data.data(), length, true));
  EXPECT_FALSE(key->Encrypt(data, false));
}

}  // namespace
}  // namespace tonvex::test
