// Windows-1252 text across the Qt boundary.
#include <gtest/gtest.h>

#include "platform/backends/qt/QtText.h"

namespace {
TEST(QtText, EveryByteGoesThereAndBack) {
    AnsiString all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString unicode = ToQString(all);
    ASSERT_EQ(unicode.size(), 256);
    EXPECT_EQ(FromQString(unicode), all);
}

TEST(QtText, MapsTheWindowsCharacters) {
    const std::pair<AnsiString, char16_t> cases[] = {
        {"\x80", u'\u20AC'},  // euro sign
        {"\x9F", u'\u0178'},  // Y with diaeresis
        {"\x81", u'\u0081'},  // unassigned: the control of the same number
        {"\xE9", u'\u00E9'},  // e with acute, as in Latin-1
        {"A", u'A'},
    };
    for (const auto& [byte, unicode] : cases) {
        EXPECT_EQ(ToQString(byte), QString(QChar(unicode))) << int(byte[0]);
        EXPECT_EQ(FromQString(QString(QChar(unicode))), byte) << int(byte[0]);
    }
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString::fromUtf8("caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80!")),
              "caf\xE9 ? ?!");
}
}  // namespace
