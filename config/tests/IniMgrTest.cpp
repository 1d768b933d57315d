/*
 * Checks how INI bytes become text, lines, sections and finally key lookups, together with the
 * character search and trimming helpers. Table-driven cases feed bytes straight into a CIniMgr,
 * while the load tests write real files into a test machine's scratch folder and read them back.
 * The lookup tests fix the rules that callers rely on: names match exactly, the first section and
 * first key of a name win, and a missing key reads as an empty string. The reload and failure
 * tests pin down which state survives a load that does not succeed. Each CIniMgr is built on the
 * file service of a test machine declared before it, so the machine outlives it.
 */
#include <gtest/gtest.h>

#include "config/IniMgr.h"
#include "config/TrimChar.h"
#include "config/tests/ConfigTestSupport.h"
#include "platform/Text.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::config {
namespace {

using test::Bytes;
using Lines = std::vector<std::u16string>;
using LineViews = std::vector<std::u16string_view>;

TEST(TrimCharTest, RemovesOnlyTheNamedCharacterAtBothEnds) {
  struct Case {
    std::u16string text;
    char16_t C;
    std::u16string Expected;
  };
  // The two CR rows show that order matters to callers: trimming CR from " \rA\r " changes nothing
  // because spaces still shield the CRs, so a line with outer spaces needs its spaces removed
  // first.
  const Case cases[] = {
      {u"  a b  ", u' ', u"a b"},
      {u"\t a \t", u' ', u"\t a \t"},  // tabs are not spaces
      {u"    ", u' ', u""},
      {u"", u' ', u""},
      {u"\r\rA=1\r", u'\r', u"A=1"},
      {u" \rA\r ", u'\r', u" \rA\r "},  // one character only, not a set
  };
  for (const auto& c : cases) {
    // TrimChar edits its argument, so each case works on a copy of the const table row.
    std::u16string text = c.text;
    std::u16string& result = TrimChar(text, c.C);
    // The result must be the caller's own string and not a trimmed copy, which is what lets calls
    // be chained.
    EXPECT_EQ(&result, &text);
    EXPECT_EQ(text, c.Expected);
  }
}

// Against the standard find, on texts of up to twenty characters drawn from an
// alphabet that holds the sought one, its neighbours and the extreme units, from
// every start: the word-at-a-time search must not miss one or see a wrong one.
TEST(TrimCharTest, FindCharFindsWhatFindFinds) {
  // Near misses for a search that compares several units at once: '<' and '>' differ from '=' by
  // one, 0xBD3D shares its low byte 0x3D, and 0x7FFF and 0x8000 lie on both sides of the top bit.
  const char16_t alphabet[] = {u'=', u'>', u'<', 0x0000, 0x7FFF, 0x8000, 0xFFFF, 0xBD3D};
  // A fixed seed gives the same texts on each run, so a failing round can be reproduced.
  uint32_t seed = 1;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of a generator like this repeat after short periods, so the upper half is used.
    // The first call turns seed 1 into 1103527590, whose upper half is 16838, and 16838 % 21 makes
    // the first text 17 units long.
    return (seed >> 16) % below;
  };
  std::u16string text;
  for (int round = 0; round < 3000; ++round) {
    text.clear();
    // The length is drawn once, in the loop's initialiser, and ranges from 0 to 20; this covers
    // empty texts and ones that do not fill a whole number of words.
    for (uint32_t length = next(21); text.size() < length;) text.push_back(alphabet[next(8)]);
    const std::u16string_view view = text;
    for (char16_t sought : {u'=', char16_t{0x0000}, char16_t{0xFFFF}, char16_t{0x8000}}) {
      // Starts run to one past the end, because find accepts both size() and anything larger and
      // answers npos.
      for (size_t from = 0; from <= view.size() + 1; ++from) {
        ASSERT_EQ(FindChar(view, sought, from), view.find(sought, from))
            << testing::PrintToString(std::vector<int>(text.begin(), text.end())) << " from " << from;
      }
      // The largest possible start would wrap to a small number if the search added to it before
      // checking the range.
      ASSERT_EQ(FindChar(view, sought, std::u16string_view::npos), std::u16string_view::npos);
    }
  }
}

TEST(IniTextTest, EveryEncodingGivesTheSameLines) {
  // CR LF line ends, a CR-only line, runs of LFs, spaces around the line and "é".
  const std::u16string text = u"; top\r\n  lead=0\r\n[Devices]\r\n\r\n\n\n A = 1 \r\nB=\u00e9\r\n";
  // Empty pieces between consecutive LFs vanish, but the CR-only line stays as an empty line,
  // since it held a character when the text was split. "A = 1 " keeps its last space because
  // spaces are trimmed before the CR: " A = 1 \r" becomes "A = 1 \r", then "A = 1 ".
  const LineViews expected = {u"; top", u"lead=0", u"[Devices]", u"", u"A = 1 ", u"B=\u00e9"};
  struct Case {
    const char* name;
    std::vector<uint8_t> Bytes;
    IniTextEncoding encoding;
  };
  // Without a mark the text is read as ANSI, where the single byte E9 has to come out as U+00E9 to
  // match the other encodings.
  std::vector<uint8_t> ansi = Bytes("; top\r\n  lead=0\r\n[Devices]\r\n\r\n\n\n A = 1 \r\nB=\xE9\r\n");
  const Case cases[] = {
      {"ansi", ansi, IniTextEncoding::Ansi},
      {"utf8", test::WithUtf8Mark("; top\r\n  lead=0\r\n[Devices]\r\n\r\n\n\n A = 1 \r\nB=\xC3\xA9\r\n"),
       IniTextEncoding::Utf8},
      {"utf16le", test::EncodeUtf16Le(text), IniTextEncoding::Utf16Le},
      {"utf16be", test::EncodeUtf16Be(text), IniTextEncoding::Utf16Be},
      {"utf32le", test::EncodeUtf32Le(text), IniTextEncoding::Utf32Le},
      {"utf32be", test::EncodeUtf32Be(text), IniTextEncoding::Utf32Be},
  };
  auto machine = tonvex::test::MakeTestMachine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CIniMgr ini(machine->Platform().Files);
    ASSERT_EQ(ini.LoadBytes(c.Bytes), IniLoadResult::Success);
    EXPECT_EQ(ini.encoding(), c.encoding);
    EXPECT_EQ(ini.lines(), expected);
    // The space before the equals sign belongs to the key and the one after it to the value. The
    // space that ended the line is gone, so the line is trimmed once more when it is split into a
    // pair.
    EXPECT_EQ(ini.GetValue(u"Devices", u"A "), u" 1");
    EXPECT_EQ(ini.GetValue(u"Devices", u"B"), u"\u00e9");
  }
}

TEST(IniTextTest, MarksAndOddLengths) {
  struct Case {
    const char* name;
    std::vector<uint8_t> Bytes;
    int Result;
    IniTextEncoding encoding;
    LineViews lines;
  };
  // The encoding is settled by the mark before anything is decoded, so failing rows still expect
  // the marked encoding, along with no lines. The single byte FF is too short for a mark and is
  // read as ANSI.
  const Case cases[] = {
      {"empty file", {}, IniLoadResult::Success, IniTextEncoding::Ansi, {}},
      {"one byte", {0xFF}, IniLoadResult::Success, IniTextEncoding::Ansi, {u"\u00ff"}},
      {"utf16 mark only", {0xFF, 0xFE}, IniLoadResult::Success, IniTextEncoding::Utf16Le, {}},
      // FF FE 00 00 is read as the UTF-32 mark even if a UTF-16 NUL was meant.
      {"utf32 mark wins", {0xFF, 0xFE, 0x00, 0x00}, IniLoadResult::Success, IniTextEncoding::Utf32Le, {}},
      {"utf16 odd byte ignored", {0xFF, 0xFE, 'A', 0, '=', 0, '1', 0, '2'}, IniLoadResult::Success,
       IniTextEncoding::Utf16Le, {u"A=1"}},
      {"utf16be odd byte ignored", {0xFE, 0xFF, 0, 'A', 0}, IniLoadResult::Success, IniTextEncoding::Utf16Be, {u"A"}},
      {"utf32 length not a multiple of 4", {0xFF, 0xFE, 0, 0, 'A', 0, 0, 0, 'B', 0}, IniLoadResult::CannotDecode,
       IniTextEncoding::Utf32Le, {}},
      {"utf32 unit above 0xFFFF", {0, 0, 0xFE, 0xFF, 0, 1, 0, 0}, IniLoadResult::CannotDecode,
       IniTextEncoding::Utf32Be, {}},
      {"utf8 cut at the end", {0xEF, 0xBB, 0xBF, 'A', 0xE2, 0x82}, IniLoadResult::CannotDecode,
       IniTextEncoding::Utf8, {}},
      {"utf8 above the BMP", {0xEF, 0xBB, 0xBF, 'A', '\n', 0xF0, 0x9F, 0x98, 0x80}, IniLoadResult::CannotDecode,
       IniTextEncoding::Utf8, {}},
      {"text ends at NUL", {'A', '=', '1', '\n', 0, '\n', 'B', '=', '2'}, IniLoadResult::Success,
       IniTextEncoding::Ansi, {u"A=1"}},
      {"NUL first", {0, 'A', '=', '1'}, IniLoadResult::Success, IniTextEncoding::Ansi, {}},
      {"utf16 text ends at NUL", {0xFF, 0xFE, 'A', 0, '\n', 0, 'B', 0, 0, 0, 'C', 0}, IniLoadResult::Success,
       IniTextEncoding::Utf16Le, {u"A", u"B"}},
      {"utf16be text ends at NUL", {0xFE, 0xFF, 0, 'A', 0, 0, 0, 'B'}, IniLoadResult::Success,
       IniTextEncoding::Utf16Be, {u"A"}},
      // A NUL ends the text, not the decoding: a bad sequence after it still fails.
      {"utf8 error after NUL", {0xEF, 0xBB, 0xBF, 'A', 0, 0xFF}, IniLoadResult::CannotDecode, IniTextEncoding::Utf8,
       {}},
      {"utf32 unit above 0xFFFF after NUL", {0xFF, 0xFE, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
       IniLoadResult::CannotDecode, IniTextEncoding::Utf32Le, {}},
      {"utf32 text ends at NUL", {0xFF, 0xFE, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 'B', 0, 0, 0},
       IniLoadResult::Success, IniTextEncoding::Utf32Le, {u"A"}},
      {"CR alone does not split", Bytes("[S]\rA=1\rB=2\r"), IniLoadResult::Success, IniTextEncoding::Ansi,
       {u"[S]\rA=1\rB=2"}},
  };
  auto machine = tonvex::test::MakeTestMachine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CIniMgr ini(machine->Platform().Files);
    EXPECT_EQ(ini.LoadBytes(c.Bytes), c.Result);
    EXPECT_EQ(ini.encoding(), c.encoding);
    EXPECT_EQ(ini.lines(), c.lines);
    // A failed decode must not leave sections built from the part that was readable.
    if (c.Result != IniLoadResult::Success) {
      EXPECT_TRUE(ini.sections().empty());
    }
  }
}

TEST(IniTextTest, Utf8DecoderTakesOverlongFormsAndStaysInTheBmp) {
  struct Case {
    std::vector<uint8_t> Bytes;
    std::optional<std::u16string> text;
  };
  // Overlong forms are accepted by value alone: C1 81 gives 1 * 64 + 1 = 0x41, the letter A. The
  // limit is likewise on the value and not on the length, so F0 80 81 81 passes while F0 90 80 80,
  // which is 0x10000, does not fit one unit and is refused.
  const Case cases[] = {
      {{0xC3, 0xA9}, u"\u00e9"},
      {{0xE2, 0x82, 0xAC}, u"\u20ac"},
      {{0xC1, 0x81}, u"A"},                          // overlong two-byte form
      {{0xF0, 0x80, 0x81, 0x81}, u"A"},              // overlong four-byte form
      {{0xF8, 0x80, 0x80, 0x81, 0x81}, u"A"},        // five bytes
      {{0xFC, 0x80, 0x80, 0x80, 0x81, 0x81}, u"A"},  // six bytes
      {{0xED, 0xA0, 0x80}, std::u16string(1, char16_t{0xD800})},  // a surrogate passes as one unit
      {{0xEF, 0xBF, 0xBF}, u"\uffff"},
      {{0xF0, 0x90, 0x80, 0x80}, std::nullopt},  // U+10000
      {{0x80}, std::nullopt},
      {{0xFE}, std::nullopt},
      {{0xFF}, std::nullopt},
      {{0xC3, 0x41}, std::nullopt},  // continuation outside 0x80-0xBF
      {{0xC3}, std::nullopt},        // cut by the end of the data
      {{0xFC, 0x80, 0x80}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The output starts with a known text to show that the decoder writes it on success only; a
    // refused sequence must leave the caller's string as it was.
    std::u16string text = u"untouched";
    const bool ok = DecodeUtf8(c.Bytes, text);
    EXPECT_EQ(ok, c.text.has_value()) << testing::PrintToString(c.Bytes);
    EXPECT_EQ(text, c.text.value_or(u"untouched")) << testing::PrintToString(c.Bytes);
  }
}

class IniSectionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every line here is an edge case that the tests below look up: text before the first header,
    // a repeated key and section, a pair without a name, a line without an equals sign, an empty
    // value, a second equals sign and an empty section name.
    const char* text =
        "before=dropped\r\n"
        "[Devices]\r\n"
        "\r\n"
        "; comment=1\r\n"
        "A=1\r\n"
        "A=2\r\n"
        " key = value \r\n"
        "=novalue\r\n"
        "noequals\r\n"
        "empty=\r\n"
        "url=a=b\r\n"
        "[Devices]\r\n"
        "A=3\r\n"
        "[]\r\n"
        "E=1\r\n"
        "[Other] \r\n"  // ends in a space once trimmed of the CR: not a header
        "O=1\r\n";
    // A fatal failure in SetUp keeps the test body from running on a half-loaded object.
    ASSERT_EQ(ini.LoadBytes(Bytes(text)), IniLoadResult::Success);
  }

  // Must stay declared above ini: members are initialised in order of declaration, and ini's
  // initialiser dereferences this pointer.
  std::unique_ptr<tonvex::test::TestMachine> machine = tonvex::test::MakeTestMachine();
  CIniMgr ini{machine->Platform().Files};
};

TEST_F(IniSectionsTest, FirstSectionAndFirstKeyWin) {
  // Both [Devices] blocks count separately and [] is the third; "[Other] " opens no section.
  ASSERT_EQ(ini.sections().size(), 3u);
  Lines keys;
  ini.GetKeys(u"Devices", keys);
  // GetKeys lists a repeated key each time it occurs, in file order. The comment, the pair with an
  // empty key and the line without an equals sign give no key, although two of them contain an
  // equals sign.
  EXPECT_EQ(keys, (Lines{u"A", u"A", u"key ", u"empty", u"url"}));
  EXPECT_EQ(ini.GetValue(u"Devices", u"A"), u"1");
  EXPECT_EQ(ini.GetValue(u"Devices", u"key "), u" value");
  // An absent key and a key with an empty value both read as an empty string, so GetValue cannot
  // tell them apart; GetKeys can.
  EXPECT_EQ(ini.GetValue(u"Devices", u"key"), u"");
  EXPECT_EQ(ini.GetValue(u"Devices", u"empty"), u"");
  // The split is at the first equals sign, so later ones stay in the value.
  EXPECT_EQ(ini.GetValue(u"Devices", u"url"), u"a=b");
  EXPECT_EQ(ini.GetValue(u"Devices", u""), u"");
  // The second section of the name is parsed in full but can be reached through sections() alone,
  // not through lookups by name.
  EXPECT_EQ(ini.sections()[1]->section.GetValue(u"A"), u"3");
}

TEST_F(IniSectionsTest, LookupsAreExact) {
  EXPECT_TRUE(ini.HasSection(u"Devices"));
  EXPECT_FALSE(ini.HasSection(u"devices"));
  EXPECT_EQ(ini.GetValue(u"devices", u"A"), u"");
  EXPECT_EQ(ini.GetValue(u"Devices", u"a"), u"");
  // A missing section leaves the caller's list untouched, so earlier content must not be mistaken
  // for a result.
  Lines keys = {u"kept"};
  ini.GetKeys(u"Missing", keys);
  EXPECT_EQ(keys, Lines{u"kept"});
}

TEST_F(IniSectionsTest, EmptyNameAndFalseHeader) {
  EXPECT_TRUE(ini.HasSection(u""));
  EXPECT_EQ(ini.GetValue(u"", u"E"), u"1");
  // The false header and the line after it belong to the section before it.
  EXPECT_FALSE(ini.HasSection(u"Other"));
  EXPECT_EQ(ini.GetValue(u"", u"O"), u"1");
  // Pairs above the first header are dropped, not added to the section that follows.
  EXPECT_EQ(ini.GetValue(u"Devices", u"before"), u"");
}

// Enough sections and keys, with repeated names, for the lookup tables to matter:
// sections S0 to S199, then S200 to S299 named again S0 to S99; keys k0 to k6,
// then k0 to k2 again; the value of key j in section n is "n.j".
TEST(IniLookupTest, ManySectionsAndKeysFirstWins) {
  std::string text;
  for (int n = 0; n < 300; ++n) {
    text.append("[S").append(std::to_string(n % 200)).append("]\r\n");
    for (int j = 0; j < 10; ++j) {
      text.append("k").append(std::to_string(j % 7)).append("=");
      text.append(std::to_string(n)).append(".").append(std::to_string(j)).append("\r\n");
    }
  }
  auto machine = tonvex::test::MakeTestMachine();
  CIniMgr ini(machine->Platform().Files);
  ASSERT_EQ(ini.LoadBytes(Bytes(text)), IniLoadResult::Success);
  ASSERT_EQ(ini.sections().size(), 300u);
  auto named = [](std::u16string_view prefix, int n) { return std::u16string(prefix).append(DecimalText(n)); };
  // S5, for example, is written for n = 5 and again for n = 205, and each block has k0 twice, as j
  // = 0 and j = 7. Of the values 5.0, 5.7, 205.0 and 205.7, the lookup must return 5.0.
  for (int m = 0; m < 200; ++m) {
    const std::u16string section = named(u"S", m);
    for (int r = 0; r < 7; ++r) {
      ASSERT_EQ(ini.GetValue(section, named(u"k", r)), named(u"", m).append(u".").append(DecimalText(r)));
    }
    EXPECT_EQ(ini.GetValue(section, u"k7"), u"");
    Lines keys;
    ini.GetKeys(section, keys);
    EXPECT_EQ(keys, (Lines{u"k0", u"k1", u"k2", u"k3", u"k4", u"k5", u"k6", u"k0", u"k1", u"k2"}));
  }
  // S200 and the bare S share their beginnings with existing names, so a lookup that compared
  // prefixes would find something here.
  EXPECT_FALSE(ini.HasSection(u"S200"));
  EXPECT_EQ(ini.GetValue(u"S", u"k0"), u"");
}

TEST(IniLookupTest, ReloadAndClearReplaceWhatLookupsSee) {
  auto machine = tonvex::test::MakeTestMachine();
  Files& files = machine->Platform().Files;
  const std::u16string first = machine->ScratchFolder() + u"first.ini";
  const std::u16string second = machine->ScratchFolder() + u"second.ini";
  ASSERT_TRUE(files.WriteWholeFile(first, Bytes("[A]\r\nk=1\r\n[B]\r\nk=2\r\n")));
  // The second file differs in encoding as well as in content, and shares section B with the
  // first, so a lookup table left from the first load would answer 2 instead of 3.
  ASSERT_TRUE(files.WriteWholeFile(second, test::EncodeUtf16Le(u"[B]\r\nk=3\r\n[C]\r\nj=4\r\n")));

  CIniMgr ini(files);
  ASSERT_EQ(ini.Load(first), IniLoadResult::Success);
  ASSERT_EQ(ini.Load(second), IniLoadResult::Success);
  EXPECT_FALSE(ini.HasSection(u"A"));
  EXPECT_EQ(ini.GetValue(u"B", u"k"), u"3");
  EXPECT_EQ(ini.GetValue(u"C", u"j"), u"4");
  // A file that cannot be opened leaves the sections of the previous load available.
  EXPECT_EQ(ini.Load(machine->ScratchFolder() + u"missing.ini"), IniLoadResult::CannotOpen);
  EXPECT_EQ(ini.GetValue(u"B", u"k"), u"3");

  ini.Clear();
  EXPECT_TRUE(ini.lines().empty());
  EXPECT_FALSE(ini.HasSection(u"B"));
  EXPECT_EQ(ini.GetValue(u"B", u"k"), u"");
}

// A section parsed on its own, from lines its caller keeps.
TEST(IniSectionTest, ParsedAloneCopiedAndGrown) {
  // The views in lines point into these strings, so raw has to outlive them. The first line has
  // spaces outside its CR, which shows that Parse trims its lines itself.
  const Lines raw = {u" [Name]\r ", u"a=1", u"a=2", u"b="};
  const LineViews lines(raw.begin(), raw.end());
  CIniSection section;
  section.Parse(lines);
  EXPECT_EQ(section.name, u"Name");
  EXPECT_EQ(section.GetValue(u"a"), u"1");

  CIniSection copy = section;
  // Overwriting the original shows that the copy's lookups do not depend on the object it was
  // copied from.
  section = CIniSection();
  EXPECT_EQ(copy.GetValue(u"a"), u"1");
  EXPECT_EQ(copy.GetValue(u"b"), u"");
  // Pairs added after the parse are found too, after the ones it made.
  copy.pairs.emplace_back(u"c", u"3");
  // This makes a third pair named a; the earliest one, with value 1, must still win after the list
  // has grown.
  copy.pairs.emplace_back(u"a", u"4");
  EXPECT_EQ(copy.GetValue(u"c"), u"3");
  EXPECT_EQ(copy.GetValue(u"a"), u"1");
}

TEST(IniLoadTest, FailedReadKeepsContentAndFailedDecodeEmpties) {
  auto machine = tonvex::test::MakeTestMachine();
  Files& files = machine->Platform().Files;
  const std::u16string folder = machine->ScratchFolder();
  const std::u16string good = folder + u"good.ini";
  const std::u16string bad = folder + u"bad.ini";
  ASSERT_TRUE(files.WriteWholeFile(good, test::EncodeUtf16Le(u"[Devices]\r\nA=1\r\n")));
  // The last four bytes encode U+10FFFF, which is valid UTF-8 but lies above the BMP, so the
  // decode fails after a complete header has already been read.
  ASSERT_TRUE(files.WriteWholeFile(bad, {0xEF, 0xBB, 0xBF, '[', 'S', ']', '\n', 0xF4, 0x8F, 0xBF, 0xBF}));

  CIniMgr ini(files);
  ASSERT_EQ(ini.Load(good), IniLoadResult::Success);
  EXPECT_EQ(ini.fileName(), good);
  EXPECT_EQ(ini.encoding(), IniTextEncoding::Utf16Le);

  const std::u16string missing = folder + u"missing.ini";
  EXPECT_EQ(ini.Load(missing), IniLoadResult::CannotOpen);
  // The name is replaced even when the read fails, so after such a load fileName() names the
  // missing file while the encoding and the pairs still come from the earlier one.
  EXPECT_EQ(ini.fileName(), missing);
  EXPECT_EQ(ini.encoding(), IniTextEncoding::Utf16Le);
  EXPECT_EQ(ini.GetValue(u"Devices", u"A"), u"1");

  EXPECT_EQ(ini.Load(folder), IniLoadResult::CannotOpen);  // a folder is no file
  EXPECT_EQ(ini.GetValue(u"Devices", u"A"), u"1");

  // Once the bytes have been read, the old content is given up: a failed decode leaves the object
  // empty, with neither the previous file's sections nor the [S] that came before the bad
  // character.
  EXPECT_EQ(ini.Load(bad), IniLoadResult::CannotDecode);
  EXPECT_TRUE(ini.lines().empty());
  EXPECT_TRUE(ini.sections().empty());
  EXPECT_FALSE(ini.HasSection(u"Devices"));
}

}  // namespace
}  // namespace tonvex::config
