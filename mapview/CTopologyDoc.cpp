#include "mapview/CTopologyDoc.h"

#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/RecentFileList.h"

CTopologyDoc::CTopologyDoc(QObject* parent) : CTopologyBaseDoc(parent) {}

CTopologyDoc::~CTopologyDoc() = default;

void CTopologyDoc::RemoveFromRecentFiles(const QString& path)
{
    if (platform::MultiDocTemplate* docTemplate = GetDocTemplate()) {
        if (platform::RecentFileList* recent = docTemplate->GetRecentFileList())
            recent->Remove(path);
    }
}
