/*
 * Drives the XML class through its cursor, first reading a nested result document and then
 * building one. FindElem moves forward among siblings, IntoElem goes down to just before the first
 * child, and OutOfElem returns to the parent. Searches never wrap round, so the order of the calls
 * has to follow the order of the elements. A child position is kept beside the main one and serves
 * the calls with Child in their names.
 */
#include "outside/basekit/CMarkup.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// Only the first row holds a nested resultSet, so the walk meets a row with detail and one
// without.
const char* kResult = "<AnalysisResult><resultBase><index>7</index><type>0</type>"
                      "<resultSet><taskName>t</taskName><column><item>A</item><item>B</item></column>"
                      "<row><type>0</type><item>x</item><resultSet><taskName>inner</taskName></resultSet></row>"
                      "<row><type>1</type><item>y</item></row>"
                      "</resultSet></resultBase></AnalysisResult>";

TEST(MarkupTest, WalksAResultFile)
{
    CMarkup m;
    ASSERT_TRUE(m.SetDoc(kResult));
    ASSERT_TRUE(m.FindElem("AnalysisResult"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("resultBase"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("index"));
    EXPECT_EQ(m.GetData(), "7");
    // The search goes on from index and passes over type, which lies between the two.
    ASSERT_TRUE(m.FindElem("resultSet"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("taskName"));
    EXPECT_EQ(m.GetData(), "t");

    // a failed search leaves the cursor where it was
    EXPECT_FALSE(m.FindElem("creator"));
    EXPECT_EQ(m.GetTagName(), "taskName");
    ASSERT_TRUE(m.FindElem("column"));
    EXPECT_EQ(m.GetData(), "");   // has child elements
    ASSERT_TRUE(m.IntoElem());
    std::vector<std::string> cols;
    while (m.FindElem("item")) cols.push_back(m.GetData());
    EXPECT_EQ(cols, (std::vector<std::string>{"A", "B"}));
    // Back on column, the search for rows continues behind it.
    ASSERT_TRUE(m.OutOfElem());
    EXPECT_EQ(m.GetTagName(), "column");

    std::vector<std::string> rows;
    while (m.FindElem("row")) {
        ASSERT_TRUE(m.IntoElem());
        m.FindElem("type");
        const std::string type = m.GetData();
        if (m.FindElem("item")) rows.push_back(type + ":" + m.GetData());
        if (m.FindElem("resultSet")) {
            ASSERT_TRUE(m.IntoElem());
            // Saved before any child is current, so a search after the restore starts at the first
            // child of the inner resultSet.
            m.SavePos("detail");
            m.OutOfElem();
        }
        // Each IntoElem needs its OutOfElem: the next search for a row works only at the level of
        // the rows.
        ASSERT_TRUE(m.OutOfElem());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"0:x", "1:y"}));

    // back inside the first row's detail, later
    ASSERT_TRUE(m.RestorePos("detail"));
    ASSERT_TRUE(m.FindElem("taskName"));
    EXPECT_EQ(m.GetData(), "inner");
    // An unknown name leaves the cursor alone, as the unchanged data below shows.
    EXPECT_FALSE(m.RestorePos("unknown"));
    EXPECT_EQ(m.GetData(), "inner");
}

TEST(MarkupTest, OutOfTheTopIsFalse)
{
    CMarkup m;
    ASSERT_TRUE(m.SetDoc("<root a='1'><ad url='http://x'>text</ad></root>"));
    EXPECT_FALSE(m.OutOfElem());
    EXPECT_FALSE(m.IntoElem());   // no current element yet
    // Without a name, FindElem takes the next element whatever it is called.
    ASSERT_TRUE(m.FindElem());
    EXPECT_EQ(m.GetAttrib("a"), "1");
    ASSERT_TRUE(m.FindChildElem("ad"));
    EXPECT_EQ(m.GetChildData(), "text");
    EXPECT_EQ(m.GetChildAttrib("url"), "http://x");
    ASSERT_TRUE(m.IntoElem());    // the child becomes current
    EXPECT_EQ(m.GetTagName(), "ad");
    // The search starts behind the current ad, and there is no second one.
    EXPECT_FALSE(m.FindElem("ad"));
}

TEST(MarkupTest, MalformedDocumentsAreRefused)
{
    CMarkup m;
    // Crossed tags, an unclosed tag, plain text, two document elements, an empty text and a
    // repeated attribute.
    for (const char* bad : {"<a><b></a>", "<a>", "no xml", "<a/><b/>", "", "<a b='1' b='2'/>"}) {
        EXPECT_FALSE(m.SetDoc(bad)) << bad;
        EXPECT_FALSE(m.IsWellFormed());
        EXPECT_FALSE(m.FindElem());
        EXPECT_FALSE(m.GetLastError().empty());
    }
    ScratchFolder dir;
    EXPECT_FALSE(m.Load(dir.file("missing.xml")));
    // The first 60 characters end in "<r", the start of the resultSet tag, with two elements still
    // open.
    EXPECT_FALSE(m.Load(dir.write("cut.xml", std::string(kResult).substr(0, 60))));
}

TEST(MarkupTest, BuildsADocument)
{
    CMarkup m;
    EXPECT_FALSE(m.SetDoc(""));          // nothing read, still an empty document to build in
    ASSERT_TRUE(m.AddElem("root"));
    EXPECT_FALSE(m.AddElem("second"));   // one document element
    m.AddAttrib("v", "1 & 2");
    ASSERT_TRUE(m.IntoElem());
    m.AddElem("a", "x");
    m.AddElem("c", "z");
    // The cursor stands on c, behind a. Without the reset the forward search would not find a.
    m.ResetMainPos();
    ASSERT_TRUE(m.FindElem("a"));
    m.AddElem("b", "y");                 // after the current element
    m.OutOfElem();
    m.AddChildElem("d");                 // after the child we came out of
    // b went in behind a, and d behind b, so c, added second, comes last. The ampersand is escaped
    // on output.
    EXPECT_EQ(m.GetDoc(), "<root v=\"1 &amp; 2\"><a>x</a><b>y</b><d/><c>z</c></root>");

    CMarkup again;
    ASSERT_TRUE(again.SetDoc("<root v='1 &amp; 2'>\n  <a> </a>\n</root>"));
    ASSERT_TRUE(again.FindElem("root"));
    EXPECT_EQ(again.GetAttrib("v"), "1 & 2");
    ASSERT_TRUE(again.FindChildElem("a"));
    // Text consisting of a single blank is kept as data, not dropped as layout.
    EXPECT_EQ(again.GetChildData(), " ");
}

} // namespace
