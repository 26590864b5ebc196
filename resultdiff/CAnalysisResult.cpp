/*
 * Holds a result table's rows and loads their details on demand. Row accessors go through Row(),
 * which turns a bad index or a null slot into an exception. A row read lazily stores a position
 * name; LoadDetail moves the table's document there, reads the detail and marks it loaded, so
 * later calls don't read again.
 */
#include "resultdiff/CAnalysisResult.h"

#include "outside/basekit/CMarkup.h"
#include "outside/basekit/OleDate.h"
#include "outside/basekit/QXFileSystem.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CResultRow.h"

CAnalysisResult::CAnalysisResult() : creator(QXFileSystem::GetCurrentUser()), createTime(OleDate::Now()) {}

CAnalysisResult::CAnalysisResult(int rowCount, int columnCount) : CAnalysisResult()
{
    if (columnCount > 0)
        columns.resize(static_cast<std::size_t>(columnCount));
    // New slots are null, and Row() throws for them until a row is put in.
    if (rowCount > 0)
        rows.resize(static_cast<std::size_t>(rowCount), nullptr);
}

CAnalysisResult::~CAnalysisResult() { ClearRows(); }

CResultRow& CAnalysisResult::Row(int row) const
{
    // A negative index needs no test of its own: -1 becomes the largest size_t, which at()
    // rejects.
    CResultRow* r = rows.at(static_cast<std::size_t>(row));
    if (!r)
        throw std::out_of_range("empty row slot");
    return *r;
}

std::string* CAnalysisResult::GetCell(int row, int column)
{
    return &Row(row).cells.at(static_cast<std::size_t>(column));
}

std::vector<std::string>* CAnalysisResult::GetRowCells(int row) { return &Row(row).cells; }

std::string* CAnalysisResult::GetColumnName(int column) { return &columns.at(static_cast<std::size_t>(column)); }

IAnalysisResultBase* CAnalysisResult::GetDetail(int row) { return &*Row(row).detail; }

IAnalysisResultBase* CAnalysisResult::GetSecondDetail(int row) { return Row(row).GetSecondDetail(); }

bool CAnalysisResult::IsDetailLoaded(int row) const { return Row(row).detailLoaded; }

bool CAnalysisResult::LoadDetail(int row)
{
    CResultRow& r = Row(row);
    if (r.detailLoaded)
        return true;
    // Without a document or a restorable position the row stays unloaded, so a later call can try
    // again.
    if (!markup || !markup->RestorePos(r.detailPosition))
        return false;
    ReadResultTableMarkup(*markup, *r.detail);
    r.detailLoaded = true;
    return true;
}

bool CAnalysisResult::IsSecondDetailLoaded(int row) const { return Row(row).IsSecondDetailLoaded(); }

bool CAnalysisResult::LoadSecondDetail(int row) { return Row(row).LoadSecondDetail(markup); }

bool CAnalysisResult::HasDetail(int row)
{
    // A detail that cannot be loaded counts as present; false is kept for one known to be empty.
    if (!LoadDetail(row))
        return true;
    // Counted without reading a sealed detail back.
    return Row(row).detail.GetRowCount() > 0;
}

bool CAnalysisResult::HasSecondDetail(int row)
{
    // A row kind without a second detail has none to load or show.
    IAnalysisResultBase* d = GetSecondDetail(row);
    if (!d)
        return false;
    if (!LoadSecondDetail(row))
        return true;
    return d->GetRowCount() > 0;
}

void* CAnalysisResult::GetRowObject(int row, int index) { return Row(row).GetObject(index); }

void CAnalysisResult::ClearRows()
{
    for (CResultRow* r : rows) {
        if (r)
            r->Clear();
        delete r;
    }
    rows.clear();
    rows.shrink_to_fit();
}

void CAnalysisResult::AddRow(CResultRow* row) { rows.push_back(row); }

void CAnalysisResult::SetMarkup(CMarkup* shared)
{
    // Frees an adopted document first, so shared must not be the one this table owns.
    ownedMarkup.reset();
    markup = shared;
}

void CAnalysisResult::AdoptMarkup(std::unique_ptr<CMarkup> owned)
{
    ownedMarkup = std::move(owned);
    markup = ownedMarkup.get();
}
