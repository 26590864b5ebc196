#pragma once
// The path centre's property object of a path definition: its name, kind,
// direction and ends. It keeps the path's number and identifier, not the
// path: each fill reads the path the centre holds under that number.
#include "outside/basekit/QXGuid2.h"
#include "outside/widgetlib/CBaseProperty.h"

class CPathProperty : public CBaseProperty {
public:
    enum { kName = 1, kKind = 2, kDirection = 3, kSource = 4, kDestination = 5 };

    CPathProperty(int number, QXGuid2 path);
    int GetPathNumber() const { return m_number; }
    const QXGuid2& GetPathGuid() const { return m_path; }

    void ShowProperty(CPropertyGrid& grid, bool reset) override;

private:
    int m_number;
    QXGuid2 m_path;
};
