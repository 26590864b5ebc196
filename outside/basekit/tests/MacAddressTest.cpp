/*
 * Tests how MAC addresses are read from text, written in several forms and compared. One sample
 * address serves as the expected value when parsing and as the source when formatting, so the two
 * directions check each other.
 */
#include "outside/basekit/MacAddress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {
// The last three bytes contain letters, so the difference between upper and lower case shows in
// the texts.
const MacAddress kSample(std::array<std::uint8_t, 6>{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCF});

// The rule a CSV import applies: capitals, separators removed, 12 hex digits.
std::string importRule(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '.' && c != '-' && c != ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

TEST(MacAddress, ParsesTheCommonForms)
{
    // The last text has a one-digit first group: "0" counts as 00.
    for (const char* text : {"0011.22aa.bbcf", "00:11:22:AA:bb:cf", "00-11-22-aa-bb-CF", "001122AABBCF",
                             "0:11:22:aa:bb:cf"}) {
        MacAddress m;
        EXPECT_TRUE(MacAddress::Parse(text, m)) << text;
        EXPECT_EQ(m, kSample) << text;
    }
}

TEST(MacAddress, RefusesBrokenTextsAndKeepsTheTarget)
{
    // Near misses: one digit too few or too many, a wrong number of groups, mixed separators, a
    // letter beyond f, blanks, and an empty group.
    for (const char* text : {"", "00112233445", "0011223344556", "0011.2233.445", "0011.2233.44556",
                             "00:11:22:33:44", "00:11:22:33:44:55:66", "00:11:22:33:44:555", "00:11-22:33:44:55",
                             "00:11:22:33:44:gg", "0011 2233 4455", " 001122334455", "00::11:22:33:44"}) {
        // Filled beforehand, so a parser that wrote bytes before noticing the error would be
        // caught.
        MacAddress m = kSample;
        EXPECT_FALSE(MacAddress::Parse(text, m)) << text;
        EXPECT_EQ(m, kSample) << text;
    }
    // The constructor has no result to report a failure with, so a bad text gives the zero
    // address.
    EXPECT_TRUE(MacAddress(std::string("garbage")).IsZero());
}

TEST(MacAddress, TextFormsAndTheStoredFormRoundTrip)
{
    EXPECT_EQ(kSample.TextForm(MacAddress::DottedForm), "0011.22aa.bbcf");
    EXPECT_EQ(kSample.TextForm(MacAddress::ColonForm), "00:11:22:aa:bb:cf");
    EXPECT_EQ(kSample.TextForm(MacAddress::DashForm), "00-11-22-aa-bb-cf");
    EXPECT_EQ(kSample.TextForm(MacAddress::UpperDashForm), "00-11-22-AA-BB-CF");
    EXPECT_EQ(kSample.TextForm(4), "001122AABBCF");
    // A form number outside the known ones gives the same plain text as form 4.
    EXPECT_EQ(kSample.TextForm(77), "001122AABBCF");
    // The plain form already meets the import rule, so stored and imported addresses can be
    // compared as text.
    EXPECT_EQ(importRule(kSample.TextForm(4)), kSample.TextForm(4));
    for (int form = 0; form <= 4; ++form)
        EXPECT_EQ(MacAddress(kSample.TextForm(form)), kSample) << form;
    EXPECT_EQ(MacAddress().TextForm(4), "000000000000");
    EXPECT_TRUE(MacAddress(MacAddress().TextForm(4)).IsZero());
}

TEST(MacAddress, ZeroTestAndOrder)
{
    EXPECT_TRUE(MacAddress().IsZero());
    EXPECT_FALSE(kSample.IsZero());
    EXPECT_NE(MacAddress(), kSample);
    // The first bytes are equal, so the second decides: 0x00 is less than 0x11.
    EXPECT_LT(MacAddress(), kSample);
    EXPECT_FALSE(kSample < kSample);
}
