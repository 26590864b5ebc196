/*
 * Decides whether a text belongs to a device by the host name parsed from it, and repeats a file
 * dialog until a chosen file passes that test or the user stops.
 */
#include "devicetools/viewer/ConfigFileEntry.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileDialog>

// The names must match exactly, including letter case. An empty device name matches nothing.
bool ConfigFileEntry::IsConfigOfDevice(const QByteArray& text, const QString& device)
{
    return !device.isEmpty() && WorkspaceConfigOps::ParseHostNameFromText(text.toStdString()) == device.toStdString();
}

QString ConfigFileEntry::BrowseConfigOfDevice(QWidget* parent, const QString& device)
{
    for (;;) {
        const QString path =
            QFileDialog::getOpenFileName(parent, {}, {}, QStringLiteral("Config File(*.config);;All Files (*)"));
        if (path.isEmpty())
            return {};
        QFile file(path);
        // A file that cannot be opened leads to the same question as one of another device.
        if (file.open(QIODevice::ReadOnly) && IsConfigOfDevice(file.readAll(), device))
            return path;
        if (platform::MessageBox(parent, "The file is not a configuration of " + device + ",do you want select again?",
                                 {}, platform::MB_YESNO) != platform::IDYES)
            return {};
    }
}
