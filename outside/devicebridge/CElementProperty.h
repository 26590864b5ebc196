#pragma once
// The map centre's property object of a map element that is no workspace
// object (a text, a shape, a link, a label): its kind, type and name; and of
// a whole map: its name, type and number of elements.
#include "outside/widgetlib/CBaseProperty.h"

#include <string>

class CElementProperty : public CBaseProperty {
public:
    enum { kName = 1, kKind = 2, kType = 3, kCount = 4 };
    // A count of -1 makes an element's properties, any other a map's.
    CElementProperty(std::string name, int kind, int type, int count = -1);
    void ShowProperty(CPropertyGrid& grid, bool reset) override;

private:
    std::string m_name;
    int m_kind;
    int m_type;
    int m_count;
};
