// Analysis summaries written by a real analysis run, shown through the shipped stylesheet; and
// reports that cannot be shown as meant.
#include "ReportDeskFixture.h"

#include "reportdesk/ReportRenderer.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/IAnalysisProcess.h"

#include <QImage>
#include <QPixmap>
#include <QtTest/QTest>

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Gives the tests below a private workspace holding the shipped stylesheet, and a way to produce a
// real summary on demand. workspace hangs below root, so it is set only after the base SetUp has
// run.
class SummaryReportTest : public ReportDeskTest {
protected:
    void SetUp() override
    {
        ReportDeskTest::SetUp();
        workspace = root + "/ws/";
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        // copy_file does not create folders, so the target folder has to exist first. This is also
        // the folder SaveSummaryFile copies its resources from, which is how the stylesheet
        // reaches the report folder.
        std::filesystem::create_directories(QXFileSystem::GetSystemResourceFolder() + "analysis");
        std::filesystem::copy_file(FERRANOX_SOURCE_DIR "/share/ferranox/resource/analysis/summary.xsl",
                                   QXFileSystem::GetSystemResourceFolder() + "analysis/summary.xsl");
    }
    // Ping results of two data sets compared by the analysis process; its summary in the report folder.
    std::string RunAnalysis()
    {
        // R1 answers alike in both data sets while R2 goes from a reply to a timeout, so the run
        // has one unchanged and one changed device to report.
        Write(workspace + "Live/base/Ping/R1.txt", "reply 1ms");
        Write(workspace + "Live/cur/Ping/R1.txt", "reply 1ms");
        Write(workspace + "Live/base/Ping/R2.txt", "reply 1ms");
        Write(workspace + "Live/cur/Ping/R2.txt", "timeout");
        CTaskElement element;
        element.taskName = "Nightly check";
        element.devices = {{"R1", 1}, {"R2", 1}};
        // The process is handed the addresses of element and stop, so both are declared before it
        // and outlive it.
        volatile bool stop = false;
        IAnalysisProcess* process = CreateAnalysisProcess();
        process->Initialize(&element, "base", "cur", &stop);
        const std::string folder = root + "/reports/run/";
        std::filesystem::create_directories(folder);
        // Type 8 is the one the summary titles "Ping Change". The limit of 100 rows in SaveSummary
        // is far above the two devices, so the summary shows 2 of 2.
        process->Analyze(8, (folder + "ping.xml").c_str());
        process->SaveSummary((folder + "summary.xml").c_str(), 100);
        DeleteAnalysisProcess(process);
        return folder + "summary.xml";
    }
    std::string workspace;
};

} // namespace

TEST_F(SummaryReportTest, ASummaryOpensAsAReadablePage)
{
    const std::string summary = RunAnalysis();
    ASSERT_TRUE(Exists(root + "/reports/run/summary.xsl")); // copied beside it by the run
    desk->GenerateReport(2);
    scenario.Finish(0, summary);
    CReportView* view = Tabs()->GetReportView(0);
    // ASSERT rather than EXPECT, because the lines below dereference the view.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetMessage().isEmpty()) << view->GetMessage().toStdString();

    const std::string text = view->GetBrowser()->toPlainText().toStdString();
    EXPECT_THAT(text, HasSubstr("Analysis Summary: Nightly check"));
    EXPECT_THAT(text, HasSubstr("Reachability Change"));
    EXPECT_THAT(text, HasSubstr("Ping Change: 2/2"));
    EXPECT_THAT(text, HasSubstr("timeout"));       // R2's current ping, a cell of the table
    EXPECT_THAT(text, Not(HasSubstr("<sumInfo>"))); // transformed, not raw XML
    const QString html = view->GetBrowser()->toHtml();
    EXPECT_TRUE(html.contains("<table")) << html.left(300).toStdString();

    // A fixed size keeps the number of sampled pixels, and so the threshold below, meaningful.
    desk->GetChildFrame()->resize(800, 600);
    const QPixmap shot = desk->GetChildFrame()->grab();
    const QString png = QString::fromStdString(std::string(FERRANOX_BUILD_DIR) + "/reportdesk_summary.png");
    ASSERT_TRUE(shot.save(png));
    const QImage image = shot.toImage();
    // Every second pixel in both directions is sampled: an 800 by 600 image gives 400 * 300 =
    // 120000 samples. Gray runs from 0 to 255, and each sample below 100 adds one. An empty light
    // page would stay near zero.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200); // text was drawn
}

TEST_F(SummaryReportTest, ASummaryWithoutItsStylesheetBesideItUsesTheSystemOne)
{
    const std::string summary = RunAnalysis();
    std::filesystem::remove(root + "/reports/run/summary.xsl");
    const RenderedReport page = ReportRenderer::Render(summary);
    // The empty message is the telling check: the text "Ping Change: 2/2" stands in the raw XML
    // too, so finding it alone would not prove that the stylesheet was applied.
    EXPECT_TRUE(page.message.empty()) << page.message;
    EXPECT_THAT(page.text, HasSubstr("Ping Change: 2/2"));
}

// Each failure must do two things at once: name its reason in the message and still show the
// report's own content, so the reader is not left with an empty page.
TEST_F(SummaryReportTest, ReportsThatCannotBeShownAsMeantSayWhy)
{
    struct Case {
        const char* name;
        const char* stylesheet; // written beside the report as s.xsl; null: none
        const char* report;
        const char* message;
        const char* shown;
    };
    // Its href names s.xsl in the report's own folder, so one report serves the broken, failing,
    // file-writing and missing stylesheet cases.
    const char* good = "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?><r><v>42</v></r>";
    // Where markup is expected in the page it is escaped: <v>42</v> has to appear as
    // &lt;v&gt;42&lt;/v&gt;, or the browser would take it for tags.
    const std::vector<Case> cases{
        {"broken stylesheet", "<xsl:stylesheet", good, "stylesheet", "&lt;v&gt;42&lt;/v&gt;"},
        {"failing transform",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no</xsl:message></xsl:template></xsl:stylesheet>",
         good, "transform failed", "&lt;v&gt;42&lt;/v&gt;"},
        {"stylesheet that writes files",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
         "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
         "<xsl:template match=\"/\"><exsl:document href=\"written.txt\">x</exsl:document></xsl:template>"
         "</xsl:stylesheet>",
         good, "transform failed", "42"},
        {"stylesheet outside the folder", nullptr,
         "<?xml-stylesheet type=\"text/xsl\" href=\"../s.xsl\"?><r/>", "outside the report's folder", "&lt;r/&gt;"},
        {"missing stylesheet", nullptr, good, "cannot be found", "42"},
        {"not well-formed", nullptr, "<r><v>", "no well-formed XML", "&lt;r&gt;"},
    };
    for (const Case& c : cases) {
        // A folder per case keeps one case's s.xsl from being found by the next, which the missing
        // stylesheet case depends on.
        const std::string folder = root + "/cases/" + c.name + "/";
        if (c.stylesheet)
            Write(folder + "s.xsl", c.stylesheet);
        const RenderedReport page = ReportRenderer::Render(Write(folder + "report.xml", c.report));
        EXPECT_THAT(page.message, HasSubstr(c.message)) << c.name;
        EXPECT_THAT(page.text, HasSubstr(c.shown)) << c.name;
        // Checked for each case, though just one stylesheet tries to write this file.
        EXPECT_FALSE(Exists(folder + "written.txt")) << c.name;
    }
    const RenderedReport missing = ReportRenderer::Render(root + "/no such report.html");
    EXPECT_THAT(missing.message, HasSubstr("cannot be read"));
    // A text file is not turned into HTML, so its "<" comes back unescaped.
    const RenderedReport plain = ReportRenderer::Render(Write(root + "/notes.txt", "a < b"));
    EXPECT_FALSE(plain.html);
    EXPECT_EQ(plain.text, "a < b");
}
