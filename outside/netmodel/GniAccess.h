#pragma once
// The workspace's network model as the route comparers ask it: which
// interface, of which device, holds an address. The host installs its model
// with SetCurrentGNI (and removes it before the model goes); null while no
// workspace is open. Not owned.
#include <map>
#include <string>

struct GniInterface {
    std::string device;   // the device that holds the interface
    std::string name;     // the interface's name
};

class IGniAccess {
public:
    virtual ~IGniAccess() = default;
    // The interface whose address is the dotted text; false when none.
    virtual bool getInterface(const std::string& address, GniInterface& out) const = 0;
};

IGniAccess* GetCurrentGNI();
void SetCurrentGNI(IGniAccess* model);

// A model given as a table of addresses (hosts that keep their own model,
// tests).
class GniAddressTable : public IGniAccess {
public:
    void AddInterface(const std::string& address, const std::string& device, const std::string& name)
    {
        m_byAddress[address] = GniInterface{device, name};
    }
    bool getInterface(const std::string& address, GniInterface& out) const override;

private:
    std::map<std::string, GniInterface> m_byAddress;
};
