// Records written for people and other programs read back field for field.
#include "outside/basekit/CsvRecords.h"

#include <gtest/gtest.h>

TEST(CsvRecords, FieldsWithSeparatorsQuotesAndLineBreaksReadBackUnchanged)
{
    const std::vector<CsvRecords::Record> records{
        {"plain", "a,b", "say \"hi\"", "two\r\nlines", ""},
        {"", "", "", "", "last"},
    };
    // The records are parsed as one text, so the break inside "two\r\nlines" must not end a
    // record.
    std::string text;
    for (const auto& r : records)
        text += CsvRecords::Line(r);
    // Only fields with a comma, quote or line break are quoted. The empty last field shows as the
    // comma before the line end.
    EXPECT_EQ(CsvRecords::Line(records[0]), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\r\n");
    std::vector<CsvRecords::Record> back;
    std::string error;
    ASSERT_TRUE(CsvRecords::Parse(text, back, error)) << error;
    EXPECT_EQ(back, records);
}

TEST(CsvRecords, ReadsLfAndSkipsEmptyLinesButRefusesBrokenQuotes)
{
    // The old row must be replaced by a successful parse, not added to.
    std::vector<CsvRecords::Record> rows{{"kept"}};
    std::string error;
    ASSERT_TRUE(CsvRecords::Parse("a,b\n\n\"c\"\"\",d", rows, error));
    EXPECT_EQ(rows, (std::vector<CsvRecords::Record>{{"a", "b"}, {"c\"", "d"}}));
    // The first text never closes its quote, the second has a character after the closing one.
    for (const char* bad : {"a,\"b\nc", "\"a\"x,b"}) {
        EXPECT_FALSE(CsvRecords::Parse(bad, rows, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(rows.size(), 2u);   // unchanged by the refusals
}
