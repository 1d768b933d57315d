/*
 * Checks how a line of the language file becomes a LanguageText record and where that file is
 * looked for. SplitFields cuts the value at its commas, and ParseLanguageText assigns the fields
 * by position, setting a has flag for those that are filled in.
 */
#include "uninstaller/LanguageText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/Exceptions.h"

namespace tonvex::uninstaller {
namespace {

using ::testing::ElementsAreArray;

TEST(LanguageTextTest, FieldsSplitAtEveryComma) {
  struct Case {
    std::u16string_view Value;
    std::vector<std::u16string> Fields;
  };
  // The number of fields is the number of commas plus one, so an empty value still gives one empty
  // field. Spaces are kept.
  const Case cases[] = {
      {u"a,b", {u"a", u"b"}},        {u"a,", {u"a", u""}},           {u",a", {u"", u"a"}},
      {u"a,,b", {u"a", u"", u"b"}},  {u"", {u""}},                   {u" a , b ", {u" a ", u" b "}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(SplitFields(c.Value), ElementsAreArray(c.Fields)) << std::string(c.Value.begin(), c.Value.end());
  }
}

TEST(LanguageTextTest, EveryFieldLandsInItsMemberWithItsFlag) {
  LanguageText record;
  // The order is text, two colors, font name, font size, left, top, width and height; a tenth
  // field is passed over.
  ParseLanguageText(record, SplitFields(u"Text,255,0,Tahoma,9,10,20,300,16,ignored"));
  EXPECT_EQ(record.text, u"Text");
  EXPECT_EQ(record.color, 255);
  EXPECT_TRUE(record.hasColor);
  EXPECT_TRUE(record.hasColor2);
  EXPECT_EQ(record.fontName, u"Tahoma");
  EXPECT_EQ(record.fontSize, 9);
  EXPECT_EQ((std::array{record.left, record.top, record.width, record.height}), (std::array{10, 20, 300, 16}));
  EXPECT_TRUE(record.hasHeight);

  LanguageText sparse;
  // Empty fields leave their flags unset, and so do fields beyond the end of the list, as with
  // left here.
  ParseLanguageText(sparse, SplitFields(u"Hello,,,Arial,$C"));
  EXPECT_EQ(sparse.text, u"Hello");
  EXPECT_FALSE(sparse.hasColor);
  EXPECT_FALSE(sparse.hasColor2);
  EXPECT_TRUE(sparse.hasFontName);
  EXPECT_EQ(sparse.fontSize, 12) << "hexadecimal after a $";
  EXPECT_FALSE(sparse.hasLeft);
}

TEST(LanguageTextTest, LongTextsAreCutToTheirRecordsAndBadNumbersRaise) {
  LanguageText record;
  // A text of 300 and a font name of 100 characters are cut to one less than their limits instead
  // of being refused.
  ParseLanguageText(record, {std::u16string(300, u'x'), u"", u"", std::u16string(100, u'F')});
  EXPECT_EQ(record.text.size(), kLanguageTextChars - 1);
  EXPECT_EQ(record.fontName.size(), kLanguageFontNameChars - 1);

  LanguageText bad;
  // The second field must be a number, so "red" throws after the text has been stored.
  EXPECT_THROW(ParseLanguageText(bad, SplitFields(u"Text,red")), gui::EConvertError);
  EXPECT_EQ(bad.text, u"Text") << "fields before the bad one keep their values";
}

TEST(LanguageTextTest, TheFileIsInTheLanguagesFolderOrDirectlyInTheLanguageFolder) {
  config::InstallConfig config;
  config.SourceFolderFullPath = u"C:\\P\\Tonvex\\";
  config.LanguageFolderName = u"Language";
  EXPECT_EQ(LanguageFilePath(config, u"English"), u"C:\\P\\Tonvex\\Language\\English\\Language.ini");
  EXPECT_EQ(LanguageFilePath(config, u""), u"C:\\P\\Tonvex\\Language\\Language.ini");
}

}  // namespace
}  // namespace tonvex::uninstaller
