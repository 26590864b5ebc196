// mapstudio: the network engineer's map program.
#include "app/CGuiApp.h"

#include "app/CMainFrame.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
    // Log lines reach a redirected standard output as they are written.
    std::cout << std::unitbuf;
    std::cerr << std::unitbuf;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ferranox"));
    QApplication::setApplicationName(QStringLiteral("mapstudio"));
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");

    CGuiApp guiApp;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const bool started = guiApp.InitInstance(arguments);
    // FERRANOX_SCREENSHOT=<png>: once started, the main window is written to the
    // file and closed (used by the start-up check of the build).
    const QString shot = qEnvironmentVariable("FERRANOX_SCREENSHOT");
    if (started && guiApp.GetMainFrame() && !shot.isEmpty()) {
        CMainFrame* frame = guiApp.GetMainFrame();
        QTimer::singleShot(1500, frame, [frame, shot] {
            frame->grab().save(shot, "PNG");
            frame->close();
        });
    }
    // Without a main window there is no loop to run.
    const int loop = started && guiApp.GetMainFrame() ? QApplication::exec() : 0;
    guiApp.ExitInstance();
    if (!guiApp.GetStartError().empty())
        return 1;
    return started ? loop : (guiApp.IsHandedOver() ? 0 : 1);
}
