/*
 * Builds the template that ties the map's document, frame and view classes to a resource id and
 * describes the map file type; the caller owns the result.
 */
#include "mapview/MapDocTemplate.h"

#include "mapview/CChildFrame.h"
#include "mapview/CTopologyDoc.h"
#include "mapview/CTopologyView.h"
#include "platform/ui/MultiDocTemplate.h"

std::unique_ptr<platform::MultiDocTemplate> CreateMapDocTemplate(UINT resourceId)
{
    auto docTemplate = platform::MultiDocTemplate::Create<CTopologyDoc, CChildFrame, CTopologyView>(resourceId);
    platform::DocStrings strings;
    strings.docName = QStringLiteral("Map");
    strings.filterName = QStringLiteral("Kel-map Files (*.xmap)");
    // Keep this equal to the extension inside the filter name above.
    strings.filterExt = QStringLiteral(".xmap");
    strings.fileTypeId = QStringLiteral("Ferranox.XMap");
    strings.fileTypeName = QStringLiteral("Kel-map");
    docTemplate->SetDocStrings(strings);
    return docTemplate;
}
