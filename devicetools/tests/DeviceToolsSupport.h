/*
 * Replaces the program's centres by recorders through SetCreator on the centre instances, and
 * opens a sample workspace for the file tests. A call made by the code under test goes to the
 * centre, from there to the recorder made by the creator, and ends as a line in the log that the
 * test reads. The recorders are static objects, so state set on them lasts from one test to the
 * next unless it is set back. Installing and removing follow the scope of the helper objects.
 */
#pragma once
// Test support of the device tools: recording centres (each call becomes one line of a shared
// log), installed for the life of a Recorders object, and the sample workspace opened through the
// workspace root.
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiL2MapCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/core/testsupport/SampleWorkspace.h"

#include <fstream>
#include <string>
#include <vector>

namespace devicetools_test {

// A local static in an inline function is one object for the whole program, so test files and
// recorders share it. It is emptied when a Recorders object is made, not when one goes.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Builds the common form of a log line, for example PingDevice(core-r1,1000).
inline std::string Call(const std::string& what, const std::string& name, int type)
{
    return what + "(" + name + "," + std::to_string(type) + ")";
}

// Logs live access calls and reports success without contacting a device. RetrieveLiveConfig
// writes no file, so a test that needs one has to create it.
class LiveRecorder : public GuiLiveAccessCenter {
public:
    static CQXAdaptorBase* Create() { static LiveRecorder r; return &r; }
    // The question is logged too, so "Busy" appears in an expected log wherever the code asked
    // before acting.
    bool IsLiveAccessBusy(QWidget*) override { Log().push_back("Busy"); return busy; }
    bool PingDevice(const std::string& n, int t, QWidget*) override { Log().push_back(Call("PingDevice", n, t)); return true; }
    bool PingAddress(const std::string& n, int t, QWidget*) override { Log().push_back(Call("PingAddress", n, t)); return true; }
    bool TracerouteDevice(const std::string& n, int t, QWidget*) override { Log().push_back(Call("TracerouteDevice", n, t)); return true; }
    bool TracerouteToAddress(const std::string& n, int t, QWidget*) override { Log().push_back(Call("TracerouteToAddress", n, t)); return true; }
    int TracerouteFromDevice(const std::string& n, int t, const std::string& a, const std::string& b, int v,
                             const std::string& c, QWidget*) override
    {
        Log().push_back(Call("TracerouteFromDevice", n, t) + "[" + a + "," + b + "," + std::to_string(v) + "," + c + "]");
        return 0;
    }
    bool NewLiveCli(const std::string& n, int t, const std::string& o) override { Log().push_back(Call("NewLiveCli", n, t) + "[" + o + "]"); return true; }
    bool SetAccessInfo(const std::string& n, int t, QWidget*) override { Log().push_back(Call("SetAccessInfo", n, t)); return true; }
    bool RetrieveLiveConfig(const std::string& n, int t, int mode, const std::string& set) override
    {
        Log().push_back(Call("RetrieveLiveConfig", n, t) + "[" + std::to_string(mode) + "," + set + "]");
        return true;
    }
    // The answer to IsLiveAccessBusy. A test that sets it has to set it back, because Recorders
    // leaves it as it is.
    bool busy = false;
};

class DeviceRecorder : public GuiDeviceCenter {
public:
    static CQXAdaptorBase* Create() { static DeviceRecorder r; return &r; }
    bool AddToDeviceList(const std::vector<DeviceListItem>& l, QWidget*, const std::string& text) override
    {
        // Records the first item and the number of items; at(0) throws on an empty list.
        Log().push_back(Call("AddToDeviceList", l.at(0).name, l.at(0).type) + "[" + std::to_string(l.size()) + "," + text + "]");
        return true;
    }
    bool RemoveFromDeviceList(const std::vector<DeviceListItem>& l) override
    {
        Log().push_back(Call("RemoveFromDeviceList", l.at(0).name, l.at(0).type) + "[" + std::to_string(l.size()) + "]");
        return true;
    }
};

class L2Recorder : public GuiL2MapCenter {
public:
    static CQXAdaptorBase* Create() { static L2Recorder r; return &r; }
// #op turns the method name into text, so the name in the log cannot drift from the method that
// was called. It fits only methods that take just a name and a type.
#define DT_RECORD(op) \
    bool op(const std::string& n, int t) override { Log().push_back(Call(#op, n, t)); return true; }
    DT_RECORD(DiscoverL2Topology)
    DT_RECORD(DiscoverCdpNeighbor)
    DT_RECORD(ImportPortMap)
    DT_RECORD(ExportPortMap)
    DT_RECORD(EditSwitch)
    DT_RECORD(OneIpMapper)
    DT_RECORD(AddSwitchToLan)
    DT_RECORD(ViewLanOneIpTable)
    DT_RECORD(AddLanToSwitch)
    DT_RECORD(SwitchPortMapper)
#undef DT_RECORD
    bool PortMapperInDataSet(const std::string& n, int t, const std::string& set, int mode) override
    {
        // Written out because it takes a data set and a mode as well, which go into the brackets.
        Log().push_back(Call("PortMapperInDataSet", n, t) + "[" + set + "," + std::to_string(mode) + "]");
        return true;
    }
};

class DesignRecorder : public GuiDesignCenter {
public:
    static CQXAdaptorBase* Create() { static DesignRecorder r; return &r; }
    bool OpenDesignReader(const std::string& n, int a, int b, int c, int d) override
    {
        // Takes no device type, so Call does not fit and the line is put together here.
        Log().push_back("OpenDesignReader(" + n + "," + std::to_string(a) + "," + std::to_string(b) + "," +
                        std::to_string(c) + "," + std::to_string(d) + ")");
        return true;
    }
};

// Installs the recorders and empties the log; puts the centres back when it goes.
class Recorders {
public:
    // The log is emptied before the recorders go in, so a test starts from nothing even if the
    // previous one left entries.
    Recorders()
        : m_live(GuiLiveAccessCenter::Instance()), m_device(GuiDeviceCenter::Instance()),
          m_l2(GuiL2MapCenter::Instance()), m_design(GuiDesignCenter::Instance())
    {
        Log().clear();
        m_live->SetCreator(&LiveRecorder::Create);
        m_device->SetCreator(&DeviceRecorder::Create);
        m_l2->SetCreator(&L2Recorder::Create);
        m_design->SetCreator(&DesignRecorder::Create);
    }
    ~Recorders()
    {
        // A null creator takes the recorder out. The creator set before is not remembered, so
        // Recorders objects must not be nested: the inner one would leave the outer one without
        // recorders.
        m_live->SetCreator(nullptr);
        m_device->SetCreator(nullptr);
        m_l2->SetCreator(nullptr);
        m_design->SetCreator(nullptr);
    }
    // Create hands out the same static object that the centre gets, so a flag set here is seen by
    // the code under test.
    LiveRecorder& live() { return *static_cast<LiveRecorder*>(LiveRecorder::Create()); }

private:
    GuiLiveAccessCenter* m_live;
    GuiDeviceCenter* m_device;
    GuiL2MapCenter* m_l2;
    GuiDesignCenter* m_design;
};

// The program's window centre with one active map view, installed while an ActiveView lives.
class ActiveViewCenter : public GuiCenter {
public:
    static CQXAdaptorBase* Create() { static ActiveViewCenter c; return &c; }
    platform::View* GetActiveView(bool) override { return active; }
    // Not owned, and null while no view is active. The view set here has to live as long as
    // commands may ask for it.
    CTopologyBaseView* active = nullptr;
};

struct ActiveView {
    ActiveView() : base(GuiCenter::Instance()) { base->SetCreator(&ActiveViewCenter::Create); }
    // The centre is static and would keep the address of a view that is gone, so the pointer is
    // cleared before the creator is taken out.
    ~ActiveView() { centre().active = nullptr; base->SetCreator(nullptr); }
    static ActiveViewCenter& centre() { return *static_cast<ActiveViewCenter*>(ActiveViewCenter::Create()); }
    GuiCenter* base;
};

// A map view that records the devices it is asked to diagram.
class DiagramView : public CTopologyBaseView {
public:
    bool AutoDiagramDevice(const std::string& name, int, int, int type) override
    {
        // The two numbers between name and type are not logged.
        Log().push_back(Call("AutoDiagramDevice", name, type));
        return true;
    }
};

// The sample workspace, open while the object lives.
class OpenWorkspace {
public:
    // A constructor cannot stop a test with ASSERT, so the outcome is kept, and each test has to
    // check ok() before it uses the workspace.
    OpenWorkspace() { m_open = QXRoot::Instance()->OpenBaseline(m_ws.folder()); }
    // Runs before the member m_ws is destroyed, so the workspace is closed while its
    // SampleWorkspace still exists.
    ~OpenWorkspace() { QXRoot::Instance()->CloseCurrentBaseline(false); }
    bool ok() const { return m_open; }
    std::string folder() const { return m_ws.folder(); }
    // Only builds the path, so it also serves for devices that have no file yet.
    std::string config(const std::string& name) const { return m_ws.folder() + "/Config/" + name + ".config"; }
    std::string file(const std::string& name) const { return m_ws.temp().file(name); }
    // A configuration text naming the host, written to a file of the temporary folder.
    std::string WriteConfig(const std::string& fileName, const std::string& host, const std::string& extra = "") const
    {
        const std::string path = file(fileName);
        std::ofstream(path) << "!\nhostname " << host << "\n!\ninterface Loopback0\n ip address 10.9.9.9 255.255.255.255\n"
                            << extra << "!\nend\n";
        return path;
    }

private:
    SampleWorkspace m_ws;
    bool m_open = false;
};

inline std::string ReadAll(const std::string& path)
{
    // Read as bytes, so comparisons include the line ends. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace devicetools_test
