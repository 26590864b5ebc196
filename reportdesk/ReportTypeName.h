#pragma once
#include <QString>

// The tab caption of a report type: 1 to 8 have their own, any other is "Report".
QString ReportTypeName(int type);
