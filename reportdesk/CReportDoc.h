#pragma once
// The empty document of the report window: the reports are files that the views show.
#include "platform/ui/Document.h"

class CReportDoc : public platform::Document {
    Q_OBJECT
public:
    explicit CReportDoc(QObject* parent = nullptr);
};
