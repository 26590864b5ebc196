// Print and Print Setup in the running program: the table frame prints its
// grid to where the printer setting says, and the setting is the one that
// Print Setup chose and the map's print preview uses.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/frames/CExplorerFrame.h"
#include "app/tests/GuiLogCapture.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "platform/ui/PrinterSetup.h"
#include "platform/ui/tests/PrintDialogScript.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <filesystem>

namespace {

// The program with the table store's definitions and the grid's settings in its system folder.
struct TablePrinting : RunningProgram {
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(temp.file("home/system/resource"));
        fs::create_directories(temp.file("home/system/conf"));
        fs::copy_file(FERRANOX_SOURCE_DIR "/netlattice/resource/netlattice.def",
                      temp.file("home/system/resource/netlattice.def"));
        fs::copy_file(FERRANOX_SOURCE_DIR "/share/ferranox/conf/fix_Rtdb.ini", temp.file("home/system/conf/fix_Rtdb.ini"));
        RunningProgram::SetUp();
    }
    bool Enabled(UINT id)
    {
        platform::CmdUI ui(id);
        ui.DoUpdate(*frame->GetCommandStart(), true);
        return ui.Enabled().value_or(true);
    }
};

QString OutputPdf(const char* name)
{
    QDir().mkpath(FERRANOX_BUILD_DIR "/app/print-output");
    const QString path = QStringLiteral(FERRANOX_BUILD_DIR "/app/print-output/") + name;
    QFile::remove(path);
    return path;
}

} // namespace

TEST_F(TablePrinting, TheTableFramePrintsItsGridWhereThePrintSetupChose)
{
    ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(MakeSampleWorkspace(temp, "campus"), false));
    EXPECT_FALSE(Enabled(ID_FILE_PRINT)); // no table frame: greyed by the main frame
    auto* routers = dynamic_cast<CExplorerFrame*>(frame->OpenExplorerFrame(201, 0, nullptr));
    ASSERT_NE(routers, nullptr);
    ASSERT_EQ(frame->MDIGetActive(), routers);
    const QString title = routers->windowTitle();
    ASSERT_FALSE(title.isEmpty());

    // Print Setup chooses the PDF file; the next print's dialog starts from it.
    const QString pdf = OutputPdf("routers.pdf");
    uitest::PrintDialogSeen seen;
    uitest::AcceptNextPrintDialog(script, pdf, &seen);
    ChooseMenu(*frame, ID_FILE_PRINT_SETUP);
    EXPECT_EQ(seen.title, "Print Setup");
    EXPECT_FALSE(QFile::exists(pdf)); // set up, not printed

    GuiLogCapture log;
    uitest::AcceptNextPrintDialog(script, QString(), &seen);
    ChooseMenu(*frame, ID_FILE_PRINT);
    EXPECT_EQ(seen.title, "Print");
    EXPECT_EQ(seen.file, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains(uitest::PdfTitleBytes(title)));
    EXPECT_TRUE(log.Has("Printed the table \"" + title.toStdString() + "\" to " + pdf.toStdString()));

    // With no printer and no file the user is told, and the log says so.
    uitest::AcceptNextPrintDialog(script, QStringLiteral(""));
    const std::size_t boxes = script.Boxes().size();
    ChooseMenu(*frame, ID_FILE_PRINT);
    ASSERT_EQ(script.Boxes().size(), boxes + 1);
    EXPECT_TRUE(script.Boxes().back().text.startsWith("There is no printer to print to."));
    EXPECT_FALSE(log.Starting("The table \"" + title.toStdString() + "\" was not printed").empty());

    // Over a map Print is greyed again, and the map's preview prints with the same setting.
    ASSERT_NE(GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0), nullptr);
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
    QPrinter* previewed = nullptr;
    script.PushDialogAction([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog))
            previewed = preview->printer();
        return 2; // IDCANCEL
    });
    ChooseMenu(*frame, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewed, &app->GetPrinterSetup().Printer());
    EXPECT_TRUE(script.AllAnswersUsed());
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    EXPECT_TRUE(GuiBaselineCenter::Instance()->CloseWorkspace(false));
}

TEST_F(TablePrinting, ATableFrameWithoutItsGridHasNothingToPrint)
{
    // No store: the frame has no grid, and Print stays greyed over it.
    auto* frameWithoutGrid = new CExplorerFrame(*frame); // the MDI area owns it from CreateFrame on
    frameWithoutGrid->CreateFrame("LAT+ frame", nullptr);
    frameWithoutGrid->ActivateFrame();
    ASSERT_EQ(frame->MDIGetActive(), frameWithoutGrid);
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
    EXPECT_FALSE(frameWithoutGrid->OnFilePrint());
    EXPECT_TRUE(script.Dialogs().empty());
    frameWithoutGrid->close();
}
