/*
 * Builds test input for the configuration code: text as file bytes behind a byte-order mark, and
 * catalogue entries whose code comes from EncodeValue under the catalogue password. MakeEntry
 * relies on MakeCode, so both need a working Crypto.
 */
#include "config/tests/ConfigTestSupport.h"

#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "platform/ByteOrder.h"
#include "platform/Text.h"

namespace tonvex::config::test {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> EncodeUtf16Le(std::u16string_view text, bool mark) {
  std::vector<uint8_t> out;
  if (mark) out = {0xFF, 0xFE};
  AppendUtf16Le(out, text);
  return out;
}

std::vector<uint8_t> EncodeUtf16Be(std::u16string_view text) {
  std::vector<uint8_t> out = {0xFE, 0xFF};
  for (char16_t c : text) AppendBe16(out, c);
  return out;
}

std::vector<uint8_t> EncodeUtf32Le(std::u16string_view text) {
  std::vector<uint8_t> out = {0xFF, 0xFE, 0x00, 0x00};
  // Each UTF-16 unit is widened by itself, so a surrogate pair would become two 32-bit units
  // instead of one character.
  for (char16_t c : text) AppendLe32(out, c);
  return out;
}

std::vector<uint8_t> EncodeUtf32Be(std::u16string_view text) {
  std::vector<uint8_t> out = {0x00, 0x00, 0xFE, 0xFF};
  for (char16_t c : text) AppendBe32(out, c);
  return out;
}

std::vector<uint8_t> WithUtf8Mark(std::string_view text) {
  std::vector<uint8_t> out = {0xEF, 0xBB, 0xBF};
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
  return out;
}

std::u16string MakeCode(Crypto& crypto, std::u16string_view plaintext) {
  // A failed encoding gives an empty code, which leaves MakeEntry's result ending in its comma.
  return EncodeValue(crypto, plaintext, CataloguePasswordBytes()).value_or(u"");
}

std::u16string MakeEntry(Crypto& crypto, std::u16string_view name) {
  return std::u16string(name) + u"," + MakeCode(crypto, name);
}

}  // namespace tonvex::config::test
