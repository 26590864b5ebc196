/*
 * Turns a word into a record of the device, interface and addresses it stands for, or into a fixed
 * explanation. Explain asks the workspace's network model, the configured texts and the device
 * store in a set order, and the first hit wins. ExplainByDns fills the same record from name
 * look-ups instead, and FindRelatedAddresses builds one record per interface in the same network.
 * SetFromWord sorts the word first, and the fields it leaves empty steer the rest.
 */
#include "devicetools/detector/IPExplanation.h"

#include "netlattice/Netlattice.h"
#include "outside/basekit/AddressText.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "platform/core/HostLookup.h"
#include "platform/core/Ipv4.h"

#include <cstdio>

namespace {

constexpr int kSkippedMainType = 1034;

// Counts the leading one bits: 0xFFFFFF00 gives 24 and 0 gives 0. Counting stops at the first zero
// bit, whatever follows.
int MaskLength(std::uint32_t mask)
{
    int n = 0;
    while (mask & 0x80000000u) {
        ++n;
        mask <<= 1;
    }
    return n;
}

std::string WithLength(const std::string& address, int length)
{
    return address + "/" + std::to_string(length);
}

// The result can be null, so callers test it before use.
const GlobalNetworkInfo* Model(const GlobalNetworkInfo* given)
{
    return given ? given : GlobalNetworkInfo::instance();
}

// The device that owns the interface (by its router number).
const RouterInfo* OwnerOf(const GlobalNetworkInfo& model, const AnInterfaceInfo& itf)
{
    return model.getRouter(itf.getRouterNumber(), false);
}

// The store row whose management address is address.
const LATQ_Router* ManagedBy(const std::string& address)
{
    Netlattice* store = Netlattice::Instance();
    for (LATQ_Router* r : store->getAllRouterInfos())
        if (address == r->ManageIPAddress)
            return r;
    return nullptr;
}

} // namespace

void IPExplanation::Clear()
{
    *this = IPExplanation();
}

void IPExplanation::SetFromWord(const char* text)
{
    word = text;
    if (StrIsIPMask(word)) {
        addressWithMask = word;
        address = word.substr(0, word.find('/'));
    } else if (StrIsIP(word)) {
        address = word;
    }
}

void IPExplanation::SetDeviceManagement(const std::string& name)
{
    Netlattice* store = Netlattice::Instance();
    const LATQ_Router* row = store->FindRouter(name.c_str(), false);
    if (!row || !StrIsIP(row->ManageIPAddress))
        return;
    manage = row->ManageIPAddress;
    const int length = StrIsMask(row->ManageIPMask);
    // A mask text that is no mask counts as a single host, /32.
    manageWithMask = WithLength(manage, length >= 0 ? length : 32);
}

void IPExplanation::Explain(const char* text, const GlobalNetworkInfo* given)
{
    // Clear empties word before text is read, so text must not point into this record's own
    // strings.
    Clear();
    if (!text || !*text)
        return;
    SetFromWord(text);
    const GlobalNetworkInfo* model = Model(given);

    auto fromInterface = [&](const AnInterfaceInfo& itf) {
        if (const RouterInfo* owner = model ? OwnerOf(*model, itf) : nullptr) {
            deviceName = owner->name;
            mainType = owner->getMainType();
            type = DeviceTypeCode::CodeOf(*owner);
        }
        interfaceName = itf.getName();
        address = itf.getPrimaryIp();
        addressWithMask = WithLength(address, MaskLength(itf.getMask()));
        SetDeviceManagement(deviceName);
        found = 1;
    };

    // An address with a mask is tried as an interface before the fixed texts. Without a hit it
    // goes on through the steps for plain addresses.
    if (!addressWithMask.empty() && model) {
        if (const AnInterfaceInfo* itf = model->getInterface(address)) {
            fromInterface(*itf);
            return;
        }
    }
    if (!address.empty()) {
        // Looked up by the whole word, mask included, and ahead of the model, so a configured text
        // wins over an interface with that address.
        const std::string fixed = CGlobalSet::Instance()->GetSecondConf()->GetStringValue("IP-Explain", word);
        if (!fixed.empty()) {
            explanation = fixed;
            found = 1;
            return;
        }
        const int length = StrIsMask(address);
        if (length > 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "This is a %d length IP mask.", length);
            explanation = buf;
            found = 1;
            return;
        }
        if (model) {
            if (const AnInterfaceInfo* itf = model->getInterface(address)) {
                fromInterface(*itf);
                return;
            }
        }
        // Last resort for an address no interface carries. The type comes from the store row, the
        // main type from the model if it knows the device.
        if (const LATQ_Router* row = ManagedBy(address)) {
            deviceName = row->Hostname;
            type = row->Type;
            SetDeviceManagement(deviceName);
            if (model)
                if (const ConfDeviceInfo* d = model->getDevice(deviceName, false))
                    mainType = d->getMainType();
            found = 1;
        }
        return;
    }
    if (!model)
        return;
    // Reached only by words that are not addresses. Devices of the skipped main type stay unfound.
    const ConfDeviceInfo* device = model->getDevice(word, false);
    if (!device || device->getMainType() == kSkippedMainType)
        return;
    deviceName = word;
    mainType = device->getMainType();
    type = DeviceTypeCode::CodeOf(*device);
    SetDeviceManagement(deviceName);
    // A device name is shown with its management address; without one both fields stay empty.
    addressWithMask = manageWithMask;
    address = manage;
    if (!manage.empty())
        if (const AnInterfaceInfo* itf = model->getInterface(manage))
            interfaceName = itf->getName();
    found = 1;
}

// Looks up an address for a name, taking the first one, or a name for an address. found is set
// only on success, while word is kept either way. The call waits for the resolver, so the tip runs
// it on a worker thread.
void IPExplanation::ExplainByDns(const char* text)
{
    Clear();
    if (!text || !*text)
        return;
    SetFromWord(text);
    if (address.empty()) {
        const platform::HostLookupResult r = platform::lookupHostIpv4(word);
        if (!r.ok || r.addresses.empty())
            return;
        address = platform::formatIpv4(r.addresses.front());
        deviceName = r.officialName.empty() ? word : r.officialName;
    } else {
        std::uint32_t a = 0;
        platform::parseIpv4(address, a);
        const platform::HostLookupResult r = platform::lookupAddressName(a);
        if (!r.ok)
            return;
        deviceName = r.officialName;
    }
    manageWithMask = address;
    found = 1;
}

// Fills out with the interfaces in the network of the address and returns their number. out is
// emptied first, so a word that is no address gives 0 and an empty list.
int IPExplanation::FindRelatedAddresses(const char* text, std::vector<IPExplanation>& out, const char* skip,
                                        const GlobalNetworkInfo* given)
{
    out.clear();
    const GlobalNetworkInfo* model = Model(given);
    if (!text || !model)
        return 0;
    const std::string word = text;
    std::uint32_t address = 0;
    int length = 0;
    if (StrIsIPMask(word)) {
        const std::size_t slash = word.find('/');
        platform::parseIpv4(word.substr(0, slash), address);
        if (!platform::parseMaskLength(word.substr(slash + 1), length) || length < 0 || length > 32)
            return 0;
    } else if (StrIsIP(word)) {
        platform::parseIpv4(word, address);
        const std::uint32_t first = address >> 24;
        // Without a mask the length follows the first number: 10.x.x.x gives 8, 172.x.x.x gives
        // 16, and from 192 up it is 24.
        length = first < 128 ? 8 : first < 192 ? 16 : 24;
    } else {
        return 0;
    }
    // Length 24 gives 0xFFFFFF00. Length 0 is set apart because shifting a 32 bit value by 32 is
    // undefined; its mask of 0 then matches every interface that has an address.
    const std::uint32_t mask = length == 0 ? 0 : 0xFFFFFFFFu << (32 - length);
    for (const AnInterfaceInfo* itf : model->getInterfaces()) {
        if (!itf->getAddress() || (itf->getAddress() & mask) != (address & mask))
            continue;
        IPExplanation e;
        e.word = word;
        e.address = itf->getPrimaryIp();
        e.addressWithMask = WithLength(e.address, MaskLength(itf->getMask()));
        // skip is compared as text, so it must have the same "address/length" form. Null skips
        // nothing.
        if (skip && e.addressWithMask == skip)
            continue;
        e.interfaceName = itf->getName();
        if (const RouterInfo* owner = OwnerOf(*model, *itf)) {
            e.deviceName = owner->name;
            e.mainType = owner->getMainType();
            e.type = DeviceTypeCode::CodeOf(*owner);
            e.SetDeviceManagement(e.deviceName);
        }
        e.found = 1;
        out.push_back(std::move(e));
    }
    return static_cast<int>(out.size());
}
