#pragma once
// Access data learned for devices while reaching them (logins, communities, proxy), by the
// device's address, until it is copied into the devices' access settings. One object for the
// program; GUI thread only.
#include <map>
#include <string>

class DeviceSetting;

struct LearnedAccess {
    std::string user;
    std::string password;
    std::string enablePassword;
    std::string snmpRO;
    std::string snmpRW;
    int proxyId = 0;
    int accessMethod = 0; // 512 SSH, else telnet
    bool throughAppliance = false;
};

class LearnedDeviceAccess {
public:
    static constexpr int kAccessSsh = 512;

    static LearnedDeviceAccess& Instance();

    void Add(const std::string& address, const LearnedAccess& access) { m_devices[address] = access; }
    const std::map<std::string, LearnedAccess>& GetDevices() const { return m_devices; }
    void Clear() { m_devices.clear(); }

    // Fills the setting's empty fields from what was learned. Only the fields taken set their
    // bits in the access-method word, which keeps every other bit; the SSH or telnet choice and
    // its port change only when a login (user, password, enable password) was taken. A proxy id is
    // taken only where the setting has none. True when anything was taken.
    static bool MergeInto(DeviceSetting& setting, const LearnedAccess& access);

private:
    std::map<std::string, LearnedAccess> m_devices;
};
