// Device-info files, CSV exports, sample configurations and configuration
// deltas of the store.
#include "netlattice/Netlattice.h"
#include "platform/core/FileText.h"
#include "platform/core/ReplacingFile.h"

#include <fnmatch.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "outside/basekit/CSVLineParser.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/tablestore/RtdbTime.h"
#include "platform/core/TextHelpers.h"


namespace fs = std::filesystem;

namespace {

// Line end of the device-info files and the sample configurations; the CSV exports end their lines
// with a plain line feed.
const char* const kCrLf = "\r\n";

// The regular files of folder whose names match the pattern ('*' and '?',
// letter case ignored as the desktop platform does), in listing order.
std::vector<fs::path> matchingFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<fs::path> out;
    if (folder.empty())
        return out;   // never the working folder by accident
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read is skipped; the following increment sets ec anew, so
        // one such entry does not end the walk.
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            out.push_back(it->path());
    }
    return out;
}

// A folder text with either separator at its end, without it.
std::string withoutTrailingSeparator(std::string folder)
{
    // The size test keeps a lone "/" intact, as removing it would leave an empty folder name, for
    // which matchingFiles returns nothing.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

// Secrets leave the store enciphered; the cipher text is hex, so it holds
// no comma of the line format.
std::string sealed(const char* clear)
{
    // An empty secret stays an empty field, so that it reads back as empty without going through
    // the cipher.
    return *clear ? QXDes::SimpleEncrypt(clear) : std::string();
}

// A sealed field read back; a file written before sealing holds the clear text.
std::string unsealed(const std::string& field)
{
    std::string clear;
    return field.empty() ? field : QXDes::Decrypt(field, clear) ? clear : field;
}

// A text field of the device-info file: a comma is written "$#%$" (read
// back as ","), a line break, which would end the record, as a blank.
std::string stored(const std::string& text)
{
    std::string out = CSVLineParser::EscapeField(text);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// A field of the CSV exports, quoted as RFC 4180 wants when it holds a comma,
// a quote or a line break.
std::string csv(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// The fields of a device-info line, each up to the next comma and read back
// as stored() wrote it; the last one may take the rest of the line.
class FieldReader {
public:
    explicit FieldReader(std::string line) : m_line(std::move(line)) {}
    bool More() const { return m_pos < m_line.size(); }
    // Splits first and unescapes afterwards, so a comma that was written as "$#%$" does not end
    // the field. "a,,b" yields "a", an empty text and "b". After a trailing comma the position is
    // at the end, so an empty last field is reported as absent.
    bool Next(std::string& out)
    {
        if (!More())
            return false;
        const std::size_t comma = m_line.find(',', m_pos);
        const std::size_t end = comma == std::string::npos ? m_line.size() : comma;
        out = CSVLineParser::UnescapeField(m_line.substr(m_pos, end - m_pos));
        m_pos = comma == std::string::npos ? m_line.size() : comma + 1;
        return true;
    }
    bool Rest(std::string& out)
    {
        if (!More())
            return false;
        out = CSVLineParser::UnescapeField(m_line.substr(m_pos));
        m_pos = m_line.size();
        return true;
    }

private:
    std::string m_line;
    std::size_t m_pos = 0;
};


// The order name, bandwidth, index, status is the one SetInterfaceInfo reads; the two must change
// together.
void writeItem(std::ostream& out, const std::string& name, int bandwidth, int mib, int status)
{
    out << name << ',' << bandwidth << ',' << mib << ',' << status << kCrLf;
}

} // namespace

// The folder depends on the record's Type, so a change of Type also changes where the file is
// looked for. The baseline and folder name are joined without a separator between them. An empty
// result means that there is no usable path, and both saving and loading then stop.
std::string Netlattice::GetDeviceInfoFilePath(const LATQ_Router& record) const
{
    const std::string baseline = QXFileSystem::Instance()->GetCurrentBaselineFolder();
    if (baseline.empty())
        return {};
    std::string path;
    if (!SafePath::JoinInside(baseline + QXFileSystem::GetDeviceInfoFolderName(record.Type),
                              GetText(record.FileName) + ".devInfo", path))
        return {};
    return path;
}

// Writes one line for the record, then two sections, interfaces and switch ports, each led by its
// count. Records that are not marked Modified are skipped. LoadDeviceInfo reads the same layout
// back.
void Netlattice::SaveDeviceInfo(LATQ_Router* record)
{
    if (!record || !record->Modified)
        return;
    const std::string path = GetDeviceInfoFilePath(*record);
    // The path test is not enough, since an empty FileName would still give a path ending in
    // ".devInfo", shared by all such records of a folder.
    if (path.empty() || !record->FileName[0])
        return;
    std::error_code ec;
    // The error code is not looked at here; if the folder could not be made, opening the file
    // below fails and ends the call.
    fs::create_directories(fs::path(path).parent_path(), ec);
    platform::ReplacingFile out(path);
    if (!out)
        return;
    const LATQ_Router& r = *record;
    // Fields are read back by position, so a new or moved one needs the same change in
    // LoadDeviceInfo. Texts that could hold a comma go through stored(), secrets through sealed().
    // Keyword stays last because the reader gives it the rest of the line.
    out << r.ID << ',' << stored(GetText(r.Hostname)) << ',' << stored(GetText(r.Alias)) << ','
        << stored(GetText(r.FileName)) << ',' << r.Type << ',' << stored(GetText(r.Vendor)) << ','
        << stored(GetText(r.Model)) << ',' << stored(GetText(r.ExtText8)) << ',' << r.AccessMethod << ','
        << stored(GetText(r.UserName)) << ',' << sealed(r.Password) << ',' << sealed(r.EnablePassword) << ','
        << sealed(r.SnmpROString) << ',' << sealed(r.SnmpRWString) << ',' << r.ExtNumber << ',' << r.LiveStatus << ','
        << stored(GetText(r.ExtText20)) << ',' << WriteTime(r.TimeStamp) << ',' << stored(GetText(r.ManageIPAddress))
        << ',' << stored(GetText(r.PrivilegePrompt)) << ',' << stored(GetText(r.NonPrivilegePrompt)) << ','
        << stored(GetText(r.LoginPrompt)) << ',' << stored(GetText(r.PasswordPrompt)) << ',' << r.TelnetProxyID
        << ',' << r.ApplianceID << ',' << stored(GetText(r.ExtText16)) << ',' << stored(GetText(r.Keyword)) << kCrLf;

    DeviceInfo* d = m_gni ? m_gni->getDevice(GetText(r.Hostname), false) : nullptr;
    // The model does not know this device, so both sections are written as empty and the file
    // keeps its form.
    if (!d) {
        out << "0" << kCrLf << "0" << kCrLf;
        return;
    }
    // A generic lambda, as the port lists of switches and of routers are passed to it from
    // different calls and need not have the same element type.
    const auto writePorts = [&](const auto& ports) {
        out << ports.size() << kCrLf;
        for (const auto& p : ports)
            if (p)
                writeItem(out, p->name, p->speed, p->mibIndex, p->liveStatus);
    };
    // A layer 2 switch has no interface section of its own, hence the fixed "0" before its ports.
    if (DeviceTypeCode::CodeOf(*d) == DeviceTypeCode::kLayer2Switch) {
        out << "0" << kCrLf;
        const auto* sw = dynamic_cast<const SwitchInfo*>(d);
        writePorts(sw ? sw->getSortSwitchPorts(true) : std::vector<SwitchPort*>());
        return;
    }
    const auto* router = dynamic_cast<const RouterInfo*>(d);
    if (!router) {
        out << "0" << kCrLf << "0" << kCrLf;
        return;
    }
    out << router->getInterfaces().size() << kCrLf;
    for (const auto& i : router->getInterfaces())
        if (i)
            writeItem(out, i->getName(), i->getBandwidth(), i->getMIBIndex(), i->isUp() ? 1 : 0);
    writePorts(router->getSwitchPorts());
}

void Netlattice::SaveDeviceInfo(const char* hostname) { SaveDeviceInfo(FindRouter(hostname, true)); }

// Goes through the records one by one, and those not marked Modified cost no file access. The
// router table itself is saved once at the end.
void Netlattice::SaveDeviceInfo()
{
    for (LATQ_Router* r : getAllRouterInfos())
        SaveDeviceInfo(r);
    m_routers.SaveData(0);
}

// The device files are written before the tables. The result is that of SaveData; the device files
// have no share in it.
bool Netlattice::Save()
{
    SaveDeviceInfo();
    return SaveData(0);
}

// Reads the record line, checks that it belongs to this record, and then applies the interface and
// port lines to the network model. False means that the record was left unchanged. With force,
// secrets, user name and bandwidths that are already set are replaced as well; the other fields
// are taken from the file in both cases.
bool Netlattice::LoadDeviceInfo(LATQ_Router* record, bool force)
{
    if (!record)
        return false;
    const std::string path = GetDeviceInfoFilePath(*record);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    if (!platform::GetLineNoCr(in, line))
        return false;
    // The identifier is never read back; a line that begins with something
    // else begins with the host name.
    if (!line.empty() && line[0] >= '1' && line[0] <= '9') {
        const std::size_t comma = line.find(',');
        line = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos)
        return false;
    // The file was found through the record's FileName, so the host name inside is checked to keep
    // another device's data out. It is compared without letter case and not copied, so the record
    // keeps its own spelling.
    if (!platform::iequals(CSVLineParser::UnescapeField(line.substr(0, comma)), GetText(record->Hostname)))
        return false;

    // Read into a copy: a file that fails on the way changes no record.
    LATQ_Router r = *record;
    FieldReader f(line.substr(comma + 1));
    std::string v;
    const auto copyText = [&](auto& field) {
        if (f.Next(v))
            SetText(field, v);
    };
    // Text that is no number is read as 0 by atoi; a field missing at the end of the line leaves
    // the old value.
    const auto copyInt = [&](int32_t& field) {
        if (f.Next(v))
            field = std::atoi(v.c_str());
    };
    const auto copySecret = [&](auto& field, bool sealedField) {
        // Next has to come first in the condition: it consumes the field even when the present
        // value is kept. In the other order a kept secret would shift all later fields by one.
        if (f.Next(v) && (force || !field[0]))
            SetText(field, sealedField ? unsealed(v) : v);
    };
    copyText(r.Alias);
    std::string fileName;
    f.Next(fileName);
    // Second identity check, again without letter case. Nothing has been written to the record
    // yet, so returning here drops the copy alone.
    if (!platform::iequals(fileName, GetText(r.FileName)))
        return false;
    copyInt(r.Type);
    copyText(r.Vendor);
    copyText(r.Model);
    copyText(r.ExtText8);
    copyInt(r.AccessMethod);
    copySecret(r.UserName, false);
    copySecret(r.Password, true);
    copySecret(r.EnablePassword, true);
    copySecret(r.SnmpROString, true);
    copySecret(r.SnmpRWString, true);
    copyInt(r.ExtNumber);
    copyInt(r.LiveStatus);
    copyText(r.ExtText20);
    if (f.Next(v))
        ReadTime(v.c_str(), r.TimeStamp);
    copyText(r.ManageIPAddress);
    copyText(r.PrivilegePrompt);
    copyText(r.NonPrivilegePrompt);
    copyText(r.LoginPrompt);
    copyText(r.PasswordPrompt);
    copyInt(r.TelnetProxyID);
    copyInt(r.ApplianceID);
    copyText(r.ExtText16);
    // Takes everything that is left, so a keyword with unescaped commas is still read as a whole.
    if (f.Rest(v))
        SetText(r.Keyword, v);
    *record = r;

    const std::string host = GetText(r.Hostname);
    // Reads one section. With the count line "2", the next two lines are items, or fewer if the
    // file ends. A count line such as "eth0,100,1,1" gives 0 from atoi and is therefore treated as
    // the first item. A negative count reads no items.
    const auto section = [&](bool portLines) {
        std::string countLine;
        if (!platform::GetLineNoCr(in, countLine))
            return;
        const int count = std::atoi(countLine.c_str());
        if (count > 0) {
            for (int i = 0; i < count && platform::GetLineNoCr(in, line); ++i)
                SetInterfaceInfo(host.c_str(), line, portLines, force);
        } else if (count == 0) {
            // No count: the count line and every line after it are items.
            SetInterfaceInfo(host.c_str(), countLine, portLines, force);
            while (platform::GetLineNoCr(in, line))
                SetInterfaceInfo(host.c_str(), line, portLines, force);
        }
    };
    // Uses the Type just read from the file. For 2060 the interface section is not read, so the
    // port section meets its "0" line and takes all following lines as items; the bare count lines
    // among them have no comma and are dropped by SetInterfaceInfo.
    if (r.Type != 2060)
        section(false);
    section(true);
    return true;
}

void Netlattice::LoadDeviceInfo(bool force, threadpool::PoolStateNotify* notify)
{
    const int n = m_routers.GetRecordCount();
    for (int i = 0; i < n; ++i) {
        // Asked before each record, so a stop request leaves the remaining records as they were,
        // while those already read keep their new values. A null notify means that the run cannot
        // be stopped.
        if (notify && notify->IsEnd())
            return;
        auto* r = reinterpret_cast<LATQ_Router*>(m_routers.GetAt(i));
        // What was just read need not be written again, so the mark is cleared. A record whose
        // file is missing or does not fit keeps its mark and can still be saved.
        if (LoadDeviceInfo(r, force))
            r->Modified = 0;
    }
}

// Applies one item line to the model: "Ethernet0,10000,3,1" sets bandwidth 10000, index 3 and
// status up on Ethernet0. Lines without a comma and names the device does not have are ignored, so
// a file can neither add interfaces nor ports.
void Netlattice::SetInterfaceInfo(const char* hostname, const std::string& line, bool portLine, bool force)
{
    if (line.empty() || !m_gni)
        return;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos)
        return;
    const std::string name = line.substr(0, comma);
    DeviceInfo* d = m_gni->getDevice(hostname, false);
    if (!d)
        return;
    AnInterfaceInfo* itf = nullptr;
    SwitchPort* port = nullptr;
    const int code = DeviceTypeCode::CodeOf(*d);
    // On a router the section decides whether the name is sought among ports or interfaces. On a
    // layer 2 switch it is sought among the ports in both cases. Devices with another code match
    // neither branch and are left alone.
    if (code == DeviceTypeCode::kRouter) {
        if (auto* router = dynamic_cast<RouterInfo*>(d)) {
            if (portLine)
                port = router->getSwitchPort(name);
            else
                itf = router->getInterface(name);
        }
    } else if (code == DeviceTypeCode::kLayer2Switch) {
        if (auto* sw = dynamic_cast<SwitchInfo*>(d))
            port = sw->getSwitchPort(name);
    }
    if (!itf && !port)
        return;
    FieldReader f(line.substr(comma + 1));
    std::string v;
    // The bandwidth field is consumed even if its value is not used, so that the index and status
    // after it are read from their own places. A missing field counts as 0.
    const int bandwidth = f.Next(v) ? std::atoi(v.c_str()) : 0;
    const int current = itf ? itf->getBandwidth() : port->speed;
    // Protects a bandwidth already known, for example from the configuration. Index and status
    // have no such guard and are taken whenever the line holds them.
    if (force || current == 0) {
        if (itf)
            itf->setBandwidth(bandwidth);
        else
            port->speed = bandwidth;
    }
    if (f.Next(v)) {
        if (itf)
            itf->setMIBIndex(std::atoi(v.c_str()));
        else
            port->mibIndex = std::atoi(v.c_str());
    }
    if (f.Next(v)) {
        // An interface keeps just up or down, while a port stores the number itself.
        if (itf)
            itf->setUp(std::atoi(v.c_str()) != 0);
        else
            port->liveStatus = std::atoi(v.c_str());
    }
}

// Called with a null record it writes the heading, otherwise one data row; the column order of
// both must agree. With blank set, the user name and the two passwords are left empty, but their
// commas stay, so the row still has all its columns.
void Netlattice::ExportL3DeviceInfo(std::ostream& out, const LATQ_Router* r, bool blank)
{
    if (!r) {
        out << "Hostname,Alias,Description,FileName,Type,Vendor,Model,AccessMethod,LiveStatus,ManageIPAddress,"
               "UserName,Password,EnablePassword,LoginPrompt,PasswordPrompt,PrivilegePrompt,NonPrivilegePrompt,"
               "TelnetProxyID,SnmpROString,SnmpRWString,ApplianceID\n";
        return;
    }
    out << csv(GetText(r->Hostname)) << ',' << csv(GetText(r->Alias)) << ',' << csv(GetText(r->Description))
        << ',' << csv(GetText(r->FileName)) << ',' << r->Type << ',' << csv(GetText(r->Vendor)) << ','
        << csv(GetText(r->Model)) << ',' << r->AccessMethod << ',' << r->LiveStatus << ','
        << csv(GetText(r->ManageIPAddress)) << ',' << (blank ? "" : csv(GetText(r->UserName))) << ','
        << (blank ? "" : sealed(r->Password)) << ',' << (blank ? "" : sealed(r->EnablePassword)) << ','
        << csv(GetText(r->LoginPrompt)) << ',' << csv(GetText(r->PasswordPrompt)) << ','
        << csv(GetText(r->PrivilegePrompt)) << ',' << csv(GetText(r->NonPrivilegePrompt)) << ',' << r->TelnetProxyID
        << ',' << sealed(r->SnmpROString) << ',' << sealed(r->SnmpRWString) << ',' << r->ApplianceID << '\n';
}

// Same scheme as the L3 form, but with its own order: no Alias, Type before FileName, and
// LiveStatus at the very end. A column added to one form does not appear in the other.
void Netlattice::ExportL2DeviceInfo(std::ostream& out, const LATQ_Router* r, bool blank)
{
    if (!r) {
        out << "Hostname,Description,Type,FileName,Vendor,Model,AccessMethod,ManageIPAddress,UserName,Password,"
               "EnablePassword,LoginPrompt,PasswordPrompt,PrivilegePrompt,NonPrivilegePrompt,TelnetProxyID,"
               "SnmpROString,SnmpRWString,ApplianceID,LiveStatus\n";
        return;
    }
    out << csv(GetText(r->Hostname)) << ',' << csv(GetText(r->Description)) << ',' << r->Type << ','
        << csv(GetText(r->FileName)) << ',' << csv(GetText(r->Vendor)) << ',' << csv(GetText(r->Model)) << ','
        << r->AccessMethod << ',' << csv(GetText(r->ManageIPAddress)) << ','
        << (blank ? "" : csv(GetText(r->UserName))) << ',' << (blank ? "" : sealed(r->Password)) << ','
        << (blank ? "" : sealed(r->EnablePassword)) << ',' << csv(GetText(r->LoginPrompt)) << ','
        << csv(GetText(r->PasswordPrompt)) << ',' << csv(GetText(r->PrivilegePrompt)) << ','
        << csv(GetText(r->NonPrivilegePrompt)) << ',' << r->TelnetProxyID << ',' << sealed(r->SnmpROString) << ','
        << sealed(r->SnmpRWString) << ',' << r->ApplianceID << ',' << r->LiveStatus << '\n';
}

void Netlattice::ExportL3DeviceInfo(const char* path, bool blankCredentials)
{
    if (!path)
        return;
    platform::ReplacingFile out(path);
    if (!out)
        return;
    ExportL3DeviceInfo(out, nullptr, blankCredentials);
    const int n = m_routers.GetRecordCount();
    // Takes every record of the router table without looking at its type, whereas the L2 export is
    // limited to what getAllSwitchInfos returns.
    for (int i = 0; i < n; ++i)
        ExportL3DeviceInfo(out, reinterpret_cast<const LATQ_Router*>(m_routers.GetAt(i)), blankCredentials);
}

void Netlattice::ExportL2DeviceInfo(const char* path, bool blankCredentials)
{
    if (!path)
        return;
    platform::ReplacingFile out(path);
    if (!out)
        return;
    ExportL2DeviceInfo(out, nullptr, blankCredentials);
    for (const LATQ_Router* r : getAllSwitchInfos())
        ExportL2DeviceInfo(out, r, blankCredentials);
}

// Adds a record and writes a small sample configuration for it, named after the host with ".tmp".
// The record comes first and is not taken back, so false can also mean that it exists but its file
// could not be written.
bool Netlattice::AddRouter(const char* hostname, const char* fileName, int type, const std::vector<std::string>& names,
                           const std::vector<std::string>& addresses, const std::vector<std::string>& masks)
{
    const int index = m_routers.Insert(nullptr, 0, 1);
    auto* r = index < 0 ? nullptr : reinterpret_cast<LATQ_Router*>(m_routers.GetAt(index));
    if (!r)
        return false;
    FillNewRouter(*r, hostname, fileName, type);
    m_configChanged = true;

    const std::string root = QXFileSystem::Instance()->GetConfigRootFolder(false);
    const std::string host = hostname ? hostname : "";
    std::string path;
    if (root.empty() || !SafePath::JoinInside(root, host + ".tmp", path))
        return false;
    std::error_code ec;
    fs::create_directories(root, ec);
    platform::ReplacingFile out(path);
    if (!out)
        return false;
    out << "!" << kCrLf << "!" << kCrLf << "version 10.3" << kCrLf << "!" << kCrLf << "!" << kCrLf
        << "hostname " << host << kCrLf << "!" << kCrLf << "enable-password " << m_sampleEnablePassword << kCrLf
        << "!" << kCrLf << "!" << kCrLf;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The address and mask lists may be shorter than the names; what is missing is written as
        // an empty text instead of reading past the end.
        const std::string a = i < addresses.size() ? addresses[i] : std::string();
        const std::string m = i < masks.size() ? masks[i] : std::string();
        out << "interface " << names[i] << kCrLf << " ip address " << a << " " << m << kCrLf << "!" << kCrLf;
    }
    // Closed before the state is asked, so that an error while finishing the file also shows in
    // the result.
    out.close();
    return !out.fail();
}

// Unsaved changes are recognised by files, not by m_configChanged: one ".tmpdelta" file in any of
// the searched folders is enough. Without a current project the answer is false.
bool Netlattice::IsConfigModified()
{
    const QXFileSystem* fsys = QXFileSystem::Instance();
    const std::string project = fsys->GetCurrentProjectFolder();
    if (project.empty())
        return false;
    for (const char* sub : {"Router", "Firewall", "Switch"})
        if (!matchingFiles(project + "Config_Delta/" + sub, "*.tmpdelta").empty())
            return true;
    // The delta folder itself, where saving and cleaning look.
    const std::string deltas = fsys->GetConfigDeltaFolder();
    return !deltas.empty() && !matchingFiles(deltas, "*.tmpdelta").empty();
}

// Saving means renaming each "*.tmpdelta" to "*.delta", the form that GetAllModifiedRoutersInfo
// looks for. True says that there was a folder to work on, not that a file was found.
bool Netlattice::SaveProjectConfigDelta()
{
    const std::string folder = QXFileSystem::Instance()->GetConfigDeltaFolder();
    if (folder.empty())
        return false;
    ReplaceExtName(folder.c_str(), ".tmpdelta", ".delta");
    return true;
}

bool Netlattice::CleanProjectConfigDelta()
{
    const std::string folder = QXFileSystem::Instance()->GetConfigDeltaFolder();
    if (folder.empty())
        return false;
    m_configChanged = RemoveFiles(folder.c_str(), ".tmpdelta") > 0;
    return true;
}

// The three lists are parallel and describe one device per entry. Delta files whose name leads to
// no device in the model are left out, so the count can be below the number of files.
int Netlattice::GetAllModifiedRoutersInfo(std::vector<std::string>& names, std::vector<int>& codesA,
                                          std::vector<int>& codesB)
{
    names.clear();
    codesA.clear();
    codesB.clear();
    const std::string folder = QXFileSystem::Instance()->GetConfigDeltaFolder();
    if (folder.empty() || !m_gni)
        return 0;
    for (const fs::path& p : matchingFiles(folder, "*.delta")) {
        const std::string file = p.filename().string();
        // The host name runs to the first dot; a dotted host name is found by
        // trying the longer prefixes after it.
        DeviceInfo* d = nullptr;
        std::string name;
        // For "core.lab.delta" the names tried are "core" and then "core.lab". The first one the
        // model knows wins, so a device named "core" takes the file before "core.lab" does. Each
        // candidate is cut to 63 characters before the lookup.
        for (std::size_t dot = file.find('.'); dot != std::string::npos && !d; dot = file.find('.', dot + 1)) {
            name = file.substr(0, std::min<std::size_t>(dot, 63));
            d = m_gni->getDevice(name, true);
        }
        if (!d)
            continue;
        names.push_back(name);
        codesA.push_back(d->getMainType());
        codesB.push_back(DeviceTypeCode::CodeOf(*d));
    }
    return static_cast<int>(names.size());
}

void ReplaceExtName(const char* folder, const char* oldExt, const char* newExt)
{
    if (!folder || !oldExt || !newExt)
        return;
    // oldExt is put behind "*" and matched without letter case, so "R1.TMPDELTA" is found for
    // ".tmpdelta" as well.
    for (const fs::path& p : matchingFiles(withoutTrailingSeparator(folder), std::string("*") + oldExt)) {
        const std::string full = p.string();
        const std::size_t dot = full.rfind('.');
        // The last dot may belong to a folder, as in "/data.d/file"; cutting there would change
        // the folder instead of the extension, so such a file is skipped.
        if (dot == std::string::npos || full.find('/', dot) != std::string::npos)
            continue;
        const std::string target = full.substr(0, dot) + newExt;
        std::error_code ec;
        // A rename in one folder replaces the target at once; copying is the
        // fallback, and the old file goes only after the copy succeeded.
        fs::rename(p, target, ec);
        if (ec && fs::copy_file(p, target, fs::copy_options::overwrite_existing, ec))
            fs::remove(p, ec);
    }
}

// The pattern is the end of a file name and may itself hold wildcards. Null or an empty text
// leaves "*", which removes every regular file in the folder; subfolders stay.
int RemoveFiles(const char* folder, const char* pattern)
{
    if (!folder)
        return 0;
    int removed = 0;
    const std::string glob = std::string("*") + (pattern ? pattern : "");
    for (const fs::path& p : matchingFiles(withoutTrailingSeparator(folder), glob)) {
        std::error_code ec;
        // Counts files really deleted: one that is already gone or cannot be removed makes remove
        // return false, and the loop goes on with the next.
        if (fs::remove(p, ec))
            ++removed;
    }
    return removed;
}
