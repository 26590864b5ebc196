#pragma once
// The program's route-table centre: comparing the route tables of the open
// workspace's routers between two of its data sets is resultdiff's analysis
// of route tables by device, run on the GUI thread and shown as its result
// table. One object (Instance, also the creator that start-up installs). It
// also takes the route-table compare command when that reaches the main
// frame's routing (its receiver on the message bus, while installed).
#include "outside/devicebridge/GuiRTCenter.h"

#include <memory>
#include <string>
#include <vector>

class GuiRTCenterImpl : public GuiRTCenter {
public:
    // The analysis type of route tables by device.
    static constexpr int kRouteTablesByDevice = 1;

    // The compared table: its column titles and rows of text cells.
    struct Comparison {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> inputErrors;
    };

    static GuiRTCenterImpl* Instance();
    static CQXAdaptorBase* Create() { return Instance(); }
    // Registers and unregisters the command receiver.
    static void Install();
    static void Remove();

    // The user picks two data sets; the device's route tables (every
    // layer-3 device of the workspace for an empty name) are compared and the
    // result shown. The number of result rows; -1 without a workspace, when
    // the user cancels or picks the workspace itself, or when the comparison
    // fails (the user is told why).
    int CompareRoutingTables(const std::string& name, int a, int b, int c, int d, bool flag) override;

    // The comparison of the devices between two data sets of the open
    // workspace; false with the reason in error.
    static bool Compare(const std::vector<std::string>& devices, const std::string& baseDataSet,
                        const std::string& currentDataSet, Comparison& out, std::string& error);

private:
    GuiRTCenterImpl() = default;
    static void ShowResult(const std::string& device, const std::string& base, const std::string& current,
                           const Comparison& result);
};
