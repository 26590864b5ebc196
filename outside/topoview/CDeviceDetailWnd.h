#pragma once
// The device-detail pop-up of a map view: a small frameless window with a
// device's details (its interfaces and addresses on a layer-3 map, its ports
// on a layer-2 map) shown at a screen point. The view has one of each kind;
// it owns them (Qt parent) and hides them at the next click.
#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QLabel;

class CDeviceDetailWnd : public QFrame {
    Q_OBJECT
public:
    // The lines shown for a device (its name, sub-type and map type); empty
    // when there is nothing to show.
    using Source = std::function<std::vector<std::string>(const std::string& device, int subType, int mapType)>;

    CDeviceDetailWnd(int mapType, QWidget* parent);

    void SetSource(Source source) { m_source = std::move(source); }
    int GetMapType() const { return m_mapType; }
    // Takes the device's details; false (nothing to show) leaves the window
    // as it was. The flag asks for the details anew (there is no cache).
    bool Load(const std::string& device, int subType, bool refresh);
    const std::string& GetDevice() const { return m_device; }
    QString GetText() const;
    void ShowAt(const QPoint& screenPoint);

private:
    int m_mapType;
    Source m_source;
    std::string m_device;
    QLabel* m_text; // child
};
