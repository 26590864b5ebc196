#pragma once
// The changes the device tools make to the open workspace's configuration files, and the look-ups
// they need of its network model: a device's type and files, the host name a configuration names.
// Each change rebuilds the workspace's network afterwards so that every view reads the new model.
// One object for the program (Instance); a test may install its own (SetInstance, not owned).
#include <string>
#include <vector>

class CBaseline;
class CNetworkBase;
class DeviceSetting;
class QXFileSystem;

class WorkspaceConfigOps {
public:
    static WorkspaceConfigOps* Instance();
    // Null puts the program's own object back.
    static void SetInstance(WorkspaceConfigOps* ops);

    virtual ~WorkspaceConfigOps() = default;

    // --- the open workspace ---
    static CBaseline* GetBaseline();
    static CNetworkBase* GetNetwork();
    static QXFileSystem* GetFileSystem();
    // The device's sub type in the model (its main type when no finer one is known); 0 when the
    // model does not know the device.
    static int GetDeviceType(const std::string& name);
    static bool IsKnownDevice(const std::string& name);
    static std::string GetConfigFileName(const std::string& name);
    // The device's workspace configuration file; empty when unknown.
    static std::string GetWorkspaceConfigPath(const std::string& name);
    static DeviceSetting* GetDeviceSetting(const std::string& name);
    // The device whose management address or interface address is the dotted text.
    static std::string FindDeviceByAddress(const std::string& address);

    // --- configuration texts ---
    // The host name a configuration file (or text) names; empty when none.
    static std::string ParseHostName(const std::string& path);
    static std::string ParseHostNameFromText(const std::string& text);
    // The host name as a file name ("/" and other unsafe characters replaced).
    static std::string TransformHostName(const std::string& name);

    // --- changes (each false with error set on failure) ---
    // Copies the file over the device's workspace file.
    virtual bool ReplaceDeviceConfigFile(const std::string& name, int type, const std::string& path,
                                         std::string& error);
    // Writes content as the workspace file at path; newPath gets the file's path afterwards.
    // 0 or more on success.
    virtual int ReplaceDeviceConfigText(const std::string& path, const std::string& content, std::string& newPath,
                                        std::string& error);
    virtual bool DeleteDevices(const std::vector<std::string>& names, std::string& error);
    // Keeps the given sub type in the device's access setting.
    virtual bool SetDeviceType(const std::string& name, int type, std::string& error);
    // Copies a configuration file into the workspace as a new device.
    virtual bool AddDeviceFile(const std::string& path, int type, std::string& error);

protected:
    static bool Rebuild(std::string& error);
};
