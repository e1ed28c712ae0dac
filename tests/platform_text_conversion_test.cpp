#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Cp932.h"

using platform::core::cp932ToUtf8;
using platform::core::utf16ToCp932;
using platform::core::utf8ToCp932;

namespace {

struct Case {
    const char* cp932;
    const char* utf8;
};

// Pairs that must convert both ways, including the two places where
// Windows text differs from plain Shift-JIS.
const Case kRoundTrips[] = {
    {"abc", "abc"},
    {"\x5C", "\\"},                       // a backslash, not a yen sign
    {"\x81\x60", "\xEF\xBD\x9E"},         // wave dash reads as U+FF5E
    {"\x82\xA0\x82\xA2", "あい"},
    {"\x8E\xAC\x93\x94", "汐灯"},
    {"\x81\x9C", "●"},
    {"\xB1", "\xEF\xBD\xB1"},             // half-width katakana
    {"\x81\x40", "\xE3\x80\x80"},         // ideographic space
};

TEST(PlatformTextConversion, RoundTripsBetweenCp932AndUtf8) {
    for (const Case& c : kRoundTrips) {
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToCp932(c.utf8, std::strlen(c.utf8)), c.cp932) << c.utf8;
    }
}

TEST(PlatformTextConversion, BadBytesAreReplacedAndTheRestSurvives) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(cp932ToUtf8("a\xFF" "b"), "a" + fffd + "b");
    EXPECT_EQ(cp932ToUtf8("ab\x82"), "ab" + fffd);  // lead byte cut off at the end
    EXPECT_EQ(cp932ToUtf8("\x82\x20z"), fffd + " z");
    EXPECT_EQ(cp932ToUtf8(nullptr), "");
}

TEST(PlatformTextConversion, Utf8ThatCp932CannotHoldBecomesQuestionMarks) {
    const std::string emoji = "x\xF0\x9F\x98\x80y";
    EXPECT_EQ(utf8ToCp932(emoji.data(), emoji.size()), "x?y");
    const std::string broken = "a\xC3(b";
    EXPECT_EQ(utf8ToCp932(broken.data(), broken.size()), "a?(b");
}

TEST(PlatformTextConversion, Utf16EitherByteOrder) {
    const std::string le("\x42\x30\x41\x00\x5E\xFF", 6);  // あ A ～
    const std::string be("\x30\x42\x00\x41\xFF\x5E", 6);
    EXPECT_EQ(utf16ToCp932(le.data(), le.size(), false), "\x82\xA0" "A\x81\x60");
    EXPECT_EQ(utf16ToCp932(be.data(), be.size(), true), "\x82\xA0" "A\x81\x60");
    const std::string loneSurrogate("\x00\xD8\x41\x00", 4);
    EXPECT_EQ(utf16ToCp932(loneSurrogate.data(), loneSurrogate.size(), false), "?A");
    const std::string odd("\x41\x00\x42", 3);
    EXPECT_EQ(utf16ToCp932(odd.data(), odd.size(), false), "A");
}

}  // namespace
