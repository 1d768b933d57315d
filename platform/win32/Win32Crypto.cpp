/*
 * Encrypts and decrypts with DES through CryptoAPI. AcquireContext opens a provider context and
 * puts it under shared ownership; ImportDesKey wraps the raw key in a blob, imports it and returns
 * an object holding the key handle and a share of the context. That object then works on the
 * caller's buffers in place. Failures come back as null or false, without the system's error code.
 */
#include "platform/win32/Win32Crypto.h"

#include <cstring>

#include "platform/win32/Handles.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

struct CryptProviderTraits {
  static constexpr HCRYPTPROV Invalid() { return 0; }
  static void Close(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }
};
using CryptProviderHandle = UniqueHandle<HCRYPTPROV, CryptProviderTraits>;

struct CryptKeyTraits {
  static constexpr HCRYPTKEY Invalid() { return 0; }
  static void Close(HCRYPTKEY key) { CryptDestroyKey(key); }
};
using CryptKeyHandle = UniqueHandle<HCRYPTKEY, CryptKeyTraits>;

// A PLAINTEXTKEYBLOB: the blob header, the key length, the key bytes (20 bytes).
#pragma pack(push, 1)
struct DesKeyBlob {
  BLOBHEADER Header;
  DWORD KeyLength;
  BYTE Key[8];
};
#pragma pack(pop)
static_assert(sizeof(DesKeyBlob) == 20, "the provider expects the 20-byte blob");

// The context outlives every key imported into it, whichever object the caller drops first.
using SharedProvider = std::shared_ptr<CryptProviderHandle>;

class Win32DesKey final : public DesKey {
 public:
  Win32DesKey(SharedProvider provider, CryptKeyHandle key) : provider_(std::move(provider)), key_(std::move(key)) {}

  // The key carries the chaining state from call to call, so the pieces of one message must come
  // in order, with final set on the last one only, where the padding is removed. On success length
  // changes from ciphertext bytes to plaintext bytes; on failure it keeps its value.
  bool Decrypt(uint8_t* data, uint32_t& length, bool final) override {
    DWORD size = length;
    if (CryptDecrypt(key_.Get(), 0, final ? TRUE : FALSE, 0, data, &size) == FALSE) return false;
    length = size;
    return true;
  }

  bool Encrypt(std::vector<uint8_t>& data, bool final) override {
    const size_t plainBytes = data.size();
    data.resize(plainBytes + DesBlockBytes);  // room for the padding of the last block
    DWORD size = static_cast<DWORD>(plainBytes);
    // With final set, padding is always added: 10 bytes of plaintext become 16, and 16 become 24.
    // The spare block makes room for that, and size comes back as the bytes really used.
    if (CryptEncrypt(key_.Get(), 0, final ? TRUE : FALSE, 0, data.data(), &size, static_cast<DWORD>(data.size())) ==
        FALSE) {
      data.resize(plainBytes);
      return false;
    }
    data.resize(size);
    return true;
  }

 private:
  // In this order, so the key is destroyed before its context can be released.
  SharedProvider provider_;
  CryptKeyHandle key_;
};

class Win32CryptoContext final : public CryptoContext {
 public:
  explicit Win32CryptoContext(SharedProvider provider) : provider_(std::move(provider)) {}

  std::unique_ptr<DesKey> ImportDesKey(const DesKeyBytes& key) override {
    DesKeyBlob blob{};
    blob.Header.bType = PLAINTEXTKEYBLOB;
    blob.Header.bVersion = CUR_BLOB_VERSION;
    blob.Header.reserved = 0;
    blob.Header.aiKeyAlg = CALG_DES;
    blob.KeyLength = static_cast<DWORD>(key.size());
    // Key has room for 8 bytes, so DesKeyBytes must not be larger.
    std::memcpy(blob.Key, key.data(), key.size());
    HCRYPTKEY imported = 0;
    const BOOL ok = CryptImportKey(provider_->Get(), reinterpret_cast<const BYTE*>(&blob), sizeof(blob), 0, 0,
                                   &imported);
    // The blob held the key in the clear.
    SecureZeroMemory(&blob, sizeof(blob));
    // Tested only after the wipe, so a failed import clears the blob too.
    if (ok == FALSE) return nullptr;
    return std::make_unique<Win32DesKey>(provider_, CryptKeyHandle(imported));
  }

 private:
  SharedProvider provider_;
};

}  // namespace

std::unique_ptr<CryptoContext> Win32Crypto::AcquireContext() {
  HCRYPTPROV provider = 0;
  // A temporary context: no stored key container has to exist, and none is left behind.
  if (CryptAcquireContextW(&provider, nullptr, MS_ENHANCED_PROV_W, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) == FALSE) {
    return nullptr;
  }
  return std::make_unique<Win32CryptoContext>(std::make_shared<CryptProviderHandle>(provider));
}

}  // namespace tonvex::win32
