#pragma once
// The known interface types: full names ("FastEthernet"), their short forms
// ("Fa"), default bandwidths in kbit/s and the kind of medium. A name is
// matched by its leading letters (and hyphens), without regard to case: the
// full name, a listed short form, or a prefix of two or more letters that fits
// one full name alone. The process-wide instance is made on first use and
// freed by Destroy.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class InterfaceTypeCfg {
public:
    enum class Medium { Broadcast, Serial, Other };

    struct InterfaceType {
        std::string fullName;
        std::vector<std::string> shortNames; // the first is the one written
        int bandwidth = 0;                   // kbit/s
        Medium medium = Medium::Other;
    };

    static InterfaceTypeCfg* Instance();
    static void Destroy();
    // Drops the loaded table; the next query loads it again.
    void Cleanup();

    // 0 for a name of no known type.
    int getBandwidth(const std::string& name) const;
    bool isBroadcast(const std::string& name) const;
    bool isSerial(const std::string& name) const;
    // "Fa0/1" -> "FastEthernet0/1"; a name of no known type comes back as it is.
    std::string getFullIfNameFromBkn(const std::string& name) const;
    // "FastEthernet0/1" (as an agent's interface description gives it) -> "Fa0/1".
    std::string getIfNameBknFromMib(const std::string& name) const;

    InterfaceTypeCfg(const InterfaceTypeCfg&) = delete;
    InterfaceTypeCfg& operator=(const InterfaceTypeCfg&) = delete;
    ~InterfaceTypeCfg();

private:
    InterfaceTypeCfg();
    // The type of the name's leading letters (a copy: Cleanup may run at any
    // time); `rest` gets the other characters.
    std::optional<InterfaceType> find(const std::string& name, std::string* rest) const;
    // The bandwidth and medium of the name's type, without a copy of it;
    // false for a name of no known type.
    bool findTraits(const std::string& name, int& bandwidth, Medium& medium) const;
    // The type of the leading letters; called with m_mutex held.
    const InterfaceType* findLocked(const std::string& prefix) const;

    mutable std::mutex m_mutex;
    mutable std::vector<InterfaceType> m_types;
};
