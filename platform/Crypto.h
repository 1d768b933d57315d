#pragma once
// Crypto port: DES as the platform's enhanced provider gives it to an imported
// plaintext key: CBC chaining, all-zero initial vector, PKCS#5 padding added and
// removed at the final block. Three steps, so callers can tell which one failed:
// acquire a context, import a key, run blocks.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tonvex {

using DesKeyBytes = std::array<uint8_t, 8>;
// A DES block; ciphertext comes in whole blocks and the padding fills the last.
inline constexpr uint32_t DesBlockBytes = 8;

// A DES key inside a context (CryptImportKey); destroyed with the object.
class DesKey {
 public:
  virtual ~DesKey() = default;
  // CryptDecrypt in place: `length` bytes (a multiple of 8) in, the plaintext
  // length out. With `final` set the padding is checked and removed; false when
  // the block fails (bad padding included).
  virtual bool Decrypt(uint8_t* data, uint32_t& length, bool final) = 0;
  // CryptEncrypt: with `final` set the padding (1 to 8 bytes) is appended.
  virtual bool Encrypt(std::vector<uint8_t>& data, bool final) = 0;
};

// A provider context (CryptAcquireContextW, verify-context); released with the object.
class CryptoContext {
 public:
  virtual ~CryptoContext() = default;
  // CryptImportKey of a PLAINTEXTKEYBLOB holding the 8 key bytes; null on failure.
  virtual std::unique_ptr<DesKey> ImportDesKey(const DesKeyBytes& key) = 0;
};

class Crypto {
 public:
  virtual ~Crypto() = default;
  // The enhanced provider with no container (CRYPT_VERIFYCONTEXT); null on failure.
  virtual std::unique_ptr<CryptoContext> AcquireContext() = 0;
};

}  // namespace tonvex
