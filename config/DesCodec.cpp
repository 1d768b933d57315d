/*
 * Turns catalogue codes back into plaintext and names into codes. A decode goes from base64 text
 * to decoded_, then to work_, where DES runs in place block by block, and reaches the caller's
 * buffer only after every block has succeeded. The key is made on first use and shared by later
 * codes until a block fails, so one decoder handles one code at a time.
 */
#include "config/DesCodec.h"

#include <algorithm>

#include "config/Base64.h"

namespace tonvex::config {

DesKeyBytes DesKeyFromPassword(std::span<const uint8_t> password) {
  DesKeyBytes key{};
  std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
  return key;
}

CCodeDecoder::CCodeDecoder(Crypto& crypto, std::span<const uint8_t> password)
    : crypto_(crypto), keyBytes_(DesKeyFromPassword(password)) {}

void CCodeDecoder::LetGo() {
  // The key before the context it lives in.
  key_.reset();
  context_.reset();
}

int CCodeDecoder::ReadyKey() {
  if (key_) return DesDecryptResult::Success;
  context_ = crypto_.AcquireContext();
  if (!context_) return DesDecryptResult::NoContext;
  key_ = context_->ImportDesKey(keyBytes_);
  if (!key_) {
    // The new context goes too, so the next call starts again from acquiring one.
    LetGo();
    return DesDecryptResult::NoKey;
  }
  return DesDecryptResult::Success;
}

int CCodeDecoder::DesDecrypt(std::span<const uint8_t> cipher, std::span<uint8_t> out, size_t& written) {
  if (cipher.size() % DesBlockBytes != 0) return DesDecryptResult::BadLength;
  if (const int ready = ReadyKey(); ready != DesDecryptResult::Success) return ready;

  work_.assign(cipher.begin(), cipher.end());
  size_t total = 0;
  // Only the last block is decrypted as final, where the padding comes off. For 16 bytes, final is
  // false at offset 0 and true at offset 8; if that block holds 5 bytes of text, total is 8 + 5 =
  // 13.
  for (size_t offset = 0; offset < work_.size(); offset += DesBlockBytes) {
    uint32_t length = DesBlockBytes;
    const bool final = offset + DesBlockBytes == work_.size();
    if (!key_->Decrypt(work_.data() + offset, length, final)) {
      LetGo();
      return DesDecryptResult::BlockFailed;
    }
    // Each block's plaintext lands where the block was; the lengths of the
    // non-final blocks are whole blocks, so the sum is contiguous.
    total += std::min<size_t>(length, DesBlockBytes);
  }
  // Room is measured against the cipher, not the plaintext: those 13 bytes still need a capacity
  // of 16.
  if (out.size() < cipher.size()) return DesDecryptResult::NoRoom;
  std::copy_n(work_.begin(), total, out.begin());
  written = total;
  return DesDecryptResult::Success;
}

int CCodeDecoder::DecodeValue(std::span<const uint8_t> code, std::span<uint8_t> out, size_t& written) {
  size_t decodedLength = 0;
  if (Base64Decode(code, decoded_, decodedLength) != Base64DecodeResult::Success) {
    return DecodeValueResult::Base64Failed;
  }
  // Bad base64 has already returned, leaving `out` as it was.
  std::fill(out.begin(), out.end(), 0);
  if (DesDecrypt(std::span(decoded_).first(decodedLength), out, written) != DesDecryptResult::Success) {
    return DecodeValueResult::DecryptFailed;
  }
  return DecodeValueResult::Success;
}

int DesDecrypt(Crypto& crypto, std::span<const uint8_t> cipher, std::span<uint8_t> out, size_t& written,
               std::span<const uint8_t> password) {
  return CCodeDecoder(crypto, password).DesDecrypt(cipher, out, written);
}

int DecodeValue(Crypto& crypto, std::span<const uint8_t> code, std::span<uint8_t> out, size_t& written,
                std::span<const uint8_t> password) {
  return CCodeDecoder(crypto, password).DecodeValue(code, out, written);
}

std::optional<std::u16string> EncodeValue(Crypto& crypto, std::u16string_view name,
                                          std::span<const uint8_t> password) {
  std::vector<uint8_t> data;
  data.reserve(name.size() + DesBlockBytes);
  for (char16_t c : name) {
    // Narrowing would drop the high byte: U+0141 would become 0x41 and the code would prove
    // another name.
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
