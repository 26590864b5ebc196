// The drag text reader: what it takes and what it refuses.
#include "mapview/drop/DragText.h"

#include <gtest/gtest.h>

using namespace dragtext;

TEST(DragText, RecordsAreReadWithinTheirFields)
{
    struct Case {
        const char* text;
        bool ok;
        int source;
        long long id;
        int index;
        const char* name;
    } cases[] = {
        {"180,12,3,core-r1", true, 180, 12, 3, "core-r1"},
        {"180,-7,3,a,b,c", true, 180, -7, 3, "a,b,c"},           // the name keeps its commas
        {"1025,4294967301,0,x", true, 1025, 4294967301LL, 0, "x"}, // a 64-bit id
        {"5,1,2,", true, 5, 1, 2, ""},
        {"180,1,x,core", false},                                   // not a number
        {"180,1,2", false},                                        // a comma missing
        {"180,1 ,2,core", false},                                  // trailing blank
        {"99999999999,1,2,core", false},                           // beyond 32 bits
        {"", false},
    };
    for (const Case& c : cases) {
        const auto r = ParseRecord(c.text);
        // The assertion ends the test before a missing record could be dereferenced below.
        ASSERT_EQ(r.has_value(), c.ok) << c.text;
        // Refused cases list no expected fields, and there is no record to compare.
        if (!c.ok)
            continue;
        EXPECT_EQ(r->source, c.source) << c.text;
        EXPECT_EQ(r->id, c.id) << c.text;
        EXPECT_EQ(r->index, c.index) << c.text;
        EXPECT_EQ(r->name, c.name) << c.text;
    }
    // 4294967301 is 2^32 + 5, so the component id is expected to be the low 32 bits, 5.
    EXPECT_EQ(ParseRecord("1025,4294967301,0,x")->ComponentId(), 5u);
    EXPECT_TRUE(ParseRecord("6659,1,1,x")->AddsDevice());
    EXPECT_FALSE(ParseRecord("181,1,1,x")->AddsDevice());
}

TEST(DragText, ATextStopsAtItsFirstBadRecordAndLongInputIsRefused)
{
    std::vector<DragRecord> records;
    EXPECT_TRUE(ParseText("180,1,0,a@180,2,0,b", records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "b");

    // The record before the bad one is kept. A size of 1 after the earlier 2 also shows that a
    // call replaces the vector's contents and does not append.
    EXPECT_FALSE(ParseText("180,1,0,a@cut", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "a");

    EXPECT_FALSE(ParseText("180,1,0,a@", records)); // an empty record after the last "@"
    EXPECT_FALSE(ParseRecord("180,1,0," + std::string(kMaxName + 1, 'n')).has_value());
    // A text over the limit leaves no records at all, unlike one that fails part of the way
    // through.
    EXPECT_FALSE(ParseText(std::string(kMaxText + 1, 'x'), records));
    EXPECT_TRUE(records.empty());
    // The explicit length of 11 keeps the NUL and the "b" in the view; without it the text would
    // end at "a" and be a good record.
    EXPECT_FALSE(ParseRecord(std::string_view("180,1,0,a\0b", 11)).has_value());
}
