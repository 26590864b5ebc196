/*
 * Hands the parent to the base document and adds nothing else.
 */
#include "reportdesk/CReportDoc.h"

CReportDoc::CReportDoc(QObject* parent) : platform::Document(parent) {}
