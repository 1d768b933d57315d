#include "config/DesCodec.h"

#include <algorithm>
#include <array>

#include "config/Base64.h"

namespace tonvex::config {

DesKeyBytes DesKeyFromPassword(std::span<const uint8_t> password) {
  DesKeyBytes key{};
  std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
  return key;
}

int DesDecrypt(Crypto& crypto, std::span<const uint8_t> cipher, std::span<uint8_t> out, size_t& written,
               std::span<const uint8_t> password) {
  if (cipher.size() % DesBlockBytes != 0) return DesDecryptResult::BadLength;
  auto context = crypto.AcquireContext();
  if (!context) return DesDecryptResult::NoContext;
  auto key = context->ImportDesKey(DesKeyFromPassword(password));
  if (!key) return DesDecryptResult::NoKey;

  std::vector<uint8_t> work(cipher.begin(), cipher.end());
  size_t total = 0;
  for (size_t offset = 0; offset < work.size(); offset += DesBlockBytes) {
    uint32_t length = DesBlockBytes;
    const bool final = offset + DesBlockBytes == work.size();
    if (!key->Decrypt(work.data() + offset, length, final)) return DesDecryptResult::BlockFailed;
    // Each block's plaintext lands where the block was; the lengths of the
    // non-final blocks are whole blocks, so the sum is contiguous.
    total += std::min<size_t>(length, DesBlockBytes);
  }
  if (out.size() < cipher.size()) return DesDecryptResult::NoRoom;
  std::copy_n(work.begin(), total, out.begin());
  written = total;
  return DesDecryptResult::Success;
}

int DecodeValue(Crypto& crypto, std::span<const uint8_t> code, std::span<uint8_t> out, size_t& written,
                std::span<const uint8_t> password) {
  std::array<uint8_t, kDecodedCodeBytes> decoded{};
  size_t decodedLength = 0;
  if (Base64Decode(code, decoded, decodedLength) != Base64DecodeResult::Success) {
    return DecodeValueResult::Base64Failed;
  }
  std::fill(out.begin(), out.end(), 0);
  if (DesDecrypt(crypto, std::span(decoded).first(decodedLength), out, written, password) !=
      DesDecryptResult::Success) {
    return DecodeValueResult::DecryptFailed;
  }
  return DecodeValueResult::Success;
}

std::optional<std::u16string> EncodeValue(Crypto& crypto, std::u16string_view name,
                                          std::span<const uint8_t> password) {
  std::vector<uint8_t> data;
  data.reserve(name.size() + DesBlockBytes);
  for (char16_t c : name) {
    if (c > 0xFF) return std::nullopt;
    data.push_back(static_cast<uint8_t>(c));
  }
  auto context = crypto.AcquireContext();
  if (!context) return std::nullopt;
  auto key = context->ImportDesKey(DesKeyFromPassword(password));
  if (!key || !key->Encrypt(data, true)) return std::nullopt;
  const std::string text = Base64Encode(data);
  return std::u16string(text.begin(), text.end());
}

}  // namespace tonvex::config
