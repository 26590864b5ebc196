/*
 * Writes the summary of an analysis run as XML that names its stylesheet, and reads the head of
 * such a file back into a process. Saving first copies the resource files beside the target, then
 * writes the head, then walks a fixed list of groups and asks the process for each table by its
 * type number. WriteSummaryTable cuts each table to the row limit. Loading takes in the head but
 * not the tables.
 */
#include "resultdiff/AnalysisSummaryFile.h"

#include "outside/basekit/Pathname.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/core/LocalTime.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct SummaryTable {
    const char* title;
    int type;
};

struct SummaryGroup {
    const char* title;
    std::vector<SummaryTable> tables;
};

// The order here is the order in the summary, and each number is the type passed to GetResult.
// Types with no entry, such as 3 and 7, do not appear in the summary even if the process holds
// them.
const std::vector<SummaryGroup>& groups()
{
    static const std::vector<SummaryGroup> g{
        {"Routing Change",
         {{"Route Table Change by Device", 1}, {"Route Table Change by Subnet", 2},
          {"Route Table Change by Auto Group", 11}}},
        {"Config Change", {{"Config Change", 0}}},
        {"Connectivity Change",
         {{"P2p Path Change", 4}, {"Route Propagation Change", 5}, {"Mp2mp Path Change", 6}}},
        {"Reachability Change",
         {{"Ping Change", 8}, {"Traceroute Change", 9}, {"Interface of device Change", 10}}},
    };
    return g;
}

XmlNode addText(CXXmlHelper& xml, XmlNode parent, const char* name, const std::string& value)
{
    XmlNode node = xml.CreateNode(name, parent);
    xml.SetNodeValue(node, value);
    return node;
}

// "*.*" and "*" match every name; "*.ext" the names ending so; else the name itself.
bool matches(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    // The text after the star is compared with the end of the name. For "*.xsl" and "summary.xsl"
    // that is 4 characters from position 11 - 4 = 7, which match. The length test comes first, so
    // the position cannot go below zero for a short name.
    if (pattern.size() > 1 && pattern[0] == '*')
        return name.size() >= pattern.size() - 1 && name.compare(name.size() - (pattern.size() - 1),
                                                                 std::string::npos, pattern, 1) == 0;
    return name == pattern;
}

} // namespace

// Gives 1 for a null argument, 2 when the source has no folder part or the folder does not exist,
// and otherwise the number of files that could not be copied.
int ShellCopyFiles(const char* from, const char* to)
{
    if (!from || !to)
        return 1;
    const std::string source = from;
    const std::string folder = Pathname::dir(source);
    const std::string pattern = Pathname::file(source);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return 2;
    // An error here is not reported by itself: without the folder, the copies below fail and are
    // counted.
    fs::create_directories(to, ec);
    int failed = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !matches(pattern, entry.path().filename().string()))
            continue;
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec)
            ++failed;
    }
    return failed;
}

void WriteSummaryTable(CXXmlHelper& xml, XmlNode group, IAnalysisResultBase& table, int maxRows,
                       const char* title, int type)
{
    XmlNode node = xml.CreateNode("table", group);
    const int total = table.GetRowCount();
    // The limit is held between 0 and the row count. With 250 rows, a limit of 100 gives
    // "100/250", 300 gives "250/250" and -5 gives "0/250".
    const int shown = maxRows < total ? (maxRows < 0 ? 0 : maxRows) : total;
    addText(xml, node, "sumInfo", std::string(title) + ": " + std::to_string(shown) + "/" + std::to_string(total));
    XmlNode column = xml.CreateNode("column", node);
    for (const std::string& t : *table.GetColumns())
        addText(xml, column, "item", t);
    for (int i = 0; i < shown; ++i) {
        XmlNode row = xml.CreateNode("row", node);
        for (const std::string& cell : *table.GetRowCells(i))
            addText(xml, row, "item", cell);
    }
    // Carries the type number, so that a table in the report can be traced back to its full
    // result.
    addText(xml, node, "detail", std::to_string(type));
}

bool SaveSummaryFile(const std::string& file, CAnalysisProcess& process, int maxRows)
{
    const std::string resources = QXFileSystem::GetSystemResourceFolder() + "analysis/*.*";
    const std::string target = Pathname::dir(file);
    // The copy's result is ignored, since the data is worth writing even without its stylesheet. A
    // file name without a folder means the current one.
    ShellCopyFiles(resources.c_str(), target.empty() ? "." : target.c_str());

    CXXmlHelper xml;
    xml.CreateProcessInstruction("xml", "version=\"1.0\"");
    // Both instructions are created before the root because they have to precede it in the
    // document. The href is relative, so the stylesheet is looked for beside the summary.
    xml.CreateProcessInstruction("xml-stylesheet", "type=\"text/xsl\" href=\"summary.xsl\"");
    XmlNode root = xml.CreateRoot("summary");
    addText(xml, root, "taskName", process.element ? process.element->taskName : "temp task");
    addText(xml, root, "createTime", platform::formatLocalTime(std::time(nullptr), "%y-%m-%d %H:%M:%S"));
    addText(xml, root, "baseName", process.GetBaseName());
    addText(xml, root, "currentName", process.GetCurrentName());
    addText(xml, root, "baseVirtualFlag", process.IsBaseVirtual() ? "True" : "False");
    addText(xml, root, "currentVirtualFlag", process.IsCurrentVirtual() ? "True" : "False");
    XmlNode devices = xml.CreateNode("devices", root);
    for (const DeviceEntry& d : process.devices) {
        XmlNode item = xml.CreateNode("item", devices);
        addText(xml, item, "name", d.name);
        addText(xml, item, "type", std::to_string(d.type));
    }
    for (const SummaryGroup& g : groups()) {
        // The group and its title are written even when the process holds none of its tables.
        XmlNode group = xml.CreateNode("group", root);
        addText(xml, group, "title", g.title);
        // Every table the process holds is written, rows or not.
        for (const SummaryTable& t : g.tables)
            if (IAnalysisResultBase* table = process.GetResult(t.type))
                WriteSummaryTable(xml, group, *table, maxRows, t.title, t.type);
    }
    return !file.empty() && xml.Save(file);
}

// Once the root is accepted, a missing name empties its field and a missing flag becomes false.
// The creation time is not read back.
void LoadSummaryFile(const std::string& file, CAnalysisProcess& process)
{
    CXXmlHelper xml;
    if (!xml.Load(file))
        return;
    XmlNode root = xml.GetDocumentElement();
    if (!root || std::string(root.name()) != "summary")
        return;
    std::string text;
    process.taskName = CXXmlHelper::GetNodeValue(root, "taskName", text) ? text : std::string();
    // text is shared by all lookups, so it is emptied to keep one field's value from showing up in
    // the next.
    text.clear();
    process.baseName = CXXmlHelper::GetNodeValue(root, "baseName", text) ? text : std::string();
    text.clear();
    process.currentName = CXXmlHelper::GetNodeValue(root, "currentName", text) ? text : std::string();
    text.clear();
    process.baseVirtual = CXXmlHelper::GetNodeValue(root, "baseVirtualFlag", text) && text == "True";
    text.clear();
    process.currentVirtual = CXXmlHelper::GetNodeValue(root, "currentVirtualFlag", text) && text == "True";
    XmlNode devices = root.child("devices");
    // A file that lists no devices leaves the process's list as it is.
    if (devices.child("item")) {
        process.devices.clear();
        for (XmlNode item = devices.child("item"); item; item = item.next_sibling("item")) {
            std::string name, type;
            CXXmlHelper::GetNodeValue(item, "name", name);
            CXXmlHelper::GetNodeValue(item, "type", type);
            process.devices.push_back(DeviceEntry{name, std::atoi(type.c_str())});
        }
    }
}
