/*
 * Turns a report type into its tab caption by a table in type order, with one general caption for
 * numbers outside it.
 */
#include "reportdesk/ReportTypeName.h"

#include <array>

QString ReportTypeName(int type)
{
    static const std::array<const char*, 8> names{
        "Integrity Checks",   "Integrity Summary Checks", "AAA Inventory",
        "Inventory",          "Observed IP Routing Coverage Exceptions",
        "Split IP Major Networks", "VPDN Inventory",      "Voice Routing Loops"};
    // Type 8 reads entry 7; 0 fails before the subtraction.
    if (type >= 1 && type <= static_cast<int>(names.size()))
        return QString::fromLatin1(names[static_cast<std::size_t>(type - 1)]);
    return QStringLiteral("Report");
}
