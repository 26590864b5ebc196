/*
 * Serves one constant bitmap resource id from a single object built on first use.
 */
#include "app/GuiRCCenterImpl.h"

#include "facetpack/ResourceIds.h"

GuiRCCenterImpl* GuiRCCenterImpl::Instance()
{
    static GuiRCCenterImpl impl;
    return &impl;
}

int GuiRCCenterImpl::GetTreeIconsBitmapId()
{
    return static_cast<int>(IDB_BITMAP_TREEICONS_SK);
}
