#pragma once
// What the IP detector knows about one word: an address, an address with
// mask length, a mask or a device name, looked up in the current network
// model (and the store's management addresses), or resolved by DNS.
#include <string>
#include <vector>

class GlobalNetworkInfo;

struct IPExplanation {
    int found = 0;
    int mainType = 0;
    int type = 0;
    std::string word;
    std::string addressWithMask;   // "a.b.c.d/len"
    std::string address;
    std::string manageWithMask;    // the device's management address, "a.b.c.d/len"
    std::string manage;            // and as an address
    std::string deviceName;
    std::string interfaceName;
    std::string explanation;

    // The model is GlobalNetworkInfo::instance() unless one is given.
    void Explain(const char* word, const GlobalNetworkInfo* model = nullptr);
    // Blocking (a resolver with a time limit): run it on a worker thread.
    void ExplainByDns(const char* word);

    // The router interfaces of the network of address ("a.b.c.d/len" or a
    // plain address, class mask) as records, less the one whose address with
    // mask is skip. None for a mask length outside 0-32.
    static int FindRelatedAddresses(const char* address, std::vector<IPExplanation>& out, const char* skip,
                                    const GlobalNetworkInfo* model = nullptr);

private:
    void Clear();
    void SetFromWord(const char* text);
    void SetDeviceManagement(const std::string& name);
};
