// The private-profile rules the programs rely on: how a value is found, trimmed,
// unquoted and cut, and what a write leaves in the file.

#include <gtest/gtest.h>

#include <optional>

#include "platform/Text.h"
#include "tests/conformance/ConformanceHelpers.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

// Gives each test a machine of its own: gtest builds a new fixture object per test and runs SetUp
// before the body, so no test sees a file another one wrote.
class ProfileConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = MakeTestMachine();
    folder_ = machine_->ScratchFolder();
  }
  Platform& ports() { return machine_->Platform(); }
  // Joins without adding a separator, so folder_ has to end in a backslash. The name may itself
  // hold a folder, as in the test of a failing write.
  std::u16string Path(std::u16string_view name) { return folder_ + std::u16string(name); }

  std::unique_ptr<TestMachine> machine_;
  std::u16string folder_;
};

// The file that the rows of kReadCases read. Its order matters: the first Dup and the first [Main]
// have to win over the later ones, which differ in nothing but value or case. The line with
// BeforeCr holds a CR without an LF, so it counts as two lines. Changing a line here changes what
// the rows expect.
constexpr std::string_view kSettings =
    "[Main]\r\n"
    "Plain=value\r\n"
    "  Spaced   =   padded value   \r\n"
    "Tabbed\t=\tvalue in tabs\t\r\n"
    "Double=\"quoted text\"\r\n"
    "Single='single'\r\n"
    "Mixed=\"half'\r\n"
    "Lone=\"\r\n"
    "Inner=a \"b\" c\r\n"
    "Empty=\r\n"
    "Inline=value ; not a comment\r\n"
    "Equals=a=b\r\n"
    "Long=0123456789\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "BeforeCr=1\rAfterCr=2\r\n"
    "; Commented=no\r\n"
    "\r\n"
    "[main]\r\n"
    "Plain=second section of the same name\r\n"
    "Late=only here\r\n"
    "[Other]\r\n"
    "Plain=other\r\n"
    "NoEquals\r\n"
    "[ Padded ]\r\n"
    "Inside=padded section\r\n";

// One read and its expected result. BufferChars counts the terminating NUL, so a buffer of 5
// leaves room for four characters.
struct ReadCase {
  const char* What;
  const char16_t* section;
  const char16_t* Key;
  const char16_t* DefaultValue;
  uint32_t BufferChars;
  const char16_t* Expected;
};

// Each row tests one rule against kSettings. Cutting comes after trimming and unquoting: "quoted
// text" in a buffer of 5 gives quot, without the opening quote. Long has ten digits, so 11 is the
// smallest buffer that holds it whole, while 5 gives 0123. The default is cut in the same way,
// abcdef in 3 giving ab. Rows for absent keys use a default that can't be mistaken for a value in
// the file.
constexpr ReadCase kReadCases[] = {
    {"exact names", u"Main", u"Plain", u"-", 256, u"value"},
    {"names without case", u"MAIN", u"pLaIn", u"-", 256, u"value"},
    {"blanks around the asked names", u" Main ", u" Plain ", u"-", 256, u"value"},
    {"blanks around key and value", u"Main", u"Spaced", u"-", 256, u"padded value"},
    {"tabs around key and value", u"Main", u"Tabbed", u"-", 256, u"value in tabs"},
    {"double quotes removed", u"Main", u"Double", u"-", 256, u"quoted text"},
    {"single quotes removed", u"Main", u"Single", u"-", 256, u"single"},
    {"unmatched quotes kept", u"Main", u"Mixed", u"-", 256, u"\"half'"},
    {"a lone quote kept", u"Main", u"Lone", u"-", 256, u"\""},
    {"inner quotes kept", u"Main", u"Inner", u"-", 256, u"a \"b\" c"},
    {"no comments after a value", u"Main", u"Inline", u"-", 256, u"value ; not a comment"},
    {"value runs from the first '='", u"Main", u"Equals", u"-", 256, u"a=b"},
    {"empty value is not the default", u"Main", u"Empty", u"default", 256, u""},
    {"first of two keys", u"Main", u"Dup", u"-", 256, u"first"},
    {"commented line is no key", u"Main", u"Commented", u"default", 256, u"default"},
    {"first of two sections", u"main", u"Plain", u"-", 256, u"value"},
    {"line without '='", u"Other", u"NoEquals", u"default", 256, u"default"},
    {"blanks inside the brackets trimmed", u"Padded", u"Inside", u"default", 256, u"padded section"},
    {"missing key", u"Main", u"Absent", u"default", 256, u"default"},
    {"missing section", u"Absent", u"Plain", u"default", 256, u"default"},
    {"trailing blanks of the default dropped", u"Main", u"Absent", u"default   ", 256, u"default"},
    {"an all-blank default keeps one blank", u"Main", u"Absent", u"   ", 256, u" "},
    {"a lone CR ends the line before it", u"Main", u"BeforeCr", u"-", 256, u"1"},
    {"a lone CR starts a line", u"Main", u"AfterCr", u"-", 256, u"2"},
    {"value cut to buffer minus one", u"Main", u"Long", u"-", 5, u"0123"},
    {"value that just fits", u"Main", u"Long", u"-", 11, u"0123456789"},
    {"quoted value cut", u"Main", u"Double", u"-", 5, u"quot"},
    {"default cut", u"Main", u"Absent", u"abcdef", 3, u"ab"},
    {"buffer of one", u"Main", u"Plain", u"-", 1, u""},
};

// Writes the file once and runs all rows on it. Without the file each read would just give its
// default, so a failed write ends the test, while a failed row is reported and the next one still
// runs.
TEST_F(ProfileConformance, ReadsAValueByTheWindowsRules) {
  const auto path = Path(u"Settings.ini");
  ASSERT_TRUE(ports().Files.WriteWholeFile(path, Bytes(kSettings)));
  for (const auto& c : kReadCases) {
    EXPECT_EQ(ports().Profile.GetString(path, c.section, c.Key, c.DefaultValue, c.BufferChars), c.Expected)
        << c.What;
  }
}

TEST_F(ProfileConformance, MissingFileGivesTheDefault) {
  EXPECT_EQ(ports().Profile.GetString(Path(u"Absent.ini"), u"Main", u"Plain", u"default", 256), u"default");
  // A default of nothing but blanks shrinks to one blank here too, as it does for a missing key in
  // an existing file.
  EXPECT_EQ(ports().Profile.GetString(Path(u"Absent.ini"), u"Main", u"Plain", u"  ", 256), u" ");
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(ports().Files.Exists(Path(u"Absent.ini")));
  // Deleting from a file that does not exist succeeds and creates nothing.
  EXPECT_TRUE(ports().Profile.WriteString(Path(u"Absent.ini"), u"Main", u"Plain", std::nullopt));
  EXPECT_FALSE(ports().Files.Exists(Path(u"Absent.ini")));
}

// One call of WriteString. Only a null Value deletes; an empty string would be passed on as a
// value.
struct WriteStep {
  const char16_t* section;
  const char16_t* Key;
  const char16_t* Value;  // null deletes the key
};

// A starting file, the writes made on it in order, and the bytes of the whole file after the last
// of them. A null Initial differs from an empty string, which would create an empty file first.
struct WriteCase {
  const char* What;
  const char* Initial;  // null: no file yet
  std::vector<WriteStep> Steps;
  const char* Expected;
};

// Expected is compared byte by byte, so line ends and the code page count. In Windows-1252 the e
// with acute is E9 and the euro sign 80. Characters outside it become a similar one where there is
// one (a with macron gives a, the minus sign gives a hyphen) and otherwise a question mark, as for
// the Cyrillic letter. U+1F600 takes two UTF-16 units and each becomes its own question mark.
const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, {{u"Main", u"Key", u"1"}}, "[Main]\r\nKey=1\r\n"},
    {"replaces in place, keeping the key's spelling and the other lines",
     "[Main]\r\nKey=old\r\nOther=kept\r\n",
     {{u"MAIN", u"KEY", u"new"}},
     "[Main]\r\nKey=new\r\nOther=kept\r\n"},
    {"adds a missing key at the end of its section",
     "[A]\r\na=1\r\n[B]\r\nb=2\r\n",
     {{u"A", u"c", u"3"}},
     "[A]\r\na=1\r\nc=3\r\n[B]\r\nb=2\r\n"},
    {"adds a missing section at the end of the file",
     "[A]\r\na=1\r\n",
     {{u"B", u"b", u"2"}, {u"B", u"c", u"3"}},
     "[A]\r\na=1\r\n[B]\r\nb=2\r\nc=3\r\n"},
    {"leading blanks of a value are not written", "[A]\r\n", {{u"A", u"k", u"  x  "}}, "[A]\r\nk=x  \r\n"},
    {"file without a final line end", "[A]\r\na=1", {{u"A", u"b", u"2"}}, "[A]\r\na=1\r\nb=2\r\n"},
    {"deletes a key", "[A]\r\na=1\r\nb=2\r\n", {{u"A", u"a", nullptr}}, "[A]\r\nb=2\r\n"},
    {"deleting a missing key changes nothing", "[A]\r\na=1\r\n", {{u"A", u"zz", nullptr}}, "[A]\r\na=1\r\n"},
    {"keeps ANSI files ANSI", "[A]\r\na=1\r\n", {{u"A", u"name", u"caf\u00E9 \u20AC"}},
     "[A]\r\na=1\r\nname=caf\xE9 \x80\r\n"},
    {"writes look-alikes for what the code page lacks", nullptr,
     {{u"A", u"name", u"\u0101\u0141\u2212\uFF21\u0416"}}, "[A]\r\nname=aL-A?\r\n"},
    {"a character beyond 16 bits becomes two question marks", nullptr, {{u"A", u"k", u"x\U0001F600y"}}, "[A]\r\nk=x??y\r\n"},
};

TEST_F(ProfileConformance, WritesByTheWindowsRules) {
  int n = 0;
  for (const auto& c : kWriteCases) {
    // A new file name per case, Write1.ini for the first, so that a case without Initial really
    // starts with no file.
    const auto path = Path(u"Write" + DecimalText(++n) + u".ini");
    if (c.Initial) {
      ASSERT_TRUE(ports().Files.WriteWholeFile(path, Bytes(c.Initial))) << c.What;
    }
    for (const auto& step : c.Steps) {
      // Stays empty for a null Value, which asks WriteString to delete. The check is needed
      // because a string view must not be built from a null pointer.
      std::optional<std::u16string_view> value;
      if (step.Value) value = step.Value;
      EXPECT_TRUE(ports().Profile.WriteString(path, step.section, step.Key, value)) << c.What;
    }
    const auto bytes = ports().Files.ReadWholeFile(path);
    ASSERT_TRUE(bytes.has_value()) << c.What;
    EXPECT_EQ(Shown(*bytes), Shown(Bytes(c.Expected))) << c.What;
  }
}

// The mark EF BB BF makes C3 A9 read as one character instead of two Windows-1252 ones. It must
// also not count as part of the first line, or section A would not be found and the empty default
// would come back.
TEST_F(ProfileConformance, ReadsUtf8WithItsMark) {
  const auto path = Path(u"Utf8.ini");
  ASSERT_TRUE(ports().Files.WriteWholeFile(path, Bytes("\xEF\xBB\xBF[A]\r\nname=caf\xC3\xA9\r\n")));
  EXPECT_EQ(ports().Profile.GetString(path, u"A", u"name", u"", 256), u"caf\u00E9");
}

// Without a mark the bytes are taken as Windows-1252: 80 is the euro sign there, and E9 followed
// by a blank would not be valid UTF-8.
TEST_F(ProfileConformance, ReadsAnsiAsWindows1252) {
  const auto path = Path(u"Ansi.ini");
  ASSERT_TRUE(ports().Files.WriteWholeFile(path, Bytes("[A]\r\nname=caf\xE9 \x80\r\n")));
  EXPECT_EQ(ports().Profile.GetString(path, u"A", u"name", u"", 256), u"caf\u00E9 \u20AC");
}

TEST_F(ProfileConformance, KeepsUtf16FilesUtf16) {
  const auto path = Path(u"Unicode.ini");
  ASSERT_TRUE(ports().Files.WriteWholeFile(path, Utf16File(u"[Sprache]\r\nName=Fran\u00E7ais \u0416\r\n")));
  EXPECT_EQ(ports().Profile.GetString(path, u"sprache", u"name", u"", 256), u"Fran\u00E7ais \u0416");

  // These two characters have no place in Windows-1252, so they survive only if the file stays
  // UTF-16. Neu is appended after Name, and the later write of Name replaces its line in place,
  // which is why Name still comes first in the expected file.
  EXPECT_TRUE(ports().Profile.WriteString(path, u"Sprache", u"Neu", u"\u4E2D\u6587"));
  EXPECT_TRUE(ports().Profile.WriteString(path, u"Sprache", u"Name", u"Deutsch"));
  const auto bytes = ports().Files.ReadWholeFile(path);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Shown(*bytes), Shown(Utf16File(u"[Sprache]\r\nName=Deutsch\r\nNeu=\u4E2D\u6587\r\n")));
}

// Writing creates a missing file but not a missing folder, and the failure shows in the return
// value.
TEST_F(ProfileConformance, WriteFailsWhereTheFileCannotBe) {
  EXPECT_FALSE(ports().Profile.WriteString(Path(u"NoSuchFolder\\Settings.ini"), u"A", u"a", u"1"));
}

// Backslashes and inner blanks come back unchanged, but a value in matching quotes comes back
// without them, since reading strips the pair. A caller that needs the quotes can't rely on a
// plain round trip.
TEST_F(ProfileConformance, ValueWrittenIsReadBack) {
  const auto path = Path(u"RoundTrip.ini");
  EXPECT_TRUE(ports().Profile.WriteString(path, u"Paths", u"Last", u"C:\\Users\\Someone\\My Profile.ini"));
  EXPECT_TRUE(ports().Profile.WriteString(path, u"Paths", u"Quoted", u"\"in quotes\""));
  EXPECT_EQ(ports().Profile.GetString(path, u"Paths", u"Last", u"", 1024), u"C:\\Users\\Someone\\My Profile.ini");
  EXPECT_EQ(ports().Profile.GetString(path, u"Paths", u"Quoted", u"", 1024), u"in quotes");
}

}  // namespace
}  // namespace tonvex::test
