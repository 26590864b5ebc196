/*
 * Saves one result table of an analysis process as XML and reads it back in two ways. Saving
 * streams the text row by row into a replacement file, while WriteResultTable and WriteResultRow
 * build nodes and call each other for nested details. The complete reader fills tables and rows
 * recursively from a parsed tree. The lazy one walks a cursor through a document that the table
 * takes over, and only bookmarks where each row's details begin. Both loaders install a new table
 * as their last step, so a rejected file leaves the process as it was.
 */
#include "resultdiff/AnalysisResultFile.h"

#include "outside/basekit/CMarkup.h"
#include "platform/core/FileText.h"
#include "outside/netaddrlib/RoutingPathSerialize.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/CResultRow_RoutingPropagationResult.h"
#include "resultdiff/ResultTextWriter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

XmlNode addText(CXXmlHelper& xml, XmlNode parent, const char* name, const std::string& value)
{
    XmlNode node = xml.CreateNode(name, parent);
    xml.SetNodeValue(node, value);
    return node;
}

// The readers compare with exactly "True", so other text or a missing element reads as false.
const char* flagText(bool flag) { return flag ? "True" : "False"; }

std::string dateText(double date)
{
    // Enough digits that the time of day survives the round trip.
    char text[40];
    // 17 significant digits identify a double exactly. With sign, point and exponent the text
    // takes at most 24 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%.17g", date);
    return text;
}

// The kind is the number written as the row's "type". Null tells the reader to skip the row: that
// happens for unknown kinds, and for kinds 2 and 3 in the lazy reader, which does not load path
// objects.
std::unique_ptr<CResultRow> makeRow(int kind, bool lazy)
{
    switch (kind) {
    case 0: return std::make_unique<CResultRow>();
    case 1: return std::make_unique<CResultRowEx>();
    case 2: return lazy ? nullptr : std::make_unique<CResultRow_RoutingPath>();
    case 3: return lazy ? nullptr : std::make_unique<CResultRow_RoutingPropagationResult>();
    default: return nullptr;
    }
}

std::string childText(XmlNode parent, const char* name)
{
    std::string text;
    CXXmlHelper::GetNodeValue(parent, name, text);
    return text;
}

// Finds the element among the following siblings and gives its text.
std::string findData(CMarkup& markup, const char* name)
{
    return markup.FindElem(name) ? markup.GetData() : std::string();
}

// The table's address serves as the name of its saved cursor position. It is unique among live
// tables and stays valid because rows are handed on by pointer, so the tables inside them do not
// move.
std::string positionName(const CAnalysisResult& table)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(&table));
    return text;
}

// Everything of a table element but its rows.
void writeTableHead(CXXmlHelper& xml, XmlNode node, IAnalysisResultBase& table)
{
    // The order of these elements is part of the format. The cursor reader searches forward from
    // its last match, so a field written ahead of its turn would not be found.
    addText(xml, node, "taskName", table.GetTaskName());
    addText(xml, node, "creator", table.GetCreator());
    addText(xml, node, "createTime", dateText(table.GetCreateTime()));
    addText(xml, node, "baseName", table.GetBaseName());
    addText(xml, node, "currentName", table.GetCurrentName());
    addText(xml, node, "baseVirtualFlag", flagText(table.IsBaseVirtual()));
    addText(xml, node, "currentVirtualFlag", flagText(table.IsCurrentVirtual()));
    XmlNode devices = xml.CreateNode("devices", node);
    for (const DeviceEntry& d : table.GetDevices()) {
        XmlNode item = xml.CreateNode("item", devices);
        addText(xml, item, "name", d.name);
        addText(xml, item, "type", std::to_string(d.type));
    }
    XmlNode column = xml.CreateNode("column", node);
    for (const std::string& title : *table.GetColumns())
        addText(xml, column, "item", title);
}

} // namespace

bool WriteResultTable(CXXmlHelper& xml, XmlNode parent, IAnalysisResultBase& table, const std::string& name)
{
    if (table.GetColumnCount() < 1)
        return false;
    XmlNode node = xml.CreateNode(name.empty() ? "resultSet" : name, parent);
    writeTableHead(xml, node, table);
    // A table that is not a CAnalysisResult gets its head but no rows.
    if (auto* result = dynamic_cast<CAnalysisResult*>(&table))
        for (CResultRow* row : result->rows)
            if (row)
                WriteResultRow(xml, node, *row);
    return true;
}

bool WriteResultRow(CXXmlHelper& xml, XmlNode parent, CResultRow& row)
{
    XmlNode node = xml.CreateNode("row", parent);
    if (!node)
        return false;
    addText(xml, node, "type", std::to_string(row.GetRowKind()));
    for (const std::string& cell : row.cells)
        addText(xml, node, "item", cell);
    // A detail without rows is left out together with its head. When read back, the missing
    // element leaves the new row's detail as it was constructed.
    if (row.detail.GetRowCount() > 0)
        WriteResultTable(xml, node, *row.detail, "resultSet");
    if (IAnalysisResultBase* second = row.GetSecondDetail(); second && second->GetRowCount() > 0)
        WriteResultTable(xml, node, *second, "resultSetEx");
    for (int i = 0; i < row.GetObjectCount(); ++i) {
        void* object = row.GetObject(i);
        if (!object)
            continue;
        // GetObject gives an untyped pointer, so the row kind alone decides the cast. A new kind
        // with objects needs its own branch here and in ReadResultRow.
        if (row.GetRowKind() == 2)
            RoutingPathSerialize::save(node, *static_cast<RoutingPath*>(object), "");
        else if (row.GetRowKind() == 3)
            RoutePropagationResultSerialize::save(node, *static_cast<RoutePropagationResult*>(object), "");
    }
    return true;
}

bool SaveResultFile(int type, const std::string& file, CAnalysisProcess& process)
{
    IAnalysisResultBase* table = process.GetResult(type);
    // Without a table the file is just an empty root element. Both loaders answer -1 for it, since
    // they find no resultBase.
    if (!table) {
        CXXmlHelper xml;
        xml.CreateRoot("AnalysisResult");
        return !file.empty() && xml.Save(file);
    }
    // A table that cannot be written would leave a file that no longer
    // loads: the save fails and the file stays as it was.
    if (table->GetColumnCount() < 1 || file.empty())
        return false;
    // Printed straight into text that goes to the file a part at a time:
    // neither the nodes nor the text of the whole document are held at once.
    platform::FileReplacement replacement(file);
    std::string text;
    bool written = true;
    // Writes and empties the buffer once it holds at least the given number of bytes. One failed
    // write keeps written false, even if later ones succeed.
    auto flush = [&](std::size_t atLeast) {
        if (text.size() >= atLeast) {
            written = replacement.Write(text) && written;
            text.clear();
        }
    };
    ResultTextWriter out(text);
    out.Open("AnalysisResult", 0);
    out.Open("resultBase", 1);
    // index is the analysis type and decides where the table is installed on loading. type is the
    // kind of result; the loaders require it but do not use its value.
    out.Text("index", std::to_string(type), 2);
    out.Text("type", std::to_string(table->GetResultKind()), 2);
    out.Open("resultSet", 2);
    out.Head(*table, kResultRowDepth);
    if (auto* result = dynamic_cast<CAnalysisResult*>(table)) {
        for (CResultRow* row : result->rows) {
            if (!row)
                continue;
            out.Row(*row, kResultRowDepth);
            // The threshold is 1048576 bytes and is tested after a whole row: at 1048000 bytes the
            // text is kept, and if the next row brings it to 1049000 all of it is written.
            flush(std::size_t{1} << 20);
        }
    }
    out.Close("resultSet", 2);
    out.Close("resultBase", 1);
    out.Close("AnalysisResult", 0);
    // With a threshold of 0 the rest goes out whatever its size, including the closing tags.
    flush(0);
    return replacement.Commit() && written;
}

void ReadResultTable(XmlNode node, CAnalysisResult& table)
{
    table.taskName = childText(node, "taskName");
    table.creator = childText(node, "creator");
    table.createTime = std::atof(childText(node, "createTime").c_str());
    table.baseName = childText(node, "baseName");
    table.currentName = childText(node, "currentName");
    table.baseVirtual = childText(node, "baseVirtualFlag") == "True";
    table.currentVirtual = childText(node, "currentVirtualFlag") == "True";
    table.ClearRows();
    XmlNode devices = node.child("devices");
    // The device list is replaced only if the file names at least one device; otherwise the table
    // keeps the one it has.
    if (devices.child("item")) {
        table.devices.clear();
        for (XmlNode item = devices.child("item"); item; item = item.next_sibling("item"))
            table.devices.push_back(DeviceEntry{childText(item, "name"), std::atoi(childText(item, "type").c_str())});
    }
    for (XmlNode item = node.child("column").child("item"); item; item = item.next_sibling("item"))
        table.columns.push_back(CXXmlHelper::GetNodeValue(item));
    for (XmlNode r = node.child("row"); r; r = r.next_sibling("row")) {
        // atoi gives 0 for a missing or non-numeric type, so such a row is read as a plain
        // CResultRow. An unknown kind such as 7 gives null and the row is dropped.
        std::unique_ptr<CResultRow> row = makeRow(std::atoi(childText(r, "type").c_str()), false);
        if (!row)
            continue;
        // The row is filled before AddRow takes it, because the pointer is null after the move.
        ReadResultRow(r, *row);
        table.AddRow(std::move(row));
    }
}

void ReadResultRow(XmlNode node, CResultRow& row)
{
    for (XmlNode item = node.child("item"); item; item = item.next_sibling("item"))
        row.cells.push_back(CXXmlHelper::GetNodeValue(item));
    if (XmlNode detail = node.child("resultSet"))
        ReadResultTable(detail, *row.detail);
    // A row without a second detail gives null here, and the cast of null is null, so the element
    // is ignored.
    if (XmlNode second = node.child("resultSetEx"))
        if (auto* target = dynamic_cast<CAnalysisResult*>(row.GetSecondDetail()))
            ReadResultTable(second, *target);
    if (row.GetRowKind() == 2) {
        // A row has slots 0 to 2 for path objects. A fourth element is parsed with i = 3 and then
        // dropped instead of being written past the last slot.
        int i = 0;
        for (XmlNode p = node.child(RoutingPathSerialize::kElement); p; p = p.next_sibling(RoutingPathSerialize::kElement)) {
            RoutingPath path(-1);
            RoutingPathSerialize::load(p, path, "");
            if (i < 3)
                *static_cast<RoutingPath*>(row.GetObject(i)) = path;
            ++i;
        }
    } else if (row.GetRowKind() == 3) {
        int i = 0;
        const char* name = RoutePropagationResultSerialize::kElement;
        for (XmlNode p = node.child(name); p; p = p.next_sibling(name)) {
            RoutePropagationResult result;
            RoutePropagationResultSerialize::load(p, result, "");
            if (i < 3)
                *static_cast<RoutePropagationResult*>(row.GetObject(i)) = result;
            ++i;
        }
    }
}

int LoadResultFileDom(const std::string& file, CAnalysisProcess& process)
{
    CXXmlHelper xml;
    if (!xml.Load(file))
        return -1;
    XmlNode root = xml.GetDocumentElement();
    if (!root || std::string(root.name()) != "AnalysisResult")
        return -1;
    XmlNode base = root.child("resultBase");
    std::string index;
    if (!base || !CXXmlHelper::GetNodeValue(base, "index", index) || !base.child("type"))
        return -1;
    XmlNode set = base.child("resultSet");
    // A table without columns is none the writer makes.
    if (!set || !set.child("column").child("item"))
        return -1;
    char* end = nullptr;
    // end has to reach the end of the text, so "8" gives 8 but "8x" is refused. A number too large
    // for long is clamped by strtol and then fails the range check.
    const long type = std::strtol(index.c_str(), &end, 10);
    if (index.empty() || *end != '\0' || type < 0 || type >= CAnalysisProcess::kTypeCount)
        return -1;
    auto table = std::make_unique<CAnalysisResult>();
    ReadResultTable(set, *table);
    process.InstallTable(static_cast<int>(type), std::move(table));
    return static_cast<int>(type);
}

int LoadResultFileMarkup(const std::string& file, CAnalysisProcess& process)
{
    auto markup = std::make_unique<CMarkup>();
    // Each call moves the cursor and the chain stops at the first failure, so the order must
    // follow the nesting in the file: root, resultBase, index.
    if (!markup->Load(file) || !markup->FindElem("AnalysisResult") || !markup->IntoElem() ||
        !markup->FindElem("resultBase") || !markup->IntoElem() || !markup->FindElem("index"))
        return -1;
    const int type = std::atoi(markup->GetData().c_str());
    if (!markup->FindElem("type") || !markup->FindElem("resultSet"))
        return -1;
    if (type < 0 || type >= CAnalysisProcess::kTypeCount)
        return -1;
    auto table = std::make_unique<CAnalysisResult>();
    // The reference is taken before the move empties the pointer. The document itself stays in
    // place, now owned by the table, whose details will be read from it later.
    CMarkup& cursor = *markup;
    table->AdoptMarkup(std::move(markup));
    // The cursor still stands on resultSet, found above; ReadResultTableMarkup expects it inside.
    cursor.IntoElem();
    ReadResultTableMarkup(cursor, *table);
    // A table without columns is none the writer makes.
    if (table->GetColumnCount() < 1)
        return -1;
    process.InstallTable(type, std::move(table));
    return type;
}

void ReadResultTableMarkup(CMarkup& markup, CAnalysisResult& table)
{
    // These lookups must keep the order in which the elements are written, as each one continues
    // from the last.
    table.taskName = findData(markup, "taskName");
    table.creator = findData(markup, "creator");
    table.createTime = std::atof(findData(markup, "createTime").c_str());
    table.baseName = findData(markup, "baseName");
    table.currentName = findData(markup, "currentName");
    table.baseVirtual = findData(markup, "baseVirtualFlag") == "True";
    table.currentVirtual = findData(markup, "currentVirtualFlag") == "True";
    table.ClearRows();
    if (markup.FindElem("devices")) {
        markup.IntoElem();
        bool first = true;
        // The old list is cleared at the first item found, so an empty devices element leaves it
        // alone, as in ReadResultTable.
        while (markup.FindElem("item")) {
            if (first)
                table.devices.clear();
            first = false;
            markup.IntoElem();
            const std::string name = findData(markup, "name");
            const int type = std::atoi(findData(markup, "type").c_str());
            table.devices.push_back(DeviceEntry{name, type});
            // Each IntoElem needs its OutOfElem: back on the item, the next search continues with
            // the item after it. Left inside, it would look among the item's children.
            markup.OutOfElem();
        }
        markup.OutOfElem();
    }
    if (markup.FindElem("column")) {
        markup.IntoElem();
        while (markup.FindElem("item"))
            table.columns.push_back(markup.GetData());
        markup.OutOfElem();
    }
    while (markup.FindElem("row")) {
        markup.IntoElem();
        // The type must be read before the cells, since it stands ahead of them in the row.
        std::unique_ptr<CResultRow> row = makeRow(std::atoi(findData(markup, "type").c_str()), true);
        if (row) {
            ReadResultRowMarkup(markup, *row);
            table.AddRow(std::move(row));
        }
        // Done for skipped rows as well, or the search for the next row would run inside this one.
        markup.OutOfElem();
    }
}

void ReadResultRowMarkup(CMarkup& markup, CResultRow& row)
{
    while (markup.FindElem("item"))
        row.cells.push_back(markup.GetData());
    if (markup.FindElem("resultSet")) {
        markup.IntoElem();
        // Instead of reading the nested table, the row notes the document and a saved position
        // inside it. detailLoaded = false records that the content is still to be fetched, so the
        // document has to live as long as the row may be asked for it.
        row.detail->SetMarkup(&markup);
        row.detailPosition = positionName(*row.detail);
        markup.SavePos(row.detailPosition);
        row.detailLoaded = false;
        markup.OutOfElem();
    }
    if (markup.FindElem("resultSetEx")) {
        markup.IntoElem();
        // The second detail gets its own position name from its own address, so it cannot
        // overwrite the one saved for the first.
        if (auto* second = dynamic_cast<CAnalysisResult*>(row.GetSecondDetail())) {
            second->SetMarkup(&markup);
            const std::string name = positionName(*second);
            markup.SavePos(name);
            row.SetSecondDetailPosition(name);
        }
        markup.OutOfElem();
    }
}
