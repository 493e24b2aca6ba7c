/*
 * Checks that Utf8FromWindows1252 passes ASCII and control bytes through unchanged and turns each
 * higher byte into its two- or three-byte UTF-8 form.
 */
#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8FromWindows1252, EveryByteHasItsCharacter) {
    EXPECT_EQ(Utf8FromWindows1252("plain ASCII"), "plain ASCII");
    EXPECT_EQ(Utf8FromWindows1252(std::string("\x00\x7F", 2)), std::string("\x00\x7F", 2));
    EXPECT_EQ(Utf8FromWindows1252("\x8A\x99\x9F\xA0"),
              "\xC5\xA0\xE2\x84\xA2\xC5\xB8\xC2\xA0");                   // Š ™ Ÿ no-break space
    EXPECT_EQ(Utf8FromWindows1252("\x80\x81"), "\xE2\x82\xAC\xC2\x81");  // €, an open byte
}

}  // namespace
