/*
 * Prepares a small network and its route files, then gives the tests short calls for running
 * comparisons on them. SetUp writes the files and fills the element; a test may change both, then
 * calls Init and after that Analyze, whose tables it reads through Table, Cells or Dump. The
 * process, notifier and stop flag are shared by all runs within one test.
 */
#pragma once
// Three devices with routing tables in two data sets ("base", "cur"), live
// and simulated, the network model that names the next hops, and a dump of
// a result table (cells joined by "|", details indented) for golden files.
#include "Workspace.h"
#include "RecordingNotifier.h"

#include "outside/netmodel/GniAccess.h"
#include "resultdiff/CAnalysisCompare.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <string>

class RouteFixture : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        network.AddInterface("10.1.1.2", "R2", "Gi0/0");
        network.AddInterface("10.1.1.3", "R3", "Gi0/0");
        SetCurrentGNI(&network);
        // R1: 10.3/16 moves to another next hop, 10.4/16 goes, 10.5/16 comes.
        WriteRoutes("base", "RouteTable", "R1",
                    "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 1 10.1.1.2 Gi0/0\n10.3.0.0/16 1 10.1.1.2 Gi0/0\n"
                    "10.4.0.0/16 1 10.1.1.3 Gi0/0\n");
        // Each side has 4 subnets, 5 taken together. Three of them differ: 10.3 by its next hop,
        // 10.4 and 10.5 by being on one side only.
        WriteRoutes("cur", "RouteTable", "R1",
                    "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 1 10.1.1.2 Gi0/0\n10.3.0.0/16 1 10.1.1.3 Gi0/0\n"
                    "10.5.0.0/16 1 10.1.1.2 Gi0/0\n");
        // R2: unchanged.
        for (const char* ds : {"base", "cur"})
            WriteRoutes(ds, "RouteTable", "R2", "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 3 - Gi0/1\n");
        // R3: no current table, so it is never compared.
        WriteRoutes("base", "RouteTable", "R3", "10.4.0.0/16 3 - Gi0/1\n");
        element.devices = {{"R1", 1}, {"R2", 1}, {"R3", 1}};
        process.SetNotifier(&notifier);
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, so it is reset before the fixture
        // goes away.
        SetCurrentGNI(nullptr);
        WorkspaceTest::TearDown();
    }

    void WriteRoutes(const std::string& ds, const std::string& sub, const std::string& device,
                     const std::string& text)
    {
        WriteData(ds, sub, device + ".rt", text);
    }
    void Init(bool volatile* flag)
    {
        process.Initialize(&element, "base", "cur", flag);
        // Only the events are cleared. The notifier's row count runs on, so stopAfterRows counts
        // across several Init calls.
        notifier.events.clear();
    }
    void Analyze(int type) { process.Analyze(type, (root + "/r" + std::to_string(type) + ".xml").c_str()); }
    IAnalysisResultBase* Table(int type) { return process.GetResult(type); }
    std::vector<std::string> Cells(int type, int row) { return *Table(type)->GetRowCells(row); }

    static std::string Dump(IAnalysisResultBase* table, const std::string& indent = "")
    {
        std::string out;
        for (int r = 0; r < table->GetRowCount(); ++r) {
            std::string line;
            bool first = true;
            for (const std::string& c : *table->GetRowCells(r)) {
                // Uses a flag instead of testing for an empty line, because the first cell may be
                // empty: "" and "x" give "|x".
                line += (first ? "" : "|") + c;
                first = false;
            }
            out += indent + line + "\n";
            if (IAnalysisResultBase* d = table->GetDetail(r))
                out += Dump(d, indent + "  ");
            // Null for rows without a second detail, which are then skipped.
            if (IAnalysisResultBase* d = table->GetSecondDetail(r))
                out += Dump(d, indent + "  ~ ");
        }
        return out;
    }

    GniAddressTable network;
    CTaskElement element;
    CAnalysisProcess process;
    RecordingNotifier notifier;
    volatile bool stop = false;
};
