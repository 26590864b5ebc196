#pragma once
// What a map view does with data dropped on it: stencil symbols, the drag
// text of the object browser (devices, device groups, LAN and MPLS objects,
// interface addresses), shell files (handed to the main window) and notes
// dropped on a device. Every addition is undoable; one drop is one undo
// step. Lives for one drop or one addition, on the caller's stack; it owns
// nothing but the undo groups it makes until it files them.
#include "outside/topoview/CDropAssistantBase.h"

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CTopologyView;
class QMimeData;
namespace graphics {
class CCompDevice;
class CCompLabel;
class CXCmdMultiple;
} // namespace graphics

class CDropAssistant : public CDropAssistantBase {
public:
    // The view message that lays the map out into an undo group.
    static constexpr UINT WM_LAYOUT_INTO_GROUP = WM_USER + 526;
    // Index offsets above the device-type count.
    static constexpr int kOffsetLan = 5;          // device type 1007
    static constexpr int kOffsetWan = 6;          // device type 1008
    static constexpr int kOffsetEndSystem = 7;    // device type 1004
    static constexpr int kOffsetGroup = 18;
    static constexpr int kOffsetGroupToo = 28;
    static constexpr int kOffsetAddress = 20;
    static constexpr int kUnclassifiedType = 1021;
    static constexpr int kMplsCloudType = 1024;
    static constexpr int kDeviceGroupType = 66;
    // The MIME type of a note dragged from the design-note pane (a 32-bit value).
    static constexpr const char* kNoteMime = "application/x-ferranox-FromDesignNoteToMapDevice";

    explicit CDropAssistant(CTopologyView* view);
    ~CDropAssistant() override;

    // Whether the data holds something the view takes.
    static bool CanDrop(const QMimeData* data);
    // The whole drop at a client point: 0 refused or failed, 1 otherwise.
    int DropData(const QMimeData* data, int dropEffect, QPoint clientPoint);
    // One object by stencil index at the map point (zoom 1); 1 handled, 0
    // refused. Without a group it files one of its own.
    int AddByStencilIndex(std::int64_t id, int index, const std::string& name, int x, int y,
                          graphics::CXCmdMultiple* group);
    // One device component; 1 added, 0 when it is on the map already (it
    // blinks and is centred) or the symbol is missing.
    int AddDevice(std::uint32_t id, int symbolId, int deviceType, int x, int y, const std::string& label,
                  const std::string& key, graphics::CXCmdMultiple* group);
    void AddDeviceGroup(const std::string& name, int x, int y);
    int DropStencilItem(int symbolId, int x, int y);
    virtual graphics::CCompLabel* OnDeviceAdded(graphics::CCompDevice* device, const std::string& label,
                                                graphics::CXCmdMultiple* group);

    // The stencil index of a (device name, device type) pair: 1004, 1007 and
    // 1008 by their offsets, any other type its type index (-1 unregistered).
    static int StencilIndexOf(int deviceType);
    // Where dropped shell files go (the main frame installs it); without one
    // they are refused.
    static void SetFileDropHandler(std::function<void(const QStringList&)> handler);

private:
    // The device type and symbol of a stencil index; false when it names none.
    bool DeviceOfIndex(int index, int& deviceType, int& symbolId) const;
    int DropText(const std::string& text, QPoint clientPoint);
    graphics::GPoint MapPoint(QPoint client) const;
    void FileGroupOf(std::unique_ptr<graphics::CXCmdMultiple> group);
    graphics::CCompDevice* FindDevice(const std::string& name) const;

    CTopologyView* m_topView;
};
