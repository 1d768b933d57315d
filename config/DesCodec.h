#pragma once
// The catalogue's proof codes: DES (through the crypto port) under the catalogue
// password, then base64. Decoding is what the programs do; encoding is for the
// tool that writes catalogues.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Crypto.h"

namespace tonvex::config {

namespace DesDecryptResult {
inline constexpr int Success = 0;
inline constexpr int BadLength = -1;   // not a multiple of 8
inline constexpr int NoContext = 1;    // the provider cannot be acquired
inline constexpr int NoKey = 2;        // the key blob cannot be imported
inline constexpr int BlockFailed = 3;  // a block failed, bad padding included
inline constexpr int NoRoom = 4;       // output capacity below the cipher length
}  // namespace DesDecryptResult

namespace DecodeValueResult {
inline constexpr int Success = 0;
inline constexpr int Base64Failed = 1;
inline constexpr int DecryptFailed = 2;
}  // namespace DecodeValueResult

// Decoded codes are held in a buffer of this size, so a code is at most 1364
// characters (1364 / 4 * 3 = 1023 bytes).
inline constexpr size_t kDecodedCodeBytes = 1024;
// The plaintext buffer of one entry. No plaintext is longer than the decoded code
// it comes from, so this holds any; DecodeValue zeroes it whole for every entry.
inline constexpr size_t kPlaintextBytes = kDecodedCodeBytes;

// The DES key taken from a password: its first 8 bytes, zero-filled when shorter.
DesKeyBytes DesKeyFromPassword(std::span<const uint8_t> password);

// Decrypts `cipher` block by block; `out.size()` is the capacity and `written`
// receives the plaintext length.
int DesDecrypt(Crypto& crypto, std::span<const uint8_t> cipher, std::span<uint8_t> out, size_t& written,
               std::span<const uint8_t> password);

// Base64 then DES into `out`, which is zeroed first.
int DecodeValue(Crypto& crypto, std::span<const uint8_t> code, std::span<uint8_t> out, size_t& written,
                std::span<const uint8_t> password);

// DesDecrypt and DecodeValue for many codes in a row, with one provider context
// and one imported key for all of them instead of one each: a key whose last call
// was a good final block has started its chain afresh and decrypts the next code
// as a new key would. After any failure the context and key are let go, so the
// next code acquires and imports anew, exactly as a code decoded alone does. Every
// code gets the result the free functions give it.
class CCodeDecoder {
 public:
  CCodeDecoder(Crypto& crypto, std::span<const uint8_t> password);
  CCodeDecoder(const CCodeDecoder&) = delete;
  CCodeDecoder& operator=(const CCodeDecoder&) = delete;

  int DesDecrypt(std::span<const uint8_t> cipher, std::span<uint8_t> out, size_t& written);
  int DecodeValue(std::span<const uint8_t> code, std::span<uint8_t> out, size_t& written);

 private:
  // The key, acquired and imported when there is none; the DesDecrypt result.
  int ReadyKey();
  void LetGo();

  Crypto& crypto_;
  const DesKeyBytes keyBytes_;
  std::unique_ptr<CryptoContext> context_;
  std::unique_ptr<DesKey> key_;
  std::array<uint8_t, kDecodedCodeBytes> decoded_;
  std::vector<uint8_t> work_;
};

// The code of a name: its characters as single bytes, DES-encrypted with padding,
// in base64. Nullopt when the name holds a character above 0xFF or the crypto
// port fails.
std::optional<std::u16string> EncodeValue(Crypto& crypto, std::u16string_view name, std::span<const uint8_t> password);

}  // namespace tonvex::config
