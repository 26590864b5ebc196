#pragma once
// A device symbol (kind 6): its symbol, icon size, workspace key and the marks
// the program sets on it. The type is the device type (1000 to 1036).
#include "outside/graphics/CCompBase.h"

#include <vector>

namespace graphics {

class CCompDevice : public CCompBase {
public:
    explicit CCompDevice(int deviceType = TYPE_ROUTER, int symbolId = 0);

    int GetSymbolId() const { return m_symbolId; }
    void SetSymbolId(int id) { m_symbolId = id; }
    int GetIconSize() const { return m_iconSize; }
    // With resize, keeps the centre and the rectangle takes the edge of the size.
    void SetIconSize(int sizeIndex, bool resize = true);
    const std::string& GetDevNmgrID() const { return m_devNmgrId; }
    void SetDevNmgrID(const std::string& key) { m_devNmgrId = key; }

    bool HasPlusSign() const { return m_plusSign; }
    void SetPlusSign(bool on) { m_plusSign = on; }
    bool IsShowDetail() const { return m_showDetail; }
    void SetShowDetail(bool on) { m_showDetail = on; }
    // The detail mark: a square in the symbol's bottom-right corner (a
    // quarter of the edge; the narrow form an eighth). The point is in view
    // coordinates at the zoom; false without the mark.
    GRect GetDetailArea(double zoom, bool narrow) const;
    bool HitTestDetailArea(GPoint point, double zoom, bool narrow) const;
    // 0 none, 1 path source, 2 path destination.
    int GetPathEndMark() const { return m_pathEnd; }
    void SetPathEndMark(int mark) { m_pathEnd = mark; }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF c) { m_backColor = c; }
    bool HasBackColor() const { return m_hasBackColor; }
    void SetHasBackColor(bool on) { m_hasBackColor = on; }
    bool IsHighlighted() const { return m_highlight; }
    void SetHighlighted(bool on) { m_highlight = on; }
    // Instant monitoring: the device and the interfaces being watched. Shown
    // only while the map's monitoring is on.
    bool IsMonitored() const { return m_monitored; }
    void SetMonitored(bool on) { m_monitored = on; }
    const std::vector<std::string>& GetMonitoredIfs() const { return m_monitoredIfs; }
    // False when the interface was already (or, for remove, not) watched.
    bool AddMonitoredIf(const std::string& ifName);
    bool RemoveMonitoredIf(const std::string& ifName);
    // Set by the map's comparison with the workspace; shown only while the
    // map shows its check-failure marks.
    // The kind of the workspace object the symbol refers to (0 none); the
    // program gives the kinds their meaning.
    int GetObjRefKind() const { return m_objRefKind; }
    void SetObjRefKind(int kind) { m_objRefKind = kind; }
    bool IsCheckFailed() const { return m_checkFailed; }
    void SetCheckFailed(bool on) { m_checkFailed = on; }

    const char* TagName() const override { return "device"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    int m_symbolId;
    int m_iconSize = ICON_NORMAL;
    std::string m_devNmgrId;
    bool m_plusSign = false;
    bool m_showDetail = false;
    int m_pathEnd = 0;
    COLORREF m_backColor = 0;
    bool m_hasBackColor = false;
    bool m_highlight = false;
    bool m_monitored = false;
    std::vector<std::string> m_monitoredIfs;
    bool m_checkFailed = false;
    int m_objRefKind = 0;
};

} // namespace graphics
