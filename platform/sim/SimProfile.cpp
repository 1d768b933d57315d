/*
 * Answers profile calls by reading the whole file through files_ and parsing it into a
 * ProfileDocument each time. Nothing is kept between calls, so a change made to the file by other
 * means is seen at once.
 */
#include "platform/sim/SimProfile.h"

#include "platform/sim/ProfileDocument.h"

namespace tonvex::sim {
namespace {

// A value in matching single or double quotes loses them.
std::u16string_view StripQuotes(std::u16string_view text) {
  // The size test keeps a lone quote, which is both first and last character, from counting as a
  // pair. One pair goes at most: ''a'' becomes 'a'.
  if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

std::u16string SimProfile::FilePath(std::u16string_view path) const {
  if (path.find_first_of(u"\\/") != std::u16string_view::npos) return std::u16string(path);
  return layout_.WindowsFolder() + u"\\" + std::u16string(path);
}

std::u16string SimProfile::GetString(std::u16string_view path, std::u16string_view section,
                                     std::u16string_view key, std::u16string_view defaultValue,
                                     uint32_t bufferChars) {
  // Also keeps bufferChars - 1 below from wrapping round.
  if (bufferChars == 0) return {};
  // Trailing blanks of the default are dropped, all but the first character of an all-blank one.
  while (defaultValue.size() > 1 && defaultValue.back() == u' ') defaultValue.remove_suffix(1);

  std::optional<std::u16string> value;
  if (auto bytes = files_.ReadWholeFile(FilePath(path))) value = ProfileDocument::Parse(*bytes).Get(section, key);
  // The default loses its quotes as well. The view points into `value`, which must outlive it.
  std::u16string_view text = StripQuotes(value ? std::u16string_view(*value) : defaultValue);
  // One character is left for the terminator: a buffer of 4 turns abcdef into abc.
  return std::u16string(text.substr(0, bufferChars - 1));
}

bool SimProfile::WriteString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                             std::optional<std::u16string_view> value) {
  const std::u16string file = FilePath(path);
  auto bytes = files_.ReadWholeFile(file);
  if (!bytes && files_.Exists(file)) return false;  // a folder or an unreadable file
  // A missing file starts as an empty document, so setting a key creates it.
  ProfileDocument document = ProfileDocument::Parse(bytes ? *bytes : std::vector<uint8_t>{});
  const bool changed = value ? document.Set(section, key, *value) : document.Delete(section, key);
  // With nothing to change the call succeeds without touching the file, even one whose writes
  // would fail.
  if (!changed) return true;
  return files_.RewriteFile(file, document.Serialize());
}

}  // namespace tonvex::sim
