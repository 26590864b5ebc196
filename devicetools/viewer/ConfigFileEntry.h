#pragma once
// One place a device's configuration can be read from, as the viewer's location combo and the
// compare dialog offer them, and the browse rule both use.
#include <QString>

class QWidget;

struct ConfigFileEntry {
    static constexpr int kWorkspace = 0;
    static constexpr int kBrowse = 1;
    static constexpr int kMapCopy = 4;

    QString label;
    QString path;
    int kind = kWorkspace;

    // Whether the text is a configuration naming the device.
    static bool IsConfigOfDevice(const QByteArray& text, const QString& device);
    // Lets the user pick a file until it is a configuration of the device or the user gives up
    // (empty).
    static QString BrowseConfigOfDevice(QWidget* parent, const QString& device);
};
