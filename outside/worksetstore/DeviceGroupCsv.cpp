/*
 * Writes the workspace's device groups as rows, one per member, and reads such rows back into the
 * group manager. Import works in two stages: it first gathers the rows into groups of its own,
 * noting unusable rows in the report, and then merges or adds these groups inside one database
 * transaction. Nothing in the workspace is touched until the whole file has been parsed.
 */
#include "outside/worksetstore/DeviceGroupCsv.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CsvRecords.h"
#include "outside/worksetstore/CDeviceGroupManager.h"
#include "outside/worksetstore/StoreTransaction.h"
#include "platform/core/FileText.h"
#include "platform/core/TextHelpers.h"

#include <charconv>
#include <map>
#include <memory>

using netmodel::DeviceList;

namespace {

// The order is fixed: Export() and Import() address the columns by index, and a record must have
// exactly this many fields.
const CsvRecords::Record kHeader{"Group Name", "Description", "Color", "Use Color", "Device Name", "Device Type"};

bool ToInt(const std::string& text, int& value)
{
    // An empty field counts as 0, so a group without members can leave the device type blank.
    // Otherwise the whole text must be a number: " 7 " gives 7, but "12a" fails because parsing
    // stops at the "a".
    const std::string t = platform::trim(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

} // namespace

bool DeviceGroupCsv::Export(const CDeviceGroupManager& groups, const std::string& path, std::string& error)
{
    std::string text = CsvRecords::Line(kHeader);
    for (const DeviceList* g : groups.GetGroups()) {
        if (g->IsSystemCreated())
            continue;
        CsvRecords::Record head{g->GetName(), g->GetDescription(), std::to_string(g->GetColor()),
                                g->IsUseColor() ? "1" : "0", "", ""};
        // The member loop writes nothing for an empty group, so its single row is written here and
        // the group survives the round trip.
        if (g->GetMembers().empty())
            text += CsvRecords::Line(head);
        for (const netmodel::DeviceEntry& m : g->GetMembers()) {
            head[4] = m.name;
            head[5] = std::to_string(m.type);
            text += CsvRecords::Line(head);
        }
    }
    return platform::ReplaceFileText(path, text, &error);
}

bool DeviceGroupCsv::Import(CDeviceGroupManager& groups, const std::string& path, ImportReport& report,
                            std::string& error)
{
    std::string text;
    std::vector<CsvRecords::Record> records;
    if (!platform::ReadFileText(path, text)) {
        error = "The file '" + path + "' cannot be read.";
        return false;
    }
    if (!CsvRecords::Parse(text, records, error)) {
        error = "The file '" + path + "' is no comma-separated file: " + error;
        return false;
    }
    // The file's groups in file order, by name without regard to case.
    std::vector<std::unique_ptr<DeviceList>> read;
    std::map<std::string, DeviceList*> byName;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CsvRecords::Record& r = records[i];
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        // Only the first record can be a header, and it is known by its first field alone. A file
        // without a header loses no row.
        if (i == 0 && !r.empty() && platform::iequals(platform::trim(r[0]), kHeader[0]))
            continue;
        int color = 0, useColor = 0, type = 0;
        const std::string name = r.empty() ? std::string() : platform::trim(r[0]);
        if (r.size() != kHeader.size()) {
            report.skipped.push_back(where + "not " + std::to_string(kHeader.size()) + " fields");
            continue;
        }
        if (name.empty()) {
            report.skipped.push_back(where + "no group name");
            continue;
        }
        if (!ToInt(r[2], color) || !ToInt(r[3], useColor) || !ToInt(r[5], type)) {
            report.skipped.push_back(where + "the colour, flag or device type is not a number");
            continue;
        }
        if (const DeviceList* there = groups.FindGroup(name); there && there->IsSystemCreated()) {
            report.skipped.push_back(where + "\"" + name + "\" is a system device group");
            continue;
        }
        // The reference is to the map's own slot, so filling it below registers the group. The
        // first row of a group sets its name, description and colour, and later rows only add
        // members: "Core" followed by "core" gives one group named "Core".
        DeviceList*& group = byName[platform::toLower(name)];
        if (!group) {
            read.push_back(std::make_unique<DeviceList>());
            // The plain pointer stays good as the vector grows, because only the owning pointers
            // are moved, not the groups.
            group = read.back().get();
            group->SetName(name);
            group->SetDescription(r[1]);
            group->SetColor(color);
            group->SetUseColor(useColor != 0);
        }
        const std::string device = platform::trim(r[4]);
        if (!device.empty())
            group->AddMember({device, type});
    }
    CAdoSqlEx* db = groups.GetDatabase();
    // Counted apart from the report, so that a transaction that fails adds no groups to the
    // caller's figures.
    ImportReport counts;
    const bool ok = worksetstore::RunInTransaction(
        db,
        [&] {
            for (auto& g : read) {
                std::string why;
                if (DeviceList* there = groups.FindGroup(g->GetName())) {
                    // The file's description, colour and flags; the members of both.
                    DeviceList merged;
                    merged.MergeDeviceList(*g, true);
                    // The members are cleared and added again to put the workspace's own first and
                    // the file's after them.
                    merged.ClearMembers();
                    for (const auto& m : there->GetMembers())
                        merged.AddMember(m);
                    for (const auto& m : g->GetMembers())
                        merged.AddMember(m);
                    there->MergeDeviceList(merged, true);
                    if (!groups.SaveGroup(*there, why))
                        return false;
                    ++counts.merged;
                } else {
                    if (!groups.AddGroup(std::move(g), why))
                        return false;
                    ++counts.added;
                }
            }
            return true;
        },
        error);
    // The transaction covers the database only. Groups merged before the failure have already
    // changed in the manager's memory, and reading them again brings both back in line.
    if (!ok) {
        // What was taken in before the refusal is gone from the database again.
        groups.Load();
        error = "The device groups cannot be imported: " + error;
        return false;
    }
    report.added = counts.added;
    report.merged = counts.merged;
    return true;
}
