/*
 * One analysis session is held here: the two data sets, the per-device route tables, the hop
 * groups and one result table per analysis type. Initialize must come first, as it copies the
 * task's settings and sizes the per-device vectors. Analyze then builds hop groups if there are
 * none, lets a comparer fill the table of its type through this object, and writes the result
 * file. Problems on the way are gathered as text in inputErrors and do not end the session.
 */
#include "resultdiff/CAnalysisProcess.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/AnalysisSummaryFile.h"
#include "resultdiff/CAnalysisCompare.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/IAnalysisProcessNotifier.h"
#include "resultdiff/RouteSubnetOperations.h"
#include "outside/netmodel/GniAccess.h"

#include <algorithm>

#include <exception>
#include <new>

namespace {

bool validType(int type) { return type >= 0 && type < CAnalysisProcess::kTypeCount; }

} // namespace

// The lists are static, so the returned reference stays valid; a type outside them makes at()
// throw.
const std::vector<std::string>& CAnalysisProcess::ColumnTitles(int type)
{
    static const std::vector<std::string> config{"Device Name", "Current Config File", "Baseline Config File"};
    static const std::vector<std::string> designImpact{"Application", "Target Object", "Type", "Impacted",
                                                       "Target ID"};
    // The position is the type number, so entry 2 serves the subnet comparison and an insertion
    // would shift all later types. The constructor asks for every type below kTypeCount, and a
    // missing entry would throw there.
    static const std::vector<std::vector<std::string>> titles{
        config,
        {"Device", "Subnet Group", "Current", "Baseline", "Unchanged", "New", "Deleted", "Modified"},
        {"Subnet", "Changed", "Changed Device"},
        {"Target Object", "Type", "Application", "Impacted", "Target ID"},
        {"Name", "Source-->Destination", "Current", "Baseline", "Reference", "Baseline Changed",
         "Reference Changed", "Msg", "Application"},
        {"Name", "Destination", "Current", "Baseline", "Reference", "Baseline Changed", "Reference Changed", "Msg",
         "Application"},
        {"Name", "Current", "Baseline", "Reference", "Baseline Changed", "Reference Changed", "Application"},
        {"Device Name", "Current(CPU)", "Baseline(CPU)", "Change(CPU)", "Current(Memory)", "Baseline(Memory)",
         "Change(Memory)"},
        {"Name", "Current", "BaseLine", "Change"},
        {"Name", "Current", "BaseLine", "Change"},
        {"Name", "Current", "BaseLine", "Change"},
        {"Current Group", "Baseline Group", "Add", "Remove", "Unchanged"},
        {"Device", "Baseline Simulation", "Live Route Table (before)", "Difference"},
        {"Device", "Design Simulation", "Baseline Simulation", "Change"},
        {"Device", "Live Route Table (after)", "Live Route Table (before)", "Failed"},
        {"Device", "Live Route Table (after)", "Simulated Route Table (after)", "Failed"},
        {"Device", "Live Route Table (after)", "Live Route Table (before)", "Changed", "Unchanged"},
        config,
        {"Device", "Check Routing Fail-back", "Live Route Table (Fail-back)", "Changed"},
        config,
        designImpact,
        designImpact,
    };
    return titles.at(static_cast<std::size_t>(type));
}

CAnalysisProcess::CAnalysisProcess()
{
    subnetCluster.useCluster = false;
    subnetCluster.filterClusterId = QXGuid2(QXGuid2::kUnset);
    for (int t = 0; t < kTypeCount; ++t) {
        tables[t] = std::make_unique<CAnalysisResult>();
        tables[t]->columns = ColumnTitles(t);
    }
}

CAnalysisProcess::~CAnalysisProcess() { Clear(); }

CAnalysisResult* CAnalysisProcess::Table(int type) const { return validType(type) ? tables[type].get() : nullptr; }

IAnalysisResultBase* CAnalysisProcess::GetResult(int type) { return Table(type); }

// Takes ownership and destroys the table it replaces, so pointers from Table for this type become
// invalid. Null is refused, because Initialize and Analyze use the slots without a check.
void CAnalysisProcess::InstallTable(int type, std::unique_ptr<CAnalysisResult> table)
{
    if (validType(type) && table)
        tables[type] = std::move(table);
}

// Without a flag nothing can request a stop. The flag belongs to the caller and must stay alive
// until Clear or the next Initialize drops the pointer.
bool CAnalysisProcess::StopRequested() const
{
    // The host sets the flag from another thread.
    return stopFlag && __atomic_load_n(stopFlag, __ATOMIC_ACQUIRE);
}

void CAnalysisProcess::NotifyRowAdded(int type, CResultRow* row, int extra)
{
    if (notifier && row)
        notifier->OnRowAdded(type, &row->cells, extra);
}

void CAnalysisProcess::NotifyTableDone(int type, IAnalysisResultBase* table, int extra)
{
    if (notifier)
        notifier->OnTableDone(type, table, extra);
}

void CAnalysisProcess::ReportInputError(int type, const std::string& device, const std::string& path)
{
    inputErrors.push_back(std::to_string(type) + " " + device + ": cannot read " + path);
}

// Loads both tables of device d on first use and answers later calls from the marks. True means
// the device is not known to be unreadable, which includes a device with no files; false means a
// bad index, no task or a failed read.
bool CAnalysisProcess::ReadRouteTables(std::size_t d, int type)
{
    if (d >= routeTablesRead.size() || d >= routeTableFiles.size() || !element || d >= element->devices.size())
        return false;
    if (routeTablesRead[d])
        return !unreadableRouteTables.count(static_cast<int>(d));
    // Marked before the read, so a failed file is neither read nor reported again on the next
    // call.
    routeTablesRead[d] = 1;
    RoutingTable& base = baseRouteTables[d];
    RoutingTable& current = currentRouteTables[d];
    const std::string& name = element->devices[d].name;
    base.SetDeviceName(name);
    current.SetDeviceName(name);
    const RouteTableFiles& files = routeTableFiles[d];
    // If either path is missing, both tables stay empty, so a one-sided device does not look like
    // one whose routes were all added or deleted.
    if (files.base.empty() || files.current.empty())
        return true;
    // Both files are read before either result is tested, so two bad files give two messages.
    const bool baseRead = base.ReadRTData(files.base);
    const bool currentRead = current.ReadRTData(files.current);
    if (baseRead && currentRead)
        return true;
    // An unreadable table is no evidence of changed routes: the device is
    // left out and the file reported.
    if (!baseRead)
        ReportInputError(type, name, files.base);
    if (!currentRead)
        ReportInputError(type, name, files.current);
    base.Clear();
    current.Clear();
    unreadableRouteTables.insert(static_cast<int>(d));
    return false;
}

void CAnalysisProcess::ReadAllRouteTables(int type)
{
    for (std::size_t d = 0; d < routeTablesRead.size(); ++d) {
        if (!CanContinue())
            break;
        ReadRouteTables(d, type);
    }
}

void CAnalysisProcess::DropRouteTables(std::size_t d)
{
    // Unreadable devices keep their marks; clearing them would bring another read and a second
    // report.
    if (d >= routeTablesRead.size() || unreadableRouteTables.count(static_cast<int>(d)))
        return;
    baseRouteTables[d] = RoutingTable();
    currentRouteTables[d] = RoutingTable();
    // Clearing the mark lets the next ReadRouteTables load the device again from the paths still
    // kept.
    routeTablesRead[d] = 0;
}

void CAnalysisProcess::Initialize(CTaskElement* e, const char* baseDataSetName, const char* currentDataSetName,
                                  bool volatile* flag)
{
    // The task is kept by pointer and used during later analyses, so it must outlive them. A null
    // task returns before Clear and leaves the former results in place.
    element = e;
    if (!element)
        return;
    baseName = baseDataSetName ? baseDataSetName : "";
    currentName = currentDataSetName ? currentDataSetName : "";
    Clear();
    inputErrors.clear();
    // Has to follow Clear, which sets the pointer to null.
    stopFlag = flag;
    taskName = element->taskName;

    baseDataSet = std::make_unique<QXDataSet>();
    baseDataSet->SetDataSet(baseName);
    currentDataSet = std::make_unique<QXDataSet>();
    currentDataSet->SetDataSet(currentName);

    currentVirtual = element->currentVirtual;
    baseVirtual = element->baseVirtual;
    subnetCluster.useCluster = element->subnetCluster.useCluster;
    subnetCluster.name = element->subnetCluster.name;
    subnetCluster.designTask = element->subnetCluster.designTask;
    subnetCluster.filterClusterId = element->subnetCluster.filterClusterId;
    subnetCluster.clusterManager = element->subnetCluster.clusterManager;
    devices = element->devices;

    p2pPaths = element->p2pPaths;
    routePropagations = element->routePropagations;
    mp2mpConnections = element->mp2mpConnections;
    // Objects belonging to the applications join those listed directly in the task, so the
    // comparers walk one collection of each kind.
    for (const CKelApplicationContainer& app : element->applications) {
        p2pPaths.insert(app.p2pPaths.begin(), app.p2pPaths.end());
        routePropagations.insert(app.routePropagations.begin(), app.routePropagations.end());
        mp2mpConnections.insert(app.mp2mpConnections.begin(), app.mp2mpConnections.end());
    }
    // Nulls are removed here because comparers such as the route propagation one dereference the
    // pointers unchecked.
    p2pPaths.erase(nullptr);
    routePropagations.erase(nullptr);
    mp2mpConnections.erase(nullptr);

    // All per-device vectors share the length and order of the task's devices; index d means the
    // same device in each of them, and the bounds checks elsewhere rely on it.
    baseRouteTables.assign(element->devices.size(), RoutingTable());
    currentRouteTables.assign(element->devices.size(), RoutingTable());
    routeTableFiles.assign(element->devices.size(), RouteTableFiles());
    routeTablesRead.assign(element->devices.size(), 0);
    routeTablesLoaded = false;
    unreadableRouteTables.clear();

    for (auto& table : tables) {
        table->taskName = taskName;
        table->baseName = baseName;
        table->currentName = currentName;
        table->devices = devices;
        table->baseVirtual = element->baseVirtual;
        table->currentVirtual = element->currentVirtual;
    }
}

void CAnalysisProcess::BuildHopLists()
{
    // Until a route-table comparison has read the tables there is nothing to
    // group, and the next Analyze tries again.
    if (!GetCurrentGNI() || !element)
        return;
    // A build that found no current subnet leaves no numbering worth keeping.
    baseGroups.clear();
    groupCounter = 0;
    // The -1 is no analysis type; it only shows up as the prefix of any read error reported from
    // here.
    if (routeTablesLoaded)
        ReadAllRouteTables(-1);
    // The counter runs on from one call to the next, so names are unique over both sides: after
    // group_1 to group_3 for the current tables, the first base group is group_4.
    BuildHopList(currentRouteTables, currentGroups);
    BuildHopList(baseRouteTables, baseGroups);
}

// Puts subnets that are forwarded over the same hops into one group. For each subnet it gathers
// the next hops of all devices, then joins a group with equal hops or opens a new one. A stop
// request leaves the groups built so far.
void CAnalysisProcess::BuildHopList(const std::vector<RoutingTable>& tables, std::vector<SubnetGroup>& groups)
{
    const IGniAccess* model = GetCurrentGNI();
    std::set<SubnetEntry> subnets;
    CollectRouteSubnets(tables, subnets);
    const std::size_t deviceCount = std::min(devices.size(), tables.size());
    for (const SubnetEntry& subnet : subnets) {
        if (!CanContinue())
            return;
        HopList hops;
        const IpLocation location(subnet.addr, subnet.mask);
        for (std::size_t d = 0; d < deviceCount; ++d) {
            // Finds the route that would carry the subnet, which may be for another prefix; its
            // own location is then used to fetch all entries alike.
            const RoutingTableEntry* entry = tables[d].GetPossibleEntry(location);
            if (!entry)
                continue;
            // Every equal-cost route the table forwards the subnet by.
            for (const RoutingTableEntry* e : tables[d].GetRouteEntries(entry->location())) {
                GniInterface owner;
                // A next hop whose address belongs to no known device's interface cannot be shown
                // as a device-to-device hop and is left out.
                if (!model->getInterface(e->nextHop, owner) || owner.device.empty())
                    continue;
                RoutingHop hop;
                hop.device = devices[d].name;
                hop.nextHopAddr = e->nextHop;
                hop.nextDevice = owner.device;
                hop.outInterface = e->outInterface.empty() ? owner.name : e->outInterface;
                hops.emplace(devices[d].name, hop);
            }
        }
        const int found = FindGroupByHops(groups, hops);
        if (found >= 0) {
            groups[static_cast<std::size_t>(found)].subnets.insert(subnet);
            continue;
        }
        SubnetGroup group;
        group.name = "group_" + std::to_string(groupCounter + 1);
        ++groupCounter;
        group.subnets.insert(subnet);
        group.hops = std::move(hops);
        groups.push_back(std::move(group));
    }
}

void CAnalysisProcess::Analyze(int type, const char* resultFile)
{
    // Empty groups are taken as not built yet, so each call tries again until the current side has
    // some.
    if (currentGroups.empty())
        BuildHopLists();
    // A type without a comparer skips the run but is still saved below. The comparer lives only in
    // this block, so a swapped data set is back in place before the result file is written.
    if (std::unique_ptr<CAnalysisCompare> comparer = CreateComparer(type, this)) {
        // No exception leaves the library; the comparer's destructor puts
        // back what its run had changed (a swapped data set).
        try {
            comparer->Run();
        } catch (const std::exception& e) {
            inputErrors.push_back(std::to_string(type) + ": analysis stopped: " + e.what());
        }
    }
    if (!validType(type))
        return;
    // The details go back to the file they are read from on demand: a table
    // whose file could not be written keeps them, and the failure is told.
    const std::string file = resultFile ? resultFile : "";
    if (!SaveResultFile(type, file, *this)) {
        // An empty file name is not reported as an error; the details just stay in memory.
        if (!file.empty())
            inputErrors.push_back(std::to_string(type) + ": the result file " + file + " could not be written");
        return;
    }
    CAnalysisResult& table = *tables[type];
    // Only the detail tables are emptied. The rows and their cells remain, so the summary can
    // still be read without the file.
    for (CResultRow* row : table.rows) {
        if (!row)
            continue;
        row->detail.ClearRows();
        if (IAnalysisResultBase* second = row->GetSecondDetail())
            second->ClearRows();
    }
}

// Empties the rows and names of one table but keeps its column titles and devices, so it can be
// filled again.
void CAnalysisProcess::ResetResult(int type)
{
    CAnalysisResult* table = Table(type);
    if (!table)
        return;
    table->taskName.clear();
    table->baseName.clear();
    table->currentName.clear();
    table->ClearRows();
}

// Serves both Initialize and the destructor. The table objects and their titles survive, while
// inputErrors is left alone and is emptied by Initialize.
void CAnalysisProcess::Clear()
{
    for (auto& table : tables)
        if (table)
            table->ClearRows();
    stopFlag = nullptr;
    groupCounter = 0;
    currentGroups.clear();
    baseGroups.clear();
    baseRouteTables.clear();
    currentRouteTables.clear();
    routeTableFiles.clear();
    routeTablesRead.clear();
    routeTablesLoaded = false;
    unreadableRouteTables.clear();
    baseDataSet.reset();
    currentDataSet.reset();
}

void CAnalysisProcess::SaveSummary(const char* file, int maxRowsPerTable)
{
    SaveSummaryFile(file ? file : "", *this, maxRowsPerTable);
}

// Picks the reader by file name: a marker anywhere in it, as in "x$RouteTableBySubnet.xml",
// selects the markup reader, and other names go to the DOM one. A null name gives -1.
int CAnalysisProcess::LoadResult(const char* file)
{
    if (!file)
        return -1;
    const std::string name = file;
    for (const char* marker : {"$RouteTableByDevice", "$RouteTableBySubnet", "$RouteTableByPropagation"})
        if (name.find(marker) != std::string::npos)
            return LoadResultFileMarkup(name, *this);
    return LoadResultFileDom(name, *this);
}

void CAnalysisProcess::LoadSummary(const char* file) { LoadSummaryFile(file ? file : "", *this); }

IAnalysisProcess* CreateAnalysisProcess() { return new (std::nothrow) CAnalysisProcess(); }

// The shared instance is built on the first call and lives until the program ends. It must not be
// given to DeleteAnalysisProcess, which is for objects made by CreateAnalysisProcess.
IAnalysisProcess* GetAnalysisProcess()
{
    static CAnalysisProcess process;
    return &process;
}

void DeleteAnalysisProcess(IAnalysisProcess* process)
{
    // The interface has no virtual destructor.
    delete static_cast<CAnalysisProcess*>(process);
}
