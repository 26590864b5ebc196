/*
 * Saves result tables to a summary file, loads the file back and checks its contents with XPath
 * queries. AddRows fills a table of the test's process, Save writes the file and reloads it, and
 * Texts reads from that last load, so it has to follow a Save. The header round trip reads the
 * file through a second process instead.
 */
#include "Workspace.h"

#include "resultdiff/AnalysisSummaryFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class SummaryTest : public WorkspaceTest {
protected:
    // Sets only the first cell, to d0, d1 and so on, starting from 0 at each call; the other cells
    // stay empty.
    void AddRows(int type, int count)
    {
        CAnalysisResult& t = *process.Table(type);
        for (int i = 0; i < count; ++i) {
            auto row = std::make_unique<CResultRow>(t.GetColumnCount());
            row->SetCellText(0, "d" + std::to_string(i));
            t.AddRow(std::move(row));
        }
    }
    std::string Save(int maxRows)
    {
        const std::string file = root + "/out/summary.xml";
        std::filesystem::create_directories(root + "/out");
        EXPECT_TRUE(SaveSummaryFile(file, process, maxRows));
        EXPECT_TRUE(xml.Load(file));
        return file;
    }
    std::vector<std::string> Texts(const std::string& xpath) const
    {
        std::vector<std::string> out;
        for (XmlNode n : xml.SelectNodes(xpath))
            out.push_back(CXXmlHelper::GetNodeValue(n));
        return out;
    }

    CAnalysisProcess process;
    CXXmlHelper xml;
};

} // namespace

TEST_F(SummaryTest, RowLimitAndSumInfo)
{
    struct Case {
        int rows;
        int limit;
        const char* sumInfo;
        int rowElements;
    };
    // A limit of 0 writes no rows rather than all of them. The sum text gives rows written over
    // rows held, so 3 rows under a limit of 100 read 3/3.
    for (const Case& c : {Case{250, 100, "Ping Change: 100/250", 100}, Case{250, 0, "Ping Change: 0/250", 0},
                          Case{3, 100, "Ping Change: 3/3", 3}}) {
        // The process lasts over the cases: without clearing, the second would count 500 rows.
        process.Table(8)->ClearRows();
        AddRows(8, c.rows);
        Save(c.limit);
        XmlNode ping = xml.SelectNode("//group[title='Reachability Change']/table[detail='8']");
        ASSERT_TRUE(ping) << c.rows;
        EXPECT_EQ(CXXmlHelper::GetNodeValue(ping.child("sumInfo")), c.sumInfo);
        EXPECT_EQ(static_cast<int>(ping.select_nodes("row").size()), c.rowElements);
    }
    // The reader still holds the last case with its 3 rows. XPath counts from 1, so row[3] is the
    // one filled with d2.
    EXPECT_THAT(Texts("//table[detail='8']/row[3]/item"), ElementsAre("d2", "", "", ""));
    EXPECT_THAT(Texts("//table[detail='8']/column/item"), ElementsAre("Name", "Current", "BaseLine", "Change"));
}

TEST_F(SummaryTest, GroupsHoldEveryTableOfTheProcess)
{
    // Tables are written whether or not their type ran: the process holds all of them.
    AddRows(7, 2);
    AddRows(13, 1);
    Save(10);
    EXPECT_THAT(Texts("/summary/group/title"),
                ElementsAre("Routing Change", "Config Change", "Connectivity Change", "Reachability Change"));
    // Types 7 and 13 have rows here but appear in none of the four groups: having rows does not
    // bring a table into the file.
    EXPECT_THAT(Texts("/summary/group/table/detail"), ElementsAre("1", "2", "11", "0", "4", "5", "6", "8", "9", "10"));
    EXPECT_THAT(Texts("/summary/group[1]/table/sumInfo"),
                ElementsAre("Route Table Change by Device: 0/0", "Route Table Change by Subnet: 0/0",
                            "Route Table Change by Auto Group: 0/0"));
    EXPECT_THAT(Texts("/summary/group[4]/table[3]/sumInfo"), ElementsAre("Interface of device Change: 0/0"));
}

TEST_F(SummaryTest, HeaderAndStylesheet)
{
    const std::string file = Save(5);
    // No task was set, so this is the name the process starts with.
    EXPECT_THAT(Texts("/summary/taskName"), ElementsAre("temp task"));
    const std::string text = Read(file);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("<?xml-stylesheet type=\"text/xsl\" href=\"summary.xsl\"?>"), std::string::npos);
    const std::string created = Texts("/summary/createTime").at(0);
    // The time varies, so only its shape is checked: eight characters, a space and eight more make
    // 17.
    EXPECT_EQ(created.size(), 17u);
    EXPECT_EQ(created[2], '-');
    EXPECT_EQ(created[8], ' ');
}

TEST_F(SummaryTest, CopiesResourcesBesideTheSummary)
{
    const std::string resources = QXFileSystem::GetSystemResourceFolder() + "analysis/";
    Write(resources + "summary.xsl", "<xsl/>");
    Write(resources + "summary.css", "body{}");
    std::filesystem::create_directories(resources + "sub");
    // The old copy shows that saving overwrites a file already there; the folder made above shows
    // that subfolders are not copied.
    Write(root + "/out/summary.xsl", "old");
    Save(1);
    EXPECT_EQ(Read(root + "/out/summary.xsl"), "<xsl/>");
    EXPECT_EQ(Read(root + "/out/summary.css"), "body{}");
    EXPECT_FALSE(std::filesystem::exists(root + "/out/sub"));
}

TEST_F(SummaryTest, HeaderRoundTrip)
{
    CTaskElement element;
    element.taskName = "Nightly";
    element.baseVirtual = true;
    element.devices = {{"R1", 4}, {"SW2", 7}};
    volatile bool stop = false;
    process.Initialize(&element, "before", "after", &stop);
    const std::string file = Save(5);

    // A fresh process, so the values checked below can only come from the file.
    CAnalysisProcess other;
    other.LoadSummary(file.c_str());
    EXPECT_EQ(other.GetTaskName(), "Nightly");
    EXPECT_STREQ(other.GetBaseName(), "before");
    EXPECT_STREQ(other.GetCurrentName(), "after");
    EXPECT_TRUE(other.IsBaseVirtual());
    EXPECT_FALSE(other.IsCurrentVirtual());
    EXPECT_EQ(other.GetDevices(), element.devices);

    // A file that cannot be loaded leaves the earlier values in place.
    other.LoadSummary((root + "/missing.xml").c_str());
    EXPECT_EQ(other.GetTaskName(), "Nightly");
}
