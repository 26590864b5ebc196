#pragma once
// Base of the route-table comparers: reads every device's base and current
// routing table once per Initialize (the first route-table comparer's file
// choice decides for all later ones), and runs the per-device comparison that
// classifies each pair of routes and tallies the classes per destination
// subnet. Derived comparers choose the files, limit the entries and turn the
// tallies into rows through the virtual operations below.
#include "outside/netaddrlib/SubnetEntry.h"
#include "outside/netaddrlib/SubnetListData.h"
#include "resultdiff/CAnalysisCompare.h"
#include "resultdiff/DeviceEntry.h"

#include <map>
#include <set>
#include <string>

class QXDataSet;
class SubnetCluster;
using SubnetList = SubnetListData;

struct RouteChangeCounts {
    int unchanged = 0;
    int added = 0;
    int deleted = 0;
    int modified = 0;
};
using RouteChangeMap = std::map<SubnetEntry, RouteChangeCounts>;
// Indexes of the route entries of a table that take part.
using EntryFilter = std::set<int>;

class CAnalysisCompareRT : public CAnalysisCompare {
public:
    using CAnalysisCompare::CAnalysisCompare;

    void LoadData() override;
    void Compare() override;

    virtual int GetDetailExtraValue(const DeviceEntry& device, const SubnetEntry& subnet, int changes);
    virtual void OnEntryCompared(bool changed, const SubnetEntry& subnet, const DeviceEntry& device);
    virtual void OnDeviceCompared(RouteChangeMap& counts, int deviceIndex, int& runCounter, EntryFilter* baseFilter,
                                  EntryFilter* currentFilter);
    virtual void OnAllDevicesCompared(int& runCounter);
    virtual std::string GetBaseRouteTablePath(const DeviceEntry& device);
    virtual std::string GetCurrentRouteTablePath(const DeviceEntry& device);
    // Null compares every entry; an override fills storage and returns it.
    virtual EntryFilter* GetBaseSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex);
    virtual EntryFilter* GetCurrentSubnetFilter(const DeviceEntry& device, EntryFilter& storage, int deviceIndex);
    virtual std::string GetChangeText(bool unchanged);
    virtual bool IsBaseRouteTableMissing(int deviceIndex, const DeviceEntry& device);

    // The simulated or the live routing table file of the device in the data set.
    static std::string GetRouteTablePath(bool simulated, const QXDataSet& dataSet, const std::string& deviceName);

    // The element's filter cluster, or null.
    SubnetCluster* FindFilterCluster() const;
    bool FillFilterFromSubnets(const SubnetList* list, EntryFilter& storage, int deviceIndex, bool currentSide) const;
    bool FillFilterFromPNList(const DeviceEntry& device, EntryFilter& storage, int deviceIndex, bool currentSide) const;
    bool FillFilterFromUPNList(const DeviceEntry& device, EntryFilter& storage, int deviceIndex,
                               bool currentSide) const;
    // The two row layouts of the live and simulated comparers.
    void BuildChangedSubnetRows(RouteChangeMap& counts, int deviceIndex, int type, int columnCount);
    void BuildGroupedSubnetRows(RouteChangeMap& counts, int deviceIndex, int type, int columnCount,
                                EntryFilter* baseFilter, EntryFilter* currentFilter);

protected:
    // True for a comparer that needs a device's tables only while it
    // compares that device: Compare then reads and frees them in turn.
    virtual bool StreamsRouteTables() const { return false; }
    // The analysis type, for error reports.
    virtual int AnalysisType() const { return -1; }
    // Both routing table files of the device are known and were read.
    bool DeviceComparable(int deviceIndex, const DeviceEntry& device);
};
