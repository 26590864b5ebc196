#pragma once
// The analysis process: one result table per analysis type (owned), the two
// data sets and per-device route tables of the run (owned), and the host's
// element, stop flag and notifier (not owned). Comparers read the fields
// directly.
#include "outside/basekit/QXDataSet.h"
#include "outside/netaddrlib/RoutingTable.h"
#include "resultdiff/CAnalysisResult.h"
#include "resultdiff/CSubnetClusterContainer.h"
#include "resultdiff/IAnalysisProcess.h"
#include "resultdiff/SubnetGroup.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CResultRow;
class P2pDime;
class RoutePropagation;
class Mp2mpConnection;

class CAnalysisProcess final : public IAnalysisProcess {
public:
    static constexpr int kTypeCount = 22;

    CAnalysisProcess();
    ~CAnalysisProcess();
    CAnalysisProcess(const CAnalysisProcess&) = delete;
    CAnalysisProcess& operator=(const CAnalysisProcess&) = delete;

    IAnalysisResultBase* GetResult(int type) override;
    void Analyze(int type, const char* resultFile) override;
    void ResetResult(int type) override;
    void Clear() override;
    void SaveSummary(const char* file, int maxRowsPerTable) override;
    int LoadResult(const char* file) override;
    void LoadSummary(const char* file) override;
    const char* GetBaseName() override { return baseName.c_str(); }
    const char* GetCurrentName() override { return currentName.c_str(); }
    bool IsBaseVirtual() override { return baseVirtual; }
    bool IsCurrentVirtual() override { return currentVirtual; }
    std::vector<DeviceEntry> GetDevices() override { return devices; }
    std::string GetTaskName() override { return taskName; }
    void Initialize(CTaskElement* element, const char* baseDataSet, const char* currentDataSet,
                    bool volatile* stopFlag) override;
    void SetNotifier(IAnalysisProcessNotifier* n) override { notifier = n; }
    std::vector<std::string> GetInputErrors() override { return inputErrors; }

    // For the comparers.
    // True when the host has asked to stop (a flag was given and reads true).
    bool StopRequested() const;
    // Loops go on while no stop is requested.
    bool CanContinue() const { return !StopRequested(); }
    void NotifyRowAdded(int type, CResultRow* row, int extra);
    void NotifyTableDone(int type, IAnalysisResultBase* table, int extra);
    // Records an input file that exists but cannot be read.
    void ReportInputError(int type, const std::string& device, const std::string& path);
    CAnalysisResult* Table(int type) const;
    // Replaces the table of a type (0 to 21); the process owns it.
    void InstallTable(int type, std::unique_ptr<CAnalysisResult> table);

    CSubnetClusterContainer subnetCluster;
    CTaskElement* element = nullptr;
    std::string taskName;
    std::string baseName;
    std::string currentName;
    bool baseVirtual = false;
    bool currentVirtual = false;
    std::array<std::unique_ptr<CAnalysisResult>, kTypeCount> tables;
    std::unique_ptr<QXDataSet> baseDataSet;
    std::unique_ptr<QXDataSet> currentDataSet;
    // The first route-table comparer of a run chooses each device's two
    // files (and sets routeTablesLoaded); a device's tables are read from
    // them when a comparer asks: all at once, or a device at a time by a
    // comparer that streams them.
    bool routeTablesLoaded = false;
    std::vector<RoutingTable> baseRouteTables;      // one per element device
    std::vector<RoutingTable> currentRouteTables;
    struct RouteTableFiles {
        std::string base, current;
    };
    std::vector<RouteTableFiles> routeTableFiles;   // chosen files, one per element device
    std::vector<char> routeTablesRead;              // the device's tables were read (or cannot be)
    std::vector<DeviceEntry> devices;
    int groupCounter = 0;
    std::set<P2pDime*> p2pPaths;
    std::set<RoutePropagation*> routePropagations;
    std::set<Mp2mpConnection*> mp2mpConnections;
    std::vector<SubnetGroup> currentGroups;
    std::vector<SubnetGroup> baseGroups;
    bool volatile* stopFlag = nullptr;
    IAnalysisProcessNotifier* notifier = nullptr;
    std::vector<std::string> inputErrors;

    // Devices (element indexes) whose route-table file exists but could not
    // be read; the route-table comparers leave them out.
    std::set<int> unreadableRouteTables;

    // Reads the device's two tables from the chosen files unless they were
    // read; an unreadable one is reported once under the type, and the
    // device left out. True when the device's tables are in memory.
    bool ReadRouteTables(std::size_t device, int type);
    // Every device's (until a stop is asked for).
    void ReadAllRouteTables(int type);
    // Frees the device's tables; a later reader reads them again.
    void DropRouteTables(std::size_t device);

    // Column titles of each type's table.
    static const std::vector<std::string>& ColumnTitles(int type);

    // Groups the subnets of both sides by their hops (current side first,
    // numbered on from groupCounter); needs the route tables and the
    // workspace's network model. Called by Analyze while no group exists.
    void BuildHopLists();

private:
    void BuildHopList(const std::vector<RoutingTable>& tables, std::vector<SubnetGroup>& groups);
};
