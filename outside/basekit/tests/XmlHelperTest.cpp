/*
 * Exercises the XML helper from building a document by paths or nodes, through XPath selection and
 * failed loads, to a save and reload. Nodes are handles obtained from one helper and passed back
 * to that same helper. The tests also pin down how a missing value differs from an empty one,
 * which callers need when they supply defaults.
 */
#include "outside/basekit/CXXmlHelper.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlHelperTest, RequestByPathsWithPrefix)
{
    CXXmlHelper x;
    // The document is still empty here, so setting the attribute also has to create the "request"
    // element.
    ASSERT_TRUE(x.SetNodeAttr("request", "type", "system_get-all-online-users"));
    ASSERT_TRUE(x.SetNodeValue("request sessionId", "s<1>&"));
    // The argument is put in front of the serialised document. Markup characters in the value come
    // out escaped, and GetNodeValue below gives them back unescaped.
    EXPECT_EQ(x.str("<?xml version=\"1.0\"?>\r\n"),
              "<?xml version=\"1.0\"?>\r\n"
              "<request type=\"system_get-all-online-users\"><sessionId>s&lt;1&gt;&amp;</sessionId></request>");
    // a path must start at the document element
    EXPECT_FALSE(x.SetNodeValue("other sessionId", "x"));
    EXPECT_EQ(x.GetNodeValue(x.GetNode("request sessionId")), "s<1>&");
    EXPECT_FALSE(x.GetNode("request missing"));
}

TEST(XmlHelperTest, SelectsUsersAnywhere)
{
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<answer><user ip='10.0.0.1'>ann</user><group><user>bob</user></group></answer>"));
    // The double slash matches at any depth, so the nested user is found too, after the outer one
    // in document order.
    const auto users = x.SelectNodes("//user");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(x.GetNodeValue(users[0]), "ann");
    EXPECT_EQ(x.GetNodeAttr(users[0], "ip"), "10.0.0.1");
    // With this overload a missing attribute reads as an empty string.
    EXPECT_EQ(x.GetNodeAttr(users[1], "ip"), "");
    EXPECT_TRUE(x.SelectNodes("//[").empty());   // a bad expression finds nothing
    EXPECT_FALSE(x.GetLastError().empty());
}

TEST(XmlHelperTest, MalformedTextIsFalseAndLeavesAnEmptyDocument)
{
    CXXmlHelper x;
    // A good document is loaded first, so the first failing load has something to discard.
    ASSERT_TRUE(x.LoadXml("<a><b/></a>"));
    // In order: crossed tags, no text, no element, an unclosed element, two document elements and
    // a repeated attribute.
    for (const char* bad : {"<a><b></a>", "", "just text", "<a>", "<a></a><b></b>", "<a x='1' x='2'/>"}) {
        EXPECT_FALSE(x.LoadXml(bad)) << bad;
        EXPECT_TRUE(x.IsEmpty()) << bad;
        EXPECT_FALSE(x.GetLastError().empty()) << bad;
    }
    ScratchFolder dir;
    EXPECT_FALSE(x.Load(dir.file("missing.xml")));
    EXPECT_FALSE(x.Load(dir.write("cut.xml", "<DesignTask Name='t'><devices><device Type='1'")));
}

TEST(XmlHelperTest, TaskFileRoundTrip)
{
    ScratchFolder dir;
    const std::string path = dir.file("t.analysistask");
    {
        CXXmlHelper x;
        x.CreateProcessInstruction("xml", "version='1.0'");
        XmlNode root = x.CreateNode("AnalysisTask");
        ASSERT_TRUE(root);
        EXPECT_FALSE(x.CreateNode("Second"));   // one document element
        x.SetAttrValue(root, "Type", "Impact");
        x.SetAttrValue(root, "Count", 3);
        XmlNode devices = x.CreateNode("devices", root);
        for (const char* n : {"r1", "r2"}) x.SetAttrValue(x.CreateNode("device", devices), "Name", n);
        x.SetNodeValue(root, "Description", "");
        x.SetNodeValue(root, "Jotmap", "a & b");
        x.SetNodeValue(root, "Before", "  ");
        ASSERT_TRUE(x.Save(path));
    }
    // The declaration was given with single quotes and is written with double ones. Position 0
    // means nothing precedes it.
    EXPECT_EQ(ScratchFolder::read(path).rfind("<?xml version=\"1.0\"?>", 0), 0u);

    CXXmlHelper x;
    ASSERT_TRUE(x.Load(path));
    XmlNode root = x.GetNode("AnalysisTask");
    EXPECT_EQ(x.GetNodeAttr(root, "Type"), "Impact");
    int count = 0;
    EXPECT_TRUE(x.GetNodeAttr(root, "Count", count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(x.GetNodeAttr(root, "Type", count));   // not a number

    std::vector<std::string> names;
    // Both calls filter by element name, and an empty node ends the walk after the last device.
    for (XmlNode d = x.GetChildNode(x.GetChildNode(root, "devices"), "device"); d; d = x.GetNextNode(d, "device"))
        names.push_back(x.GetNodeAttr(d, "Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"r1", "r2"}));

    std::string text = "unchanged";
    EXPECT_TRUE(x.GetNodeValue(root, "Description", text));
    EXPECT_EQ(text, "");
    text = "unchanged";
    // A missing child answers false and leaves the caller's text alone, unlike the empty
    // "Description" above, which answers true and clears it.
    EXPECT_FALSE(x.GetNodeValue(root, "Fallback", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(x.GetNodeValue(root, "Jotmap", text));
    EXPECT_EQ(text, "a & b");
    EXPECT_TRUE(x.GetNodeValue(root, "Before", text));
    EXPECT_EQ(text, "  ");   // blanks are a value too
}

TEST(XmlHelperTest, StylesheetInstructionStandsBeforeTheRoot)
{
    CXXmlHelper x;
    x.CreateProcessInstruction("xml", "version=\"1.0\"");
    x.CreateNode("summary");
    // Added after the root exists, yet it has to land between the declaration and the root.
    x.CreateProcessInstruction("xml-stylesheet", "type=\"text/xsl\" href=\"summary.xsl\"");
    EXPECT_EQ(x.str(), "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"summary.xsl\"?><summary/>");
}

} // namespace
