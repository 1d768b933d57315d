/*
 * Encrypts and decrypts buffers in place with single DES in CBC mode, through nettle. A context
 * from AcquireContext turns raw key bytes into a key object that holds the key schedule and the
 * chaining vector. Encrypt and Decrypt share that one vector, so a message must end with a final
 * call before the same key serves another message or the other direction.
 */
#include "platform/sim/SimCrypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>

namespace tonvex::sim {
namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

// The CBC routines call the cipher with an untyped context; these two adapters give it back its
// type.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

class SimDesKey : public DesKey {
 public:
  explicit SimDesKey(const DesKeyBytes& key) {
    // Weak keys are used as given, as the provider does; parity bits are ignored.
    des_set_key(&ctx_, key.data());
    Restart();
  }

  bool Decrypt(uint8_t* data, uint32_t& length, bool final) override {
    // A partial block is refused before the data is touched, and an empty final call too, since
    // padding takes at least one byte. A refused final call still restarts the chain.
    if (length % kBlock != 0 || (final && length == 0)) {
      if (final) Restart();
      return false;
    }
    cbc_decrypt(&ctx_, &DecryptBlocks, kBlock, iv_, length, data, data);
    if (!final) return true;
    Restart();
    // The last byte is the pad count: a block ending 03 03 03 shortens length from 8 to 5. On bad
    // padding length stays as it was, though the buffer already holds the decrypted bytes.
    const uint8_t pad = data[length - 1];
    if (pad == 0 || pad > kBlock) return false;
    if (!std::all_of(data + length - pad, data + length, [pad](uint8_t b) { return b == pad; })) return false;
    length -= pad;
    return true;
  }

  bool Encrypt(std::vector<uint8_t>& data, bool final) override {
    if (final) {
      // Adds 1 to 8 bytes: 5 bytes gain three of value 3, while 8 bytes gain a whole block of
      // value 8.
      const auto pad = static_cast<uint8_t>(kBlock - data.size() % kBlock);
      data.insert(data.end(), pad, pad);
    } else if (data.size() % kBlock != 0) {
      return false;
    }
    cbc_encrypt(&ctx_, &EncryptBlocks, kBlock, iv_, data.size(), data.data(), data.data());
    if (final) Restart();
    return true;
  }

 private:
  void Restart() { std::fill(std::begin(iv_), std::end(iv_), 0); }

  des_ctx ctx_{};
  uint8_t iv_[kBlock]{};
};

class SimCryptoContext : public CryptoContext {
 public:
  explicit SimCryptoContext(bool failImport) : failImport_(failImport) {}
  std::unique_ptr<DesKey> ImportDesKey(const DesKeyBytes& key) override {
    if (failImport_) return nullptr;
    return std::make_unique<SimDesKey>(key);
  }

 private:
  bool failImport_;
};

}  // namespace

std::unique_ptr<CryptoContext> SimCrypto::AcquireContext() {
  if (failAcquire_) return nullptr;
  // The import switch is copied here, so a later change reaches only contexts acquired after it.
  return std::make_unique<SimCryptoContext>(failImport_);
}

}  // namespace tonvex::sim
