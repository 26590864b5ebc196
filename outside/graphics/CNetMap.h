#pragma once
// The map model: its components in paint order (the map owns them), the map
// size at zoom 1, the zoom factor, the map type (1 layer-3, 2 layer-2), the
// lock, monitoring and check-failure display, and a spatial index for hit
// tests and painting. Files are read and written by CMapFile.
#include "outside/docbase/Document.h"
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CColorCategory.h"
#include "outside/graphics/IMapWorkspace.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace graphics {

class CCompDevice;
class CCompLabel;
class CCompLink;
class CMapSpatialIndex;

class CNetMap : public docbase::Document {
public:
    static constexpr int kNodeType = 1300;
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 5.0;

    CNetMap();
    ~CNetMap() override;

    // Components, in paint order.
    std::size_t GetCompCount() const { return m_comps.size(); }
    CCompBase* GetComp(std::size_t index) const;
    CCompBase* FindComp(CompId id) const;
    // Index in paint order, or -1.
    long IndexOf(const CCompBase* comp) const;
    CCompDevice* GetLastDevice() const;
    CCompDevice* GetNextDevice(const CCompBase* after) const;
    std::vector<CCompLink*> GetLinksOf(CompId id) const;
    std::vector<CCompLabel*> GetLabelsOf(CompId id) const;
    std::vector<CCompDevice*> GetDirectNeighbors(const CCompDevice* device) const;

    // Appends a component; a missing or taken id gets a new one. Returns it.
    CCompBase* AddNewComponent(std::unique_ptr<CCompBase> comp);
    // A device of the symbol in the rectangle (zoom 1); a switch type gets a
    // switch symbol. Null for an empty rectangle.
    CCompDevice* AddDeviceComponent(const GRect& rect, int symbolId, int deviceType = 1000);
    // Shows (show != 0) or hides the device's name label, placed under it.
    CCompLabel* ShowDeviceLabel(CCompDevice* device, void* view, const std::string& text, int show);

    // For undo: takes a component off the map (the caller owns it), and puts
    // one back at its old place in the paint order.
    std::unique_ptr<CCompBase> DetachComponent(CCompBase* comp, long* indexOut = nullptr);
    CCompBase* InsertComponent(std::unique_ptr<CCompBase> comp, long index);

    // Geometry changes go through the map so links, labels and the index follow.
    void MoveComponents(const std::vector<CCompBase*>& comps, int dx, int dy);
    void SetComponentRect(CCompBase* comp, const GRect& rect);
    // After a direct change of a component (icon size, text), re-index it.
    void ComponentChanged(CCompBase* comp);

    // Hit tests take a point in view coordinates at the zoom.
    CCompBase* HitTest(GPoint point, double zoom) const;
    CCompDevice* HitTestDevice(GPoint point, double zoom) const;
    // Visible components meeting the rectangle (view coordinates at the zoom),
    // in paint order.
    std::vector<CCompBase*> QueryRect(const GRect& rect, double zoom) const;

    double GetZoom() const { return m_zoom; }
    // Clamped to [kMinZoom, kMaxZoom].
    void SetZoom(double zoom);
    GSize GetMapSize() const { return m_size; }
    void SetMapSize(GSize size);
    GSize GetZoomSize() const;
    // The smallest rectangle (zoom 1) holding every component.
    GRect GetContentBounds() const;

    int GetMapType() const { return m_mapType; }
    void SetMapType(int type) { m_mapType = type; }
    bool IsLocked() const { return m_locked; }
    void SetLock(bool on) { m_locked = on; }
    bool IsMonitoring() const { return m_monitoring; }
    void SetMonitoring(bool on) { m_monitoring = on; }
    bool IsShowCheckFail() const { return m_showCheckFail; }
    void SetShowCheckFail(bool on) { m_showCheckFail = on; }
    // 1 shows the devices whose check failed, 0 hides the marks.
    void ShowCheckFailState(int state) { m_showCheckFail = state != 0; }
    bool IsLock() const { return m_locked; }

    // Compares every device of the map with the workspace: a device the
    // workspace lacks, of another type, or whose links differ from its
    // workspace neighbours has changed. Sets each device's check-failure mark
    // and keeps the results by device name. Returns how many changed.
    int CompareAllDevicesBetweenMapAndWorkspace(const IMapWorkspace& workspace);
    const std::map<std::string, MapCompareResult>& GetCompareResults() const { return m_compare; }
    void ClearCompareResults();

    // Colour categories (the legend). Adding a name that exists replaces it.
    void AddColorCategory(const CColorCategory& category);
    CColorCategory* FindColorCategory(const std::string& name);
    bool RemoveColorCategory(const std::string& name);
    const std::vector<CColorCategory>& GetColorCategories() const { return m_categories; }
    // Lays the legend rows out one under the other; returns the legend size.
    GSize CalculateColorCategorysPosition();
    GSize GetLegendSize() const { return m_legendSize; }

    // Label positions against the owner device: 0 inside its top edge, 1
    // inside its bottom edge, 2 above it, 3 below it (the default place).
    bool MoveLabelYPos(void* view, CCompLabel* label, int position);

    // The component under a point (view coordinates at the zoom), kept as the
    // component the mouse passes over; GetPassComponent answers the last one.
    CCompBase* OnPassComponent(GPoint point);
    CCompBase* GetPassComponent() const;

    // Link labels: the link a label sits on, a link's labels of a kind, and
    // the labels of that kind at the device's ends of its links.
    CCompLink* GetLinkLineOfLabel(const CCompLabel* label) const;
    std::vector<CCompLabel*> GetLabelOfLink(const CCompLink* link, int labelKind, int reserved = 0) const;
    std::vector<CCompLabel*> GetDeviceLinkLabels(const CCompDevice* device, int labelKind) const;
    // A link between a device group object and a cluster that stands for
    // count links between the two named ends, with the count as its label.
    CCompLink* AddClusterLink(CCompBase* groupObj, CCompBase* cluster, const std::string& fromName,
                              const std::string& toName, int count, void* view, int reserved);
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF c) { m_backColor = c; }
    // The user's note on the map (the map-note pane), kept in the file.
    const std::string& GetMapNote() const { return m_note; }
    void SetMapNote(const std::string& note);
    void* GetOwnerView() const { return m_ownerView; }
    void SetOwnerView(void* view) { m_ownerView = view; }
    void ApplyDeviceBackColor(CCompBase* comp);
    // The map's own unsaved-change mark: set by every change through the map,
    // cleared by a load and by ClearChangeMark (the document's save).
    std::uint8_t GetChangeMark() const { return m_changeMark; }
    void ClearChangeMark() { m_changeMark = 0; }
    void MarkChanged();
    // Called after every change mark (the program's view marks its document).
    void SetChangeListener(std::function<void()> listener) { m_changeListener = std::move(listener); }

    // Removes every component and resets the map's settings.
    void Clear();
    // Exchanges everything but the document's name and node identity.
    void SwapContents(CNetMap& other);

    // Reads or writes the map at the document's full name (CMapFile).
    bool Load() override;
    bool Save() override;

private:
    CompId TakeId(CompId wanted);
    void Index(CCompBase* comp);
    void Unindex(CCompBase* comp);
    void Renumber(std::size_t from);
    void SyncLink(CCompLink* link);
    void SyncLinksOf(CompId id);

    std::vector<std::unique_ptr<CCompBase>> m_comps;
    std::unordered_map<CompId, CCompBase*> m_byId;
    // Links (and paths) by the id of each component they touch.
    std::unordered_map<CompId, std::vector<CCompLink*>> m_linksByEnd;
    std::unordered_map<CompId, std::vector<CCompLabel*>> m_labelsByOwner;
    std::unique_ptr<CMapSpatialIndex> m_index;
    CompId m_nextId = 1;
    double m_zoom = 1.0;
    GSize m_size{2000, 1500};
    int m_mapType = 1;
    bool m_locked = false;
    bool m_monitoring = false;
    bool m_showCheckFail = false;
    COLORREF m_backColor = 0xffffff;
    void* m_ownerView = nullptr;
    std::uint8_t m_changeMark = 0;
    std::function<void()> m_changeListener;
    std::map<std::string, MapCompareResult> m_compare;
    std::vector<CColorCategory> m_categories;
    GSize m_legendSize;
    CompId m_pass = 0;
    std::string m_note;
};

} // namespace graphics
