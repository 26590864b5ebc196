/*
 * Default answers for a property without editable values: notifications unhandled, edits refused.
 */
#include "outside/widgetlib/CBaseProperty.h"

long CBaseProperty::OnNotify(int, QTreeWidgetItem*)
{
    return 0;
}

bool CBaseProperty::OnValueChanged(int, const QString&, std::string& error)
{
    error = "This value cannot be changed.";
    return false;
}
