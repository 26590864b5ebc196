// Adding, finding and changing router records; access data of the system
// tables; interface attributes of the network model.
#include "netlattice/Netlattice.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "outside/basekit/DefaultBandwidth.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/core/Ipv4.h"
#include "platform/core/TextHelpers.h"


namespace {

// Views the record at index i of a table as a Row. Nothing checks the type, so Row has to be the
// row structure that belongs to this very table. Callers also write through the pointer to change
// a record in place.
template <typename Row>
Row* rowAt(CRtTable& t, int i)
{
    return reinterpret_cast<Row*>(t.GetAt(i));
}

// Lets the setters below take null from their callers: null becomes the empty text, whereas
// building a std::string from a null pointer is undefined.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// Chooses the management address among a device's interfaces: the first
// usable address of an interface whose name holds one of the parts, else
// the first usable address at all.
bool SelectManageAddress(const std::vector<std::string>& names, const std::vector<std::string>& addresses,
                         const std::vector<std::string>& masks, const std::vector<std::string>& parts,
                         std::string& address, std::string& mask)
{
    const std::size_t n = names.size();
    for (const std::string& part : parts)
        for (std::size_t i = 0; i < n; ++i)
            if (addresses[i] != "0.0.0.0" && names[i].find(part) != std::string::npos) {
                address = addresses[i];
                mask = masks[i];
                return true;
            }
    for (std::size_t i = 0; i < n; ++i)
        if (addresses[i] != "0.0.0.0") {
            address = addresses[i];
            mask = masks[i];
            return true;
        }
    return false;
}

// The interface name up to its first decimal digit.
std::string kindOfName(const std::string& name)
{
    std::size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i])))
        ++i;
    return name.substr(0, i);
}

} // namespace

// Shared start values of a new record, used by AddGniDevices and AddRouter. The host name also
// serves as the first alias, and the communities start from the store's defaults, which
// AddDeviceInfos may replace afterwards. The management address is not set here.
void Netlattice::FillNewRouter(LATQ_Router& r, const char* hostname, const char* fileName, int type) const
{
    SetText(r.Hostname, text(hostname));
    SetText(r.Alias, text(hostname));
    SetText(r.FileName, text(fileName));
    r.Type = type;
    r.Source = 2;
    SetText(r.SnmpROString, m_defaultReadCommunity);
    SetText(r.SnmpRWString, m_defaultWriteCommunity);
    SetText(r.UserName, "");
    SetText(r.Password, "");
    SetText(r.EnablePassword, "");
    SetText(r.ExtText16, "");
    SetText(r.Keyword, "");
}

LATQ_Router* Netlattice::AddGniDevices(const char* hostname, const char* fileName, int type)
{
    // Insert hands back the index of the new row, negative on failure; the row is then filled in
    // place through that index rather than passed in.
    const int index = m_routers.Insert(nullptr, 0, 1);
    if (index < 0)
        return nullptr;
    auto* r = rowAt<LATQ_Router>(m_routers, index);
    if (!r)
        return nullptr;
    FillNewRouter(*r, hostname, fileName, type);
    return r;
}

// Makes one record for each router or switch of the list. Null entries and devices of another
// class get none, and a failed insert skips that device while the rest go on. The index is rebuilt
// once after the loop instead of once per record.
void Netlattice::AddDeviceInfos(const std::vector<ConfDeviceInfo*>& devices)
{
    for (ConfDeviceInfo* d : devices) {
        if (!d)
            continue;
        if (m_gni)
            m_gni->setInStore(*d, true);
        std::string address, mask, fileName, ro, rw;
        if (auto* router = dynamic_cast<RouterInfo*>(d)) {
            std::vector<std::string> names, addresses, masks;
            for (const auto& itf : router->getInterfaces()) {
                if (!itf)
                    continue;
                // The default is looked up by the kind of interface, without slot and port
                // numbers, and replaces whatever bandwidth the interface had before.
                itf->setBandwidth(DefaultBandwidth::GetDefaultBandwidth(kindOfName(itf->getName())));
                names.push_back(itf->getName());
                addresses.push_back(itf->getPrimaryIp());
                masks.push_back(itf->getMaskText());
            }
            // A loopback-like name is preferred; without one, the first interface with a usable
            // address wins. If there is none, address and mask stay empty and are stored so.
            SelectManageAddress(names, addresses, masks, {"lo"}, address, mask);
            fileName = router->getConfigFileName();
            ro = router->confSnmpRO;
            rw = router->confSnmpRW;
        } else if (auto* sw = dynamic_cast<SwitchInfo*>(d)) {
            address = GlobalNetworkInfo::getManageAddress(*sw);
            mask = GlobalNetworkInfo::getManageMask(*sw);
            fileName = sw->getConfigFileName();
        } else {
            continue;
        }
        LATQ_Router* r = AddGniDevices(d->name.c_str(), fileName.c_str(), DeviceTypeCode::CodeOf(*d));
        if (!r)
            continue;
        SetText(r->ManageIPAddress, address);
        SetText(r->ManageIPMask, mask);
        // FillNewRouter has already put in the default communities, so an empty one from the
        // configuration must not overwrite them. Switches leave both texts empty and therefore
        // keep the defaults.
        if (!ro.empty())
            SetText(r->SnmpROString, ro);
        if (!rw.empty())
            SetText(r->SnmpRWString, rw);
        // Replaces the 2 that FillNewRouter wrote. Modified makes the next SaveDeviceInfo write a
        // file for this device, as unmodified records are skipped there.
        r->Source = 1;
        r->Modified = 1;
        r->LiveAccessible = r->Type == 2002 ? 0 : 1;
    }
    BuildLATIndex();
}

// Names without a record are passed over. Delete is given the record's ID, not its position in the
// table. The index is rebuilt after the last deletion, and then the table is saved.
void Netlattice::DelDeviceInfos(const std::vector<std::string>& hostnames)
{
    for (const std::string& name : hostnames)
        if (LATQ_Router* r = FindRouter(name.c_str(), true))
            m_routers.Delete(r->ID, 0, 0);
    BuildLATIndex();
    m_routers.SaveData(0);
}

std::string Netlattice::GetDeviceManageIP(const char* hostname, int)
{
    const LATQ_Router* r = ScanRouter(hostname);
    return r ? GetText(r->ManageIPAddress) : std::string();
}

void Netlattice::SetRouterManageIP(const char* hostname, const char* address)
{
    LATQ_Router* r = ScanRouter(hostname);
    if (!r || !address)
        return;
    const std::string a = address;
    const std::size_t slash = a.find('/');
    if (slash == std::string::npos) {
        SetText(r->ManageIPAddress, a);
        return;
    }
    SetText(r->ManageIPAddress, a.substr(0, slash));
    // The number starts one character after the slash. Text there that is no number makes atoi
    // return 0, so GetMask is asked for prefix length 0.
    SetText(r->ManageIPMask, GetMask(std::atoi(a.c_str() + slash + 1)));
}

std::string Netlattice::GetDeviceModel(const char* hostname, int)
{
    const LATQ_Router* r = ScanRouter(hostname);
    return r ? GetText(r->Model) : std::string();
}

// With m_routerAAA set, the name and password of the current user's account stand in for those of
// the record. The enable password comes from the record in both cases. The result tells whether
// the host has a record: a user without an account still gives true, with an empty password.
bool Netlattice::GetTelnetInfo(const char* hostname, int, std::string& user, std::string& password,
                               std::string& enablePassword)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    if (m_routerAAA) {
        user = QXFileSystem::GetCurrentUser();
        const SYSTEM_Account* a = FindUser(user.c_str());
        password = a ? GetText(a->Password) : std::string();
    } else {
        user = GetText(r->UserName);
        password = GetText(r->Password);
    }
    enablePassword = GetText(r->EnablePassword);
    return true;
}

// Null arguments are stored as empty texts, so a call replaces all three values; there is no way
// to leave one of them as it was.
bool Netlattice::SetTelnetInfo(const char* hostname, int, const char* user, const char* password,
                               const char* enablePassword)
{
    LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    SetText(r->UserName, text(user));
    SetText(r->Password, text(password));
    SetText(r->EnablePassword, text(enablePassword));
    return true;
}

bool Netlattice::GetSnmpCommunityString(const char* hostname, int, std::string& ro, std::string& rw)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    rw = GetText(r->SnmpRWString);
    // A device without a read community is read with its write community: with an empty ro and rw
    // "w1", both results are "w1". If both are empty in the record, the call still returns true.
    ro = r->SnmpROString[0] ? GetText(r->SnmpROString) : rw;
    return true;
}

bool Netlattice::SetSnmpCommunityString(const char* hostname, int, const char* ro, const char* rw)
{
    LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    SetText(r->SnmpROString, text(ro));
    SetText(r->SnmpRWString, text(rw));
    // Without this mark SaveDeviceInfo would pass the record over and the new communities would
    // not reach the device's file.
    r->Modified = 1;
    return true;
}

bool Netlattice::GetPromptString(const char* hostname, int, std::string& privilegePrompt,
                                 std::string& nonPrivilegePrompt)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    privilegePrompt = GetText(r->PrivilegePrompt);
    nonPrivilegePrompt = GetText(r->NonPrivilegePrompt);
    return true;
}

bool Netlattice::SetPromptString(const char* hostname, int, const char* privilegePrompt,
                                 const char* nonPrivilegePrompt)
{
    LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    SetText(r->PrivilegePrompt, text(privilegePrompt));
    SetText(r->NonPrivilegePrompt, text(nonPrivilegePrompt));
    r->Modified = 1;
    return true;
}

bool Netlattice::SetDeviceKeyword(const char* hostname, const char* keyword)
{
    LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return false;
    SetText(r->Keyword, text(keyword));
    return true;
}

std::string Netlattice::GetDeviceKeyword(const char* hostname)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r ? GetText(r->Keyword) : std::string();
}

// An unknown host counts as not accessible, so false does not prove that a record exists.
bool Netlattice::isLiveAccessable(const char* hostname)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r && r->LiveAccessible > 0;
}

void Netlattice::setLiveAccessable(const char* hostname, bool accessible)
{
    if (LATQ_Router* r = FindRouter(hostname, true))
        r->LiveAccessible = accessible ? 1 : 0;
}

std::vector<LATQ_Router*> Netlattice::GetLiveUnaccessableDevices()
{
    std::vector<LATQ_Router*> out;
    // Tests for exactly zero, while isLiveAccessable asks for a value above zero; a negative value
    // would be not accessible and yet missing from this list.
    for (LATQ_Router* r : getAllRouterInfos())
        if (r->LiveAccessible == 0)
            out.push_back(r);
    return out;
}

void Netlattice::SetDeviceModified(const char* hostname)
{
    if (LATQ_Router* r = FindRouter(hostname, true))
        r->Modified = 1;
}

// The host must be known to the network model as well as to the store. One that has a record but
// no device in the model gives an empty text, unlike a direct call of GetDeviceManageIP.
std::string Netlattice::GetMgrIp(const char* hostname)
{
    if (!hostname || !m_gni)
        return {};
    const DeviceInfo* d = m_gni->getDevice(hostname, true);
    return d ? GetDeviceManageIP(hostname, DeviceTypeCode::CodeOf(*d)) : std::string();
}

std::string Netlattice::getSnmpRo(const char* hostname)
{
    if (!hostname || !m_gni)
        return {};
    const DeviceInfo* d = m_gni->getDevice(hostname, true);
    std::string ro, rw;
    if (!d || !GetSnmpCommunityString(hostname, DeviceTypeCode::CodeOf(*d), ro, rw))
        return {};
    return ro;
}

// Takes the management address from file names that begin with one, such as "10.1.2.3.cfg", and
// returns how many records were set. With force, a record counts even if its address stays the
// same. Type 2001 is left out in either case.
int Netlattice::RetrieveManageIPFromFileName(bool force)
{
    int changed = 0;
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* r = rowAt<LATQ_Router>(m_routers, i);
        // Without force only records that have no address yet are filled.
        if (r->Type == 2001 || (!force && r->ManageIPAddress[0]))
            continue;
        int q[4] = {0, 0, 0, 0};
        const std::string file = GetText(r->FileName);
        // All four numbers must be there: "10core.cfg" names no address.
        if (std::sscanf(file.c_str(), "%d.%d.%d.%d", &q[0], &q[1], &q[2], &q[3]) != 4)
            continue;
        // The first number must be 1 to 255 and the others 0 to 255, so "0.1.2.3.cfg" and
        // "10.1.2.300.cfg" are passed over.
        bool ok = q[0] >= 1;
        for (int v : q)
            ok = ok && v >= 0 && v <= 255;
        if (!ok)
            continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", q[0], q[1], q[2], q[3]);
        SetText(r->ManageIPAddress, buf);
        r->Modified = 1;
        ++changed;
    }
    return changed;
}

SYSTEM_TelnetProxy* Netlattice::FindTelnetProxyByID(int id)
{
    return reinterpret_cast<SYSTEM_TelnetProxy*>(m_proxies.FindIDExclusive(id));
}

SYSTEM_Appliance* Netlattice::FindApplianceByID(int id)
{
    return reinterpret_cast<SYSTEM_Appliance*>(m_appliances.FindIDExclusive(id));
}

// A TelnetProxyID of zero or less means that the device has no proxy, so the table is not searched
// for it.
SYSTEM_TelnetProxy* Netlattice::GetTelnetProxy(const char* hostname, int)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r && r->TelnetProxyID > 0 ? FindTelnetProxyByID(r->TelnetProxyID) : nullptr;
}

// Goes from the address to its interface, from there to the router and then to the router's
// record. An address outside the model gives null. A router without a record, or whose record
// names no appliance, gets the home appliance; an ApplianceID above zero is looked up without that
// fallback.
SYSTEM_Appliance* Netlattice::GetDeviceAppliance(const char* address)
{
    if (!address || !m_gni)
        return nullptr;
    const AnInterfaceInfo* itf = m_gni->getInterface(std::string(address));
    const RouterInfo* router = itf ? m_gni->getRouter(itf->getRouterNumber(), true) : nullptr;
    if (!router)
        return nullptr;
    const LATQ_Router* r = FindRouter(router->name.c_str(), true);
    if (r && r->ApplianceID > 0)
        return FindApplianceByID(r->ApplianceID);
    return GetHomeAppliance();
}

int Netlattice::GetAllAppliances(std::vector<SYSTEM_Appliance*>& out)
{
    out.clear();
    const int n = m_appliances.GetRecordCount();
    for (int i = 0; i < n; ++i)
        out.push_back(rowAt<SYSTEM_Appliance>(m_appliances, i));
    return n;
}

SYSTEM_Appliance* Netlattice::GetHomeAppliance()
{
    const int n = m_appliances.GetRecordCount();
    for (int i = 0; i < n; ++i)
        if (auto* a = rowAt<SYSTEM_Appliance>(m_appliances, i); a->Home != 0)
            return a;
    return nullptr;
}

// Moves the home mark to the rows of this user and clears it on all others, so that
// GetHomeAppliance finds the right one. Changed is set just on rows where a value differs. If ann
// is home and the call names bob with number 5, ann loses Home, and bob gets Number 5 and Home 1.
// User names are compared with letter case.
void Netlattice::SetHomeAppliance(const char* user, int number)
{
    const std::string who = text(user);
    bool found = false;
    const int n = m_appliances.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        auto* a = rowAt<SYSTEM_Appliance>(m_appliances, i);
        if (GetText(a->UserName) == who) {
            found = true;
            if (a->Number != number) {
                a->Number = number;
                a->Changed = 1;
            }
            if (a->Home == 0) {
                a->Home = 1;
                a->Changed = 1;
            }
            if (a->Flag == 0) {
                a->Flag = 1;
                a->Changed = 1;
            }
        } else if (a->Home != 0) {
            a->Home = 0;
            a->Changed = 1;
        }
    }
    if (found)
        return;
    // Reached when the user has no row yet. The loop has by then cleared Home everywhere else, so
    // the new row, named "homebob" for bob, is the single home appliance.
    SYSTEM_Appliance row{};
    SetText(row.Name, "home" + who);
    SetText(row.Description, "current login");
    SetText(row.UserName, who);
    row.Number = number;
    row.Home = 1;
    row.Flag = 1;
    row.Changed = 1;
    m_appliances.Insert(&row, 0);
}

// Jump boxes are the proxy rows of Kind 100; other kinds stay out of the list, so the returned
// count can be smaller than the table.
int Netlattice::GetAllJumpbox(std::vector<SYSTEM_TelnetProxy*>& out)
{
    out.clear();
    const int n = m_proxies.GetRecordCount();
    for (int i = 0; i < n; ++i)
        if (auto* p = rowAt<SYSTEM_TelnetProxy>(m_proxies, i); p->Kind == 100)
            out.push_back(p);
    return static_cast<int>(out.size());
}

// Group, user name and password together identify an entry; the name plays no part in the
// comparison. False means either that such an entry exists or that the table could not be opened
// or extended.
bool Netlattice::AddPossibleTelnetInfo(int group, const char* name, const char* user, const char* password)
{
    CRtTable t;
    if (!GetSystemTable(t, 102))
        return false;
    const std::string u = text(user), p = text(password);
    const int n = t.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        const auto* row = rowAt<SYSTEM_TelnetInfo>(t, i);
        // User names ignore case; passwords that differ in case are different passwords.
        if (row->Group == group && platform::iequals(GetText(row->UserName), u) && GetText(row->Password) == p)
            return false;
    }
    SYSTEM_TelnetInfo row{};
    row.Group = group;
    SetText(row.Name, text(name));
    SetText(row.UserName, u);
    SetText(row.Password, p);
    row.Flag = 1;
    return t.Insert(&row, 0) > 0;
}

// A group below 1 selects the rows of all groups. Rows are copied into out, so the caller's list
// does not depend on the local table object.
int Netlattice::GetPossibleTelnetInfo(int group, std::vector<SYSTEM_TelnetInfo>& out, bool addUnknown)
{
    out.clear();
    CRtTable t;
    if (GetSystemTable(t, 102)) {
        const int n = t.GetRecordCount();
        for (int i = 0; i < n; ++i) {
            const auto* row = rowAt<SYSTEM_TelnetInfo>(t, i);
            if (group < 1 || row->Group == group)
                out.push_back(*row);
        }
    }
    // Gives the caller one entry to work with when nothing matched or the table could not be
    // opened. Its user name and password are empty, and it is included in the returned count.
    if (out.empty() && addUnknown) {
        SYSTEM_TelnetInfo unknown{};
        unknown.Group = group;
        SetText(unknown.Name, "unknown");
        out.push_back(unknown);
    }
    return static_cast<int>(out.size());
}

int Netlattice::GetPossibleEnablePasswd(std::vector<SYSTEM_EnablePasswd>& out)
{
    out.clear();
    CRtTable t;
    if (!GetSystemTable(t, 104))
        return 0;
    const int n = t.GetRecordCount();
    for (int i = 0; i < n; ++i)
        out.push_back(*rowAt<SYSTEM_EnablePasswd>(t, i));
    return n;
}

// The two lists stay parallel: ro[i] and rw[i] come from the same row, which is why empty
// communities are added too. The default pair is used when the table gave no rows at all.
int Netlattice::GetPossibleSnmpInfo(std::vector<std::string>& ro, std::vector<std::string>& rw, bool addDefault)
{
    ro.clear();
    rw.clear();
    CRtTable t;
    if (GetSystemTable(t, 103)) {
        const int n = t.GetRecordCount();
        for (int i = 0; i < n; ++i) {
            const auto* row = rowAt<SYSTEM_SnmpCommunity>(t, i);
            ro.push_back(GetText(row->ReadCommunity));
            rw.push_back(GetText(row->WriteCommunity));
        }
    }
    if (ro.empty() && addDefault) {
        ro.push_back(m_defaultReadCommunity);
        rw.push_back(m_defaultWriteCommunity);
    }
    return static_cast<int>(ro.size());
}

bool Netlattice::Login(const char* user, const char* password)
{
    if (!UserLogin(user, password))
        return false;
    // Set after the login has succeeded, so a refused attempt leaves the former current user in
    // place. GetTelnetInfo reads this name when m_routerAAA is set.
    QXFileSystem::SetCurrentUser(user);
    return true;
}

void Netlattice::Logout() { UserLogout(); }

SYSTEM_Account* Netlattice::FindUser(const char* user)
{
    CRtTable t;
    if (!user || !GetSystemTable(t, 105))
        return nullptr;
    const int n = t.GetRecordCount();
    for (int i = 0; i < n; ++i)
        if (auto* a = rowAt<SYSTEM_Account>(t, i); platform::iequals(GetText(a->UserName), user))
            return a;
    return nullptr;
}

void Netlattice::EncryptPassword(const char* in, char* out, std::size_t outSize)
{
    if (!out || outSize == 0)
        return;
    const std::string s = text(in);
    const std::size_t n = std::min(s.size(), outSize - 1);
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

// Adds an account or, if the name exists in any letter case, gives that account the new password
// instead of adding a second row. An empty user name is refused.
bool Netlattice::AddUser(const char* user, const char* password)
{
    CRtTable t;
    if (!user || !*user || !GetSystemTable(t, 105))
        return false;
    // Sized like the Password column, so the text that EncryptPassword cuts to this size fits the
    // field together with its terminator.
    char stored[sizeof(SYSTEM_Account::Password)];
    EncryptPassword(password, stored, sizeof stored);
    if (SYSTEM_Account* a = FindUser(user)) {
        SetText(a->Password, stored);
        t.SetModified();
    } else {
        SYSTEM_Account row{};
        SetText(row.UserName, user);
        SetText(row.Password, stored);
        if (t.Insert(&row, 0) < 0)
            return false;
    }
    // The account counts as added only once it is in the store file.
    return t.SaveData(0);
}

namespace {

struct Attr {
    AnInterfaceInfo* itf = nullptr;
    SwitchPort* port = nullptr;
    bool found() const { return itf || port; }
};

// Looks for an interface first and for a switch port of that name if there is none, so at most one
// of the two pointers is set. The setters below test found() before they use port in their else
// branch; without that test an unknown name would dereference null.
Attr findAttr(GlobalNetworkInfo* gni, const char* host, const char* name)
{
    Attr a;
    if (!gni || !host || !name)
        return a;
    a.itf = gni->getInterface(std::string(host), std::string(name), false);
    if (!a.itf)
        a.port = gni->getSwitchPort(host, name);
    return a;
}

} // namespace

// Any status above zero is up, all else is down. GetInterfaceStatus answers with 1 or -1, so a
// status set as 0 is read back as -1.
void Netlattice::SetInterfaceStatus(const char* host, const char* name, int status)
{
    const Attr a = findAttr(m_gni, host, name);
    if (!a.found())
        return;
    if (a.itf)
        a.itf->setUp(status > 0);
    else
        a.port->liveStatus = status > 0 ? 1 : 0;
    SetDeviceModified(host);
}

void Netlattice::SetInterfaceMIBIndex(const char* host, const char* name, int index)
{
    const Attr a = findAttr(m_gni, host, name);
    if (!a.found())
        return;
    if (a.itf)
        a.itf->setMIBIndex(index);
    else
        a.port->mibIndex = index;
    SetDeviceModified(host);
}

void Netlattice::SetInterfaceBandwidth(const char* host, const char* name, int bandwidth)
{
    const Attr a = findAttr(m_gni, host, name);
    if (!a.found())
        return;
    if (a.itf)
        a.itf->setBandwidth(bandwidth);
    else
        a.port->speed = bandwidth;
    SetDeviceModified(host);
}

// The result -1 stands for down as well as for an interface or host that is not known; a caller
// cannot tell these apart.
int Netlattice::GetInterfaceStatus(const char* host, const char* name)
{
    const Attr a = findAttr(m_gni, host, name);
    if (a.itf)
        return a.itf->isUp() ? 1 : -1;
    if (a.port)
        return a.port->liveStatus > 0 ? 1 : -1;
    return -1;
}

int Netlattice::GetInterfaceMIBIndex(const char* host, const char* name)
{
    const Attr a = findAttr(m_gni, host, name);
    return a.itf ? a.itf->getMIBIndex() : a.port ? a.port->mibIndex : -1;
}

int Netlattice::GetInterfaceBandwidth(const char* host, const char* name)
{
    const Attr a = findAttr(m_gni, host, name);
    return a.itf ? a.itf->getBandwidth() : a.port ? a.port->speed : -1;
}

// Appends to the three lists without clearing them, unlike the other list functions here. The
// returned count covers the interfaces added by this call, not the whole length of the lists.
int Netlattice::GetRouterUpInterface(const char* host, std::vector<std::string>& names,
                                     std::vector<std::string>& addresses, std::vector<std::string>& masks)
{
    if (!m_gni || !host)
        return 0;
    const std::vector<AnInterfaceInfo*> list = m_gni->getRouterInterfaces(host, false);
    for (const AnInterfaceInfo* itf : list) {
        names.push_back(itf->getName());
        addresses.push_back(itf->getPrimaryIp());
        masks.push_back(itf->getMaskText());
    }
    return static_cast<int>(list.size());
}

void Netlattice::SetDefaultBandwidth(bool force)
{
    if (!m_gni)
        return;
    // Without force, a bandwidth of 0 is taken as not set, and other values are kept. The lookup
    // uses the full interface name here, whereas AddDeviceInfos cuts it at the first digit.
    for (AnInterfaceInfo* itf : m_gni->getInterfaces())
        if (force || itf->getBandwidth() == 0)
            itf->setBandwidth(DefaultBandwidth::GetDefaultBandwidth(itf->getName()));
    DefaultBandwidth::Release();
}
