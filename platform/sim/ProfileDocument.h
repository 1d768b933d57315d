#pragma once
// An INI file as the private-profile functions see it: a list of lines, each a
// section header, a key (with or without "=value"), or anything else, kept as it
// was so that a write changes only the line it is about.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex::sim {

enum class ProfileEncoding { Ansi, Utf16Le, Utf8 };

struct ProfileLine {
  enum class Kind { Blank, Section, Key };
  Kind Type = Kind::Blank;
  std::u16string Raw;                  // the text of the line without its line end
  std::u16string Name;                 // section or key name
  std::optional<std::u16string> Value; // a key's value, trimmed; none without '='
};

class ProfileDocument {
 public:
  // Bytes of a file: a UTF-16LE or UTF-8 byte-order mark selects that encoding,
  // anything else is ANSI.
  static ProfileDocument Parse(const std::vector<uint8_t>& bytes);
  // The lines with CR LF ends, in the document's encoding (with its mark).
  std::vector<uint8_t> Serialize() const;

  ProfileEncoding Encoding() const { return encoding_; }
  // The value of the first key of that name in the first section of that name;
  // nullopt when the section, the key or its '=' is missing.
  std::optional<std::u16string> Get(std::u16string_view section, std::u16string_view key) const;
  // Replaces the key's value in place, or adds the key at the end of its section, or
  // the section at the end of the document. False when nothing changed.
  bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Removes the key's line; false when there was none.
  bool Delete(std::u16string_view section, std::u16string_view key);

 private:
  struct Range {
    size_t Header = 0;  // index of the header line (or npos for the lines before any header)
    size_t Begin = 0;   // first line after the header
    size_t End = 0;     // the next header or the end
  };
  std::optional<Range> FindSection(std::u16string_view name) const;
  std::optional<size_t> FindKey(const Range& range, std::u16string_view key) const;

  ProfileEncoding encoding_ = ProfileEncoding::Ansi;
  std::vector<ProfileLine> lines_;
};

// The blanks the profile functions trim around names and values.
bool IsProfileBlank(char16_t c);
std::u16string_view TrimProfileBlanks(std::u16string_view text);

}  // namespace tonvex::sim
