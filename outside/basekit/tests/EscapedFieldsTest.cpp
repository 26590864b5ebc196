/*
 * Checks that fields joined into one line come back unchanged, with percent codes in place of the
 * characters that would break the line apart.
 */
#include "outside/basekit/EscapedFields.h"

#include <gtest/gtest.h>

TEST(EscapedFieldsTest, FieldsSurviveJoinAndSplit)
{
    const std::vector<std::vector<std::string>> cases = {
        {"a", "b", "c"},
        {"", "", ""},
        {"x,y", "50%", "line\r\nnext"},
        {"%2C stays text", "%", "%%2"},
    };
    for (const auto& fields : cases) {
        const std::string line = EscapedFields::join(fields);
        // Line breaks inside a field must be coded, so that the result can be stored as a single
        // line.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(EscapedFields::split(line), fields) << line;
    }
}

TEST(EscapedFieldsTest, SplitAndUnescape)
{
    // The percent sign is coded too; otherwise a field with the text %2C would come back as a
    // comma.
    EXPECT_EQ(EscapedFields::join({"a,b", "c%"}), "a%2Cb,c%25");
    EXPECT_EQ(EscapedFields::split(""), std::vector<std::string>{""});
    EXPECT_EQ(EscapedFields::split("a,"), (std::vector<std::string>{"a", ""}));
    // Unknown or cut-off codes are read as they stand.
    EXPECT_EQ(EscapedFields::unescape("%41%2c%2"), "%41%2c%2");
    EXPECT_EQ(EscapedFields::unescape("%0D%0A%25"), "\r\n%");
}
