#pragma once
// The operations behind the device context menu of maps and of the object browser. Most of them
// hand one command to a centre of devicebridge; the command table, the configuration-file
// replacement and addition, the live-configuration offer and the ping and traceroute routing are
// their own. Everything that changes the workspace asks the workspace root first
// (CheckWorkspaceChange) and stops silently when it refuses. GUI thread only; message boxes and
// dialogs block the caller.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class QWidget;
class QXFileSystem;
struct DeviceListItem;
struct MapOpContext;
class CTopologyBaseView;
class DimeEntity;
class RoutingPath;
namespace docbase { class Node; }

class CContextHelper {
public:
    // The device context menu's commands (the program's resource ids).
    static constexpr UINT ID_MODIFY_GENERIC_DEVICE = 32776;
    static constexpr UINT ID_NEW_LIVECLI = 33048;
    static constexpr UINT ID_PING_DEVICE = 33050;
    static constexpr UINT ID_SET_ACSINFO = 33051;
    static constexpr UINT ID_SHOW_CONFIG_FILE = 33052;
    static constexpr UINT ID_TRACEROUTE_DEVICE = 33057;
    static constexpr UINT ID_UPDATE_DEVICE_CONFIG = 33058;
    static constexpr UINT ID_DELETE_DEVICE_CONFIG = 33059;
    static constexpr UINT ID_KELMAP_KELROUTE_ADDTO_DEVLIST = 33140;
    static constexpr UINT ID_KELMAP_KELROUTE_DEVICES_REMOVE = 33141;
    static constexpr UINT ID_SET_AS_IOS = 33263;
    static constexpr UINT ID_KELMAP_DISCOVERCDPNEIGHBOR = 33376;
    static constexpr UINT ID_GUI_KELMAP_EDIT_SWITCH = 33498;
    static constexpr UINT ID_TRACEROUTE_DEVICE_FROM = 33604;
    static constexpr UINT ID_KELMAP_DISCOVERL2TOPOLOGY = 33612;
    static constexpr UINT ID_GUI_KELMAP_SWITCH_PORTMAPPER = 33620;
    static constexpr UINT ID_GUI_KELMAP_ONEIP_MAPPER = 33621;
    static constexpr UINT ID_GUI_KELMAP_PORTMAPPER_INCURRENTDATASET = 33644;
    static constexpr UINT ID_GUI_KELMAP_PORTMAPPER_IMPORT = 33645;
    static constexpr UINT ID_GUI_KELMAP_PORTMAPPER_EXPORT = 33646;
    static constexpr UINT ID_DEVICE_BAR_CONFIG_DESIGN_READER = 33872;
    static constexpr UINT ID_GUI_ADD_SWITCH_TO_LAN = 33926;
    static constexpr UINT ID_GUI_ADD_LAN_TO_SWITCH = 33927;
    static constexpr UINT ID_GUI_VIEW_LAN_ONEIP_TABLE = 33957;
    static constexpr UINT ID_DIAGRAM_DEVICE = 34205;
    static constexpr UINT kFirstToolId = 20;
    static constexpr UINT kLastToolId = 29;
    // An IP-address object on a map.
    static constexpr int kAddressObjectType = 1036;
    // With an empty name, ping and traceroute of this type ask the user for the target.
    static constexpr int kRouterType = 1000;

    // Runs one command for the device; an id outside the table does nothing.
    static void ExecuteDeviceCommand(UINT command, const char* name, int type, MapOpContext* context);

    // --- external tools (ids 20 to 29) ---
    static void LoadExternalTools(const std::string& name, int type);
    static void LaunchExternalTool(UINT id);

    // --- ping and traceroute ---
    static bool CheckIpAddress(const char* text);
    static bool PingDevice(const char* name, int type);
    static bool TracerouteDevice(const char* name, int type);
    static bool ProxyPingDevice(const char* name, int type);
    static bool PingAddress(const char* address, int type);
    static int PingFromDevice(void* object, int* value);
    static int TracerouteFromDevice(const char* name, int type, const char* source, const char* destination,
                                    int value, const char* text);

    // --- configuration files ---
    static void ShowConfigFile(const char* name, int type, MapOpContext* context);
    static void ShowLiveConfigFile(const char* name, int type);
    static void CompareDeviceConfigFiles(const char* name, int type, MapOpContext* context, const char* dataSetHint);
    static bool RetrieveLiveConfig(const char* name, int type);
    static bool RetrieveLiveConfigMode2(const char* name, int type);
    // Asks whether the retrieved live configuration replaces the workspace file (only Yes goes on;
    // "View file..." shows the file and keeps the question open).
    static bool OfferLiveConfigUpdate(const char* name, int type, std::string* path);
    static bool ReplaceDeviceConfigFile(const char* name, int type, const char* newPath, bool announce);
    static void ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>& devices, const char* folder);
    static bool UpdateDeviceConfig(const char* name, int type);
    static char DeleteDeviceConfig(const char* name, int type, bool showError);
    static void AddConfigFile(const char* source, const char* displayName, const char* target, int type,
                              int* added, int* failed);

    // --- access settings and snapshots ---
    static bool SetDeviceAccessInfo(const char* name, int type);
    static void SnapshotCenterOp26AndSaveAccess(const std::string& name);
    static void SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>& names);
    static void SaveUnknownDeviceAccessInfo();

    // --- forwarders ---
    static bool NewInterfaceLiveCli(const char* name, int value, const char* text);
    static int LiveAccessOp22(int a, int b, int c, int d);
    static void LiveAccessOp56();
    static int DatasetCenterOp26(int a, int b);
    static void RTCenterOp5(const char* name, int value);
    static void RTCenterOp24(const char* name, int value);
    static void RTCenterOp7(const char* name, int value, docbase::Node* node);
    static int RTCenterOp25(const char* name, int a, int b, int c, int d);
    static int RunPathDiscovery(void* discovery, int a, int b);
    static int GuiPathOp8(int a, int b, int c, int d, int e, int f);
    static int GuiPathOp9(int a, int b, int c);
    static int CollaborationOp13(int a, int b);

    // Lets the live-access centre's retrievals end here: a failure is shown, a retrieval for the
    // workspace (mode 0) offers to replace the workspace file. Called once at start.
    static void InstallLiveAccessReports();

    // --- paths ---
    // Draws the path on a layer-3 map (the active one, else a new one) in a colour of its own and
    // centres the view on its first hop. False with a message when there is no path.
    static bool ShowRoutingPath(const RoutingPath* path, bool inActiveMap);
    // Searches the paths between two devices of the workspace and draws them on a layer-3 map.
    static void ShowPathsBetweenPoints(const std::string& source, const std::string& destination, QWidget* parent,
                                       DimeEntity* entity, bool askMaximum);
    // The path colour rule: red below 255, green below min(255, 350 - red), blue below
    // min(255, 350 - red - green), as red | green << 8 | blue << 16.
    static unsigned RoutingPathColour(unsigned seed);
    // The active layer-3 map view; without one (or with newMap) a new layer-3 map is opened and
    // the view asked for once more.
    static CTopologyBaseView* ActiveLayer3View(bool newMap = false);

    // The program's main window (the parent of the centres' windows); null without one.
    static QWidget* MainWindow();
    // The workspace-change check.
    static bool WorkspaceMayChange();
};
