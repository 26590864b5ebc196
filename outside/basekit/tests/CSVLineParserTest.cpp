/*
 * Checks that a line splits into its fields and that joined fields read back the same, where a
 * comma inside a field is protected either by quotes or by the marker $#%$.
 */
#include "outside/basekit/CSVLineParser.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

TEST(CSVLineParserTest, SplitsKeepingEveryField)
{
    // The four commas of "a,,c,," give five fields, and an empty line gives one empty field. Line
    // endings are dropped, blanks around a field are kept.
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c,,", {"a", "", "c", "", ""}},
        {"", {""}},
        {"srv$#%$1,eth0\r\n", {"srv,1", "eth0"}},
        {"a\n", {"a"}},
        {"\"x, y\",\"say \"\"hi\"\"\",z", {"x, y", "say \"hi\"", "z"}},
        {"\"\",b", {"", "b"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases) {
        Fields out;
        EXPECT_TRUE(CSVLineParser::Split(c.line, out)) << c.line;
        EXPECT_EQ(out, c.fields) << c.line;
    }
}

TEST(CSVLineParserTest, UnclosedQuoteIsABadLine)
{
    // Filled beforehand to show that a failed split empties the output.
    Fields out = {"old"};
    EXPECT_FALSE(CSVLineParser::Split("a,\"b,c", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(CSVLineParser::Split("a,\"b,c").empty());
}

TEST(CSVLineParserTest, JoinEscapesAndReadsBack)
{
    const Fields fields = {"Server 1", "eth0, primary", "", "\"quoted\" name", "10.0.0.1/255.0.0.0", "", "", ""};
    const std::string line = CSVLineParser::Join(fields);
    // Join uses the marker for a comma and quotes only for the field that contains quotes.
    EXPECT_EQ(line, "Server 1,eth0$#%$ primary,,\"\"\"quoted\"\" name\",10.0.0.1/255.0.0.0,,,");
    EXPECT_EQ(CSVLineParser::Split(line), fields);
    EXPECT_EQ(CSVLineParser::Join({}), "");
}

} // namespace
