// Device specifications, object identifiers, masks and addresses,
// configuration paths and documents.
#include "netlattice/Netlattice.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "outside/basekit/CXIfNameTranslator.h"
#include "outside/basekit/DeviceSubType.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "platform/core/DesktopOpen.h"
#include "platform/core/Ipv4.h"
#include "platform/core/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

// The final dot is part of the prefix: a number can be appended directly, and stripping the prefix
// leaves a bare number such as "9.1.5".
const char* const kEnterprises = "1.3.6.1.4.1.";

// Constructing a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// Every "$" becomes "$1.3.6.1.4.1."; the "$" each replacement brings is not
// expanded again.
std::string expandOid(const std::string& formula)
{
    std::string out;
    // Reading from formula and writing to out is what keeps an added "$" from being expanded
    // again. "$9.2*2" becomes "$1.3.6.1.4.1.9.2*2"; the "$" itself stays in the result.
    for (char c : formula) {
        out += c;
        if (c == '$')
            out += kEnterprises;
    }
    return out;
}

// A name that is one clean path component (no separators, not "." or "..").
bool isPlainName(const std::string& name)
{
    // A name passes only if MakeComponent returns it unchanged, so a name it would alter is
    // refused and not quietly turned into the name of another file.
    return !name.empty() && SafePath::MakeComponent(name) == name;
}

} // namespace

// Loads table 101 on each call and returns the first row that matches both texts, ignoring case. A
// null argument, a failed load and a missing row all give an empty string, so callers cannot tell
// them apart.
std::string Netlattice::GetCmdRegExpression(const char* key, const char* command)
{
    CRtTable t;
    if (!key || !command || !GetSystemTable(t, 101))
        return {};
    for (int i = 0; i < t.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_CommandPattern*>(t.GetAt(i));
        if (platform::iequals(GetText(r->Key), key) && platform::iequals(GetText(r->Command), command))
            return GetText(r->RegExp);
    }
    return {};
}

// Uses the same table and matching rule as GetCmdRegExpression, but returns the SampleFile text; a
// change to the matching belongs in both.
std::string Netlattice::GetCmdSampleOutputFile(const char* key, const char* command)
{
    CRtTable t;
    if (!key || !command || !GetSystemTable(t, 101))
        return {};
    for (int i = 0; i < t.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_CommandPattern*>(t.GetAt(i));
        if (platform::iequals(GetText(r->Key), key) && platform::iequals(GetText(r->Command), command))
            return GetText(r->SampleFile);
    }
    return {};
}

// The result is the row pointer from m_deviceSpecs, not a copy, so a write through it is not
// confined to the caller. Null means no row has this key.
SYSTEM_DeviceSpec* Netlattice::GetDeviceSpec(int typeKey)
{
    for (int i = 0; i < m_deviceSpecs.GetRecordCount(); ++i)
        if (auto* s = reinterpret_cast<SYSTEM_DeviceSpec*>(m_deviceSpecs.GetAt(i)); s->TypeKey == typeKey)
            return s;
    return nullptr;
}

// A model match in any row wins at once, whatever its vendor; otherwise the last row of the vendor
// is used. With rows A/m1, A/m2 and B/m3, asking for A/m9 gives A/m2, while A/m3 gives B/m3.
SYSTEM_DeviceSpec* Netlattice::GetDeviceSpec(const char* vendor, const char* model)
{
    const std::string v = text(vendor), m = text(model);
    SYSTEM_DeviceSpec* lastVendor = nullptr;
    for (int i = 0; i < m_deviceSpecs.GetRecordCount(); ++i) {
        auto* s = reinterpret_cast<SYSTEM_DeviceSpec*>(m_deviceSpecs.GetAt(i));
        if (platform::iequals(GetText(s->Model), m))
            return s;
        if (platform::iequals(GetText(s->Vendor), v))
            lastVendor = s;
    }
    return lastVendor;
}

// Tries the device's own vendor and model first and typeKey last. An unknown hostname gives null
// even if typeKey has a row, which sends the callers below to their built-in defaults.
SYSTEM_DeviceSpec* Netlattice::GetDeviceSpec(const char* hostname, int typeKey)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return nullptr;
    // With both texts blank the search is skipped, since empty texts would match a row whose own
    // field is blank.
    if (r->Vendor[0] || r->Model[0])
        if (SYSTEM_DeviceSpec* s = GetDeviceSpec(GetText(r->Vendor).c_str(), GetText(r->Model).c_str()))
            return s;
    return GetDeviceSpec(typeKey);
}

std::string Netlattice::GetDeviceCpuOID(const char* hostname, int typeKey)
{
    const SYSTEM_DeviceSpec* s = GetDeviceSpec(hostname, typeKey);
    // The default is already in expanded form and so bypasses expandOid. It applies only when no
    // row is found; a row with an empty formula gives an empty string.
    return s ? expandOid(GetText(s->CpuFormula)) : "$1.3.6.1.4.1.9.2.1.56.0";
}

std::string Netlattice::GetDeviceMemoryOID(const char* hostname, int typeKey)
{
    const SYSTEM_DeviceSpec* s = GetDeviceSpec(hostname, typeKey);
    // The default is a percentage: if the identifier ending in 5.1 reads 30 and the one ending in
    // 6.1 reads 70, it gives 30*100.0/(70+30) = 30. The 100.0 keeps the formula in floating point
    // form.
    return s ? expandOid(GetText(s->MemoryFormula))
             : "$1.3.6.1.4.1.9.9.48.1.1.1.5.1*100.0/($1.3.6.1.4.1.9.9.48.1.1.1.6.1+$1.3.6.1.4.1.9.9.48.1.1.1.5.1)";
}

std::string Netlattice::GetDeviceShowRunCmd(const char* hostname, int typeKey)
{
    const SYSTEM_DeviceSpec* s = GetDeviceSpec(hostname, typeKey);
    return s ? GetText(s->ShowRunCommand) : "show run";
}

std::string Netlattice::GetVendorOID(const char* vendor)
{
    // The null test sits in the loop condition, so a null vendor skips the loop and falls through
    // to the empty result.
    for (int i = 0; vendor && i < m_vendorOids.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_VendorOID*>(m_vendorOids.GetAt(i));
        if (platform::iequals(GetText(r->Vendor), vendor))
            return kEnterprises + GetText(r->EnterpriseNumber);
    }
    return {};
}

std::string Netlattice::GetModelOID(const char* model)
{
    for (int i = 0; model && i < m_modelOids.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_ModelOID*>(m_modelOids.GetAt(i));
        if (platform::iequals(GetText(r->Model), model))
            return kEnterprises + GetText(r->ObjectID);
    }
    return {};
}

// Looks up vendor and model independently, so either may be filled without the other. For
// "1.3.6.1.4.1.9.1.5" the prefix is cut to leave "9.1.5"; a vendor row "9" matches its beginning,
// while a model row must hold exactly "9.1.5".
bool Netlattice::GetModelInfoByOID(const char* sysObjectID, std::string& vendor, std::string& model)
{
    // Cleared first, because an empty text is how the caller learns that nothing matched.
    vendor.clear();
    model.clear();
    std::string oid = text(sysObjectID);
    // Searching backwards from position 0 tests only the beginning of the text. An identifier
    // already given without the prefix is used as it stands.
    if (oid.rfind(kEnterprises, 0) == 0)
        oid.erase(0, std::strlen(kEnterprises));
    for (int i = 0; i < m_vendorOids.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_VendorOID*>(m_vendorOids.GetAt(i));
        const std::string number = GetText(r->EnterpriseNumber);
        // A plain text prefix, as callers expect ("9" is a prefix of "94.2");
        // a row without a number names no vendor.
        if (!number.empty() && oid.rfind(number, 0) == 0) {
            // The first matching row ends the search, so table order decides when several numbers
            // are prefixes of the identifier.
            vendor = GetText(r->Vendor);
            break;
        }
    }
    for (int i = 0; i < m_modelOids.GetRecordCount(); ++i) {
        const auto* r = reinterpret_cast<const SYSTEM_ModelOID*>(m_modelOids.GetAt(i));
        if (GetText(r->ObjectID) == oid) {
            model = GetText(r->Model);
            break;
        }
    }
    // The texts carry the answer; callers do not use the result.
    return false;
}

int Netlattice::GetLengthOfMask(uint32_t mask)
{
    // Counting trailing zeros of 0 is undefined for this builtin, so the empty mask is answered
    // first.
    if (mask == 0)
        return 0;
    // Only the lowest set bit counts: 0xFFFFFF00 has 8 trailing zeros and gives 24. The mask is
    // expected to be contiguous; 0xFF00FF00 gives 24 as well.
    return 32 - __builtin_ctz(mask);
}

int Netlattice::GetLengthOfMask(const char* mask)
{
    if (!mask)
        return 0;
    if (std::string_view(mask) == "255.255.255.255")
        return 32;
    uint32_t m = 0;
    return platform::parseIpv4(mask, m) ? GetLengthOfMask(m) : 0;
}

uint32_t Netlattice::GetMaskByLength(int length) const
{
    if (length <= 0 || length > 32)
        return 0;
    // A shift by 32 is undefined: 32 is all ones.
    return length == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> length);
}

std::string Netlattice::GetMask(int length)
{
    if (length < 0 || length > 32)
        return "0.0.0.0";
    // For length 26 the shift leaves 0x3F and the inversion gives 0xFFFFFFC0, or 255.255.255.192.
    // Length 32 is handled apart for the same reason as in GetMaskByLength.
    const uint32_t m = length == 0 ? 0 : length == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> length);
    return platform::formatIpv4(m);
}

uint32_t Netlattice::IpStr2Int(const char* text)
{
    uint32_t v = 0;
    return text && platform::parseIpv4(text, v) ? v : 0xFFFFFFFFu;
}

bool Netlattice::CompareIpMask(const char* a, const char* b, const char* mask)
{
    if (!a || !b || !mask)
        return false;
    // The conversion answers all ones for an error, so that address counts
    // as unreadable too.
    const uint32_t x = IpStr2Int(a), y = IpStr2Int(b);
    if (x == 0xFFFFFFFFu || y == 0xFFFFFFFFu)
        return false;
    const uint32_t m = IpStr2Int(mask);
    return m == 0 ? x == y : (x & m) == (y & m);
}

std::string Netlattice::GetSimpleInterfaceName(const char* fullName)
{
    return CXIfNameTranslator::Instance()->GetIfNameBknFromFull(text(fullName));
}

std::string Netlattice::GetFullInterfaceName(const char* shortName)
{
    return CXIfNameTranslator::Instance()->GetFullIfNameFromBkn(text(shortName));
}

// The unnamed int is ignored: the type comes from the router's own row. An unknown device gives an
// empty path.
std::string Netlattice::GetConfigFilePath(const char* hostname, int)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r ? QXFileSystem::Instance()->GetConfigFilePath(GetText(r->FileName), r->Type) : std::string();
}

std::string Netlattice::GetOriginalConfigFilePath(const char* hostname, int)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r ? QXFileSystem::Instance()->GetOriginalConfigFilePath(GetText(r->FileName), r->Type) : std::string();
}

std::string Netlattice::GetLiveConfigFilePath(const char* hostname, int, const char* name)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r || !name)
        return {};
    const std::string folder = QXFileSystem::Instance()->GetLiveConfigFolder(name);
    std::string path;
    // The file name comes from a table row, so it must be a plain component before it is joined to
    // the folder. The path is filled by the last test and used only if all three pass; whether the
    // file exists is not checked.
    if (folder.empty() || !isPlainName(GetText(r->FileName)) || !SafePath::JoinInside(folder, GetText(r->FileName), path))
        return {};
    return path;
}

// Returns the name as stored, without looking at the disk, unlike GetConfigFileName.
std::string Netlattice::GetOriginalConfigFileName(const char* hostname)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    return r ? GetText(r->FileName) : std::string();
}

std::string Netlattice::GetConfigFileName(const char* hostname)
{
    const LATQ_Router* r = FindRouter(hostname, true);
    if (!r)
        return {};
    const std::string file = GetText(r->FileName);
    const std::string folder = DeviceSubType::GetConfigFolder(r->Type, true);
    if (folder.empty() || !isPlainName(file))
        return {};
    // With an error code the file tests do not throw; a folder that cannot be read simply counts
    // as not holding the file.
    std::error_code ec;
    // A ".tmp" copy takes precedence: if both "r1.cfg.tmp" and "r1.cfg" exist, the first name is
    // returned.
    if (fs::is_regular_file(folder + "/" + file + ".tmp", ec))
        return file + ".tmp";
    if (fs::is_regular_file(folder + "/" + file, ec))
        return file;
    return {};
}

std::string Netlattice::GetConfigFolderPath(int type) { return DeviceSubType::GetConfigFolder(type, true); }

// The document methods that take a name build their path here, so the name rule is kept in one
// place. An empty result means the name or folder was refused, and callers must test for it before
// touching the disk.
std::string Netlattice::DocumentPath(const std::string& name, bool shared) const
{
    const std::string folder = QXFileSystem::Instance()->GetDocumentsFolder(shared);
    std::string path;
    if (folder.empty() || !isPlainName(name) || !SafePath::JoinInside(folder, name, path))
        return {};
    return path;
}

bool Netlattice::GetDocumentsList(std::vector<std::string>& names, bool shared)
{
    names.clear();
    const std::string folder = QXFileSystem::Instance()->GetDocumentsFolder(shared);
    if (folder.empty())
        return false;
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop at once, so the result is still
    // true with an empty list. Subfolders are skipped and not searched, and the names come in no
    // particular order.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(it->path().filename().string());
    return true;
}

bool Netlattice::AddDocument(const std::string& sourcePath, const std::string& name, bool shared)
{
    const std::string path = DocumentPath(name, shared);
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // An existing document of the same name is replaced. The copy resets ec, so a folder that
    // could not be created shows up as a failed copy.
    return fs::copy_file(sourcePath, path, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool Netlattice::DeleteDocument(const std::string& name, bool shared)
{
    const std::string path = DocumentPath(name, shared);
    std::error_code ec;
    // The regular file test is needed because fs::remove would also delete an empty folder of that
    // name.
    return !path.empty() && fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

bool Netlattice::DocumentExist(const std::string& name, bool shared)
{
    const std::string path = DocumentPath(name, shared);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Netlattice::OpenDocument(const std::string& name, bool shared)
{
    const std::string path = DocumentPath(name, shared);
    // One stat call supplies both the file type and the permission bits tested below. Any single
    // execute bit is enough to refuse: mode 0644 goes on to the opener, 0744 does not.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // A document that could run as a program is shown by no one.
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return false;
    platform::DesktopOpen opener(m_documentOpener);
    return opener.openLocalFile(path);
}
