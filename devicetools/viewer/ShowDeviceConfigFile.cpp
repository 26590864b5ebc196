/*
 * Opens a device's configuration in a viewer, either modal or modeless, and can jump to a row and
 * select a text in it. An empty path is replaced by the device's workspace file. The file must
 * exist and, if large, be confirmed before a viewer is made. A modeless request reuses the viewer
 * already registered for that path.
 */
#include "devicetools/commands/CContextHelper.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/viewer/CShowDeviceConfigFileDlg.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

CShowDeviceConfigFileDlg* ShowDeviceConfigFile(const char* deviceName, bool modal, const std::string& path,
                                               bool editable, int, int owner, int row, const char* findText)
{
    const QString name = deviceName ? QString::fromUtf8(deviceName) : QString();
    if (name.isEmpty())
        return nullptr;
    QString file = QString::fromStdString(path);
    if (file.isEmpty()) {
        if (!WorkspaceConfigOps::GetNetwork() || !WorkspaceConfigOps::GetFileSystem())
            return nullptr;
        file = QString::fromStdString(WorkspaceConfigOps::GetWorkspaceConfigPath(name.toStdString()));
    }
    QWidget* parent = CContextHelper::MainWindow();
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile()) {
        platform::MessageBox(parent, QStringLiteral("The configuration file does not exist."));
        return nullptr;
    }
    // The shift gives whole MiB: 3,145,728 bytes make 3 and bring up the question, one byte less
    // makes 2 and does not.
    if ((info.size() >> 20) > 2 &&
        platform::MessageBox(parent, QStringLiteral("The file size is larger than three MB, continue?"),
                             QStringLiteral("Ferranox Deskhall"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
        return nullptr;
    // The modal viewer lives on the stack and is gone on return, so the result is null even after
    // it was shown.
    if (modal) {
        CShowDeviceConfigFileDlg viewer(parent);
        viewer.SetEditable(true);
        viewer.SetDeviceName(name);
        viewer.SetOwner(owner);
        if (viewer.SetFullPath(file))
            platform::DoModal(viewer);
        return nullptr;
    }
    // The cast also gives null for a dialog of another class on the same path, and a new viewer is
    // then made. A viewer found here keeps the name, owner and editable state it was opened with.
    auto* viewer = qobject_cast<CShowDeviceConfigFileDlg*>(CShowFileContentDlg::FindModalessDlg(file));
    if (!viewer) {
        viewer = new CShowDeviceConfigFileDlg(parent);
        viewer->SetEditable(editable);
        viewer->SetDeviceName(name);
        viewer->SetOwner(owner);
        if (!viewer->SetFullPath(file)) {
            // Deletion on close starts with MakeModeless, so a viewer that failed to load has to
            // be deleted by hand.
            delete viewer;
            return nullptr;
        }
        viewer->MakeModeless();
    }
    viewer->showNormal();
    viewer->raise();
    viewer->activateWindow();
    // Rows and columns count from 1, blocks and string positions from 0. Row 5 reads block 4, and
    // a match at position 1 is selected from column 2. If the row lacks the text, the cursor just
    // stays at its start.
    if (row > 0) {
        viewer->GoToRow(row);
        const QString wanted = findText ? QString::fromUtf8(findText) : QString();
        if (!wanted.isEmpty()) {
            const QString line = viewer->GetEditor()->document()->findBlockByNumber(row - 1).text();
            const int at = line.indexOf(wanted, 0, Qt::CaseInsensitive);
            if (at >= 0)
                viewer->SelectInRow(row, at + 1, int(wanted.size()));
        }
    }
    return viewer;
}
