/*
 * Loads the second detail table from the document its table passes in, at most once per stored
 * position.
 */
#include "resultdiff/CResultRowEx.h"

#include "outside/basekit/CMarkup.h"
#include "resultdiff/AnalysisResultFile.h"

bool CResultRowEx::LoadSecondDetail(CMarkup* markup)
{
    if (secondDetailLoaded)
        return true;
    if (!markup || !markup->RestorePos(secondDetailPosition))
        return false;
    ReadResultTableMarkup(*markup, secondDetail);
    secondDetailLoaded = true;
    return true;
}

void CResultRowEx::SetSecondDetailPosition(const std::string& position)
{
    secondDetailPosition = position;
    // Without this, LoadSecondDetail would return early and the new position would never be read.
    secondDetailLoaded = false;
}

void CResultRowEx::Clear()
{
    secondDetail.ClearRows();
    CResultRow::Clear();
}
