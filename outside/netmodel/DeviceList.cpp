/*
 * Turns a device list into line-based text and back, and moves that text to and from the
 * document's file. Save goes through SaveToString and Load through LoadFromString, with escape and
 * unescape as the matching pair that keeps a name or description on a single line. Loading and
 * merging both add members through AddMember, which keeps names unique, except that a replacing
 * merge copies the member vector whole.
 */
#include "outside/netmodel/DeviceList.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "outside/basekit/StlHelper.h"

namespace netmodel {

namespace {

std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // The percent sign must be escaped too, or a name holding the literal text "%0A" would
        // come back as a line feed.
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::string unescape(const std::string& text)
{
    std::string out;
    // A single pass never decodes its own output: "%250A" becomes "%0A" and stays so.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign. Any other sequence, or one cut short, is
        // copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string code = text.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                // Skips the two code characters; the loop's own step skips the percent sign.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

DeviceList::DeviceList(int nodeType) : docbase::Document(nodeType) {}

void DeviceList::AddMember(const DeviceEntry& entry)
{
    // A linear search by exact name. A known member keeps its position, so the order of first
    // insertion is preserved.
    for (DeviceEntry& m : m_members)
        if (m.name == entry.name) {
            m.type = entry.type;
            return;
        }
    m_members.push_back(entry);
}

bool DeviceList::SaveToString(std::string& text) const
{
    // On failure the caller's text is left untouched.
    if (GetName().empty())
        return false;
    std::ostringstream out;
    out << "name=" << escape(GetName()) << '\n'
        << "description=" << escape(m_description) << '\n'
        << "color=" << m_color << '\n'
        << "usecolor=" << (m_useColor ? 1 : 0) << '\n'
        << "system=" << (m_systemCreated ? 1 : 0) << '\n';
    for (const DeviceEntry& m : m_members)
        out << "member=" << m.type << ',' << escape(m.name) << '\n';
    text = out.str();
    return true;
}

bool DeviceList::LoadFromString(const std::string& text)
{
    // Everything is parsed into locals first, so a refused text cannot leave the list half
    // changed.
    std::string name, description;
    std::vector<DeviceEntry> members;
    int color = 0;
    bool useColor = false, system = false;
    for (const std::string& line : StlHelper::splitStringToLinesNoTrump(text)) {
        // Splits at the first '=', so a value may contain further ones. Lines without '=' and
        // unknown keys are skipped.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "name") {
            name = unescape(value);
        } else if (key == "description") {
            description = unescape(value);
        } else if (key == "color") {
            color = std::atoi(value.c_str());
        } else if (key == "usecolor") {
            useColor = value == "1";
        } else if (key == "system") {
            system = value == "1";
        } else if (key == "member") {
            const std::size_t comma = value.find(',');
            if (comma == std::string::npos)
                continue;
            // The integer comes first and atoi stops at the comma, so commas in the name need no
            // escaping: "3,a,b" gives type 3 and name "a,b".
            members.push_back(DeviceEntry{unescape(value.substr(comma + 1)), std::atoi(value.c_str())});
        }
    }
    if (name.empty())
        return false;
    SetName(name);
    m_description = description;
    m_color = color;
    m_useColor = useColor;
    m_systemCreated = system;
    m_members.clear();
    // Going through AddMember folds repeated names into one member with the last type read.
    for (const DeviceEntry& m : members)
        AddMember(m);
    return true;
}

void DeviceList::MergeDeviceList(const DeviceList& other, bool replace)
{
    // Merging a list with itself would change nothing, and in the adding branch it would walk the
    // vector that AddMember works on.
    if (&other == this)
        return;
    // Neither branch touches this list's own name or file path.
    if (replace) {
        m_description = other.m_description;
        m_color = other.m_color;
        m_useColor = other.m_useColor;
        m_systemCreated = other.m_systemCreated;
        m_members = other.m_members;
    } else {
        for (const DeviceEntry& m : other.m_members)
            AddMember(m);
    }
    SetModified(true);
}

void DeviceList::AssignNewGuid() { SetGuid(docbase::NewNodeId()); }

bool DeviceList::Load()
{
    std::ifstream in(GetFullName(), std::ios::binary);
    if (!in) {
        SetLastErrorText("cannot open " + GetFullName());
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    if (!LoadFromString(s.str())) {
        SetLastErrorText("not a device list: " + GetFullName());
        return false;
    }
    SetModified(false);
    return true;
}

bool DeviceList::Save()
{
    std::string text;
    // Checked before the file is opened, because opening with trunc would already have emptied an
    // existing file.
    if (GetFullName().empty() || !SaveToString(text)) {
        SetLastErrorText("the device list has no file name");
        return false;
    }
    std::ofstream out(GetFullName(), std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings write errors out before the list is marked unmodified. A failed open is
    // caught here as well, since the stream then stays in its failed state.
    if (!out.flush()) {
        SetLastErrorText("cannot write " + GetFullName());
        return false;
    }
    SetModified(false);
    return true;
}

} // namespace netmodel
