#include "resultdiff/ResultDetail.h"

#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/ResultTextWriter.h"

#include <pugixml.hpp>

CAnalysisResult& ResultDetail::Get()
{
    if (m_sealedRows > 0)
        Unseal();
    if (!m_table)
        m_table = std::make_unique<CAnalysisResult>();
    return *m_table;
}

int ResultDetail::GetRowCount() const
{
    if (m_sealedRows > 0)
        return m_sealedRows;
    return m_table ? m_table->GetRowCount() : 0;
}

void ResultDetail::ClearRows()
{
    if (m_sealedRows > 0) {
        std::string().swap(m_sealed);
        m_sealedRows = 0;
    }
    if (m_table)
        m_table->ClearRows();
}

void ResultDetail::Seal(unsigned depth)
{
    // A table read lazily from a file is already kept there.
    if (!m_table || m_table->GetRowCount() == 0 || m_table->GetMarkup())
        return;
    std::string text;
    // Room for the usual row of a route-table detail, so that the text
    // grows seldom.
    text.reserve(static_cast<std::size_t>(m_table->GetRowCount()) * 256 + 1024);
    if (!ResultTextWriter(text).Table(*m_table, "resultSet", depth))
        return;
    const int changed = m_table->changedCount;
    SealText(text, depth, m_table->GetRowCount());
    m_sealedChangedCount = changed;
}

void ResultDetail::SealText(const std::string& text, unsigned depth, int rows)
{
    if (rows <= 0)
        return;
    m_sealedRows = rows;
    m_sealedChangedCount = 0;
    m_sealedDepth = depth;
    // Exactly as long as it is: the texts of a large result add up.
    m_sealed.assign(text.data(), text.size());
    m_table.reset();
}

void ResultDetail::Unseal()
{
    // Read back as the printer wrote it: line ends as they stand and a cell
    // of blanks kept, so the table is the one that was sealed.
    pugi::xml_document document;
    const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    auto table = std::make_unique<CAnalysisResult>();
    if (document.load_buffer(m_sealed.data(), m_sealed.size(), options))
        ReadResultTable(document.first_child(), *table);
    table->changedCount = m_sealedChangedCount;
    m_table = std::move(table);
    std::string().swap(m_sealed);
    m_sealedRows = 0;
}
