/*
 * Reads, edits and writes INI files while keeping the lines it does not change. The file is held
 * as a flat list of lines, each with its raw text and, for headers and keys, the parsed name and
 * value; a section is the run of lines from its header to the next one. Look-ups go from
 * findSection to findKey and work with line indexes, which are stale after any insertion or
 * removal. Edits build new lines through parseLine, so text and parsed fields agree, and set
 * m_modified until a save succeeds. Some load failures set m_loadFailed, which blocks save.
 */
#include "platform/core/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/FileText.h"
#include "platform/core/TextHelpers.h"

namespace platform {

namespace {

// Marks "not found" for line indexes, as std::string::npos does for characters.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool hasLineBreak(std::string_view s)
{
    return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos;
}

// Splits at the last slash: "a/b" gives "a" and "b", "/b" gives "/" and "b", and a bare "b" gives
// "." and "b", so the first part can always be opened as a folder.
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Decimal with an optional sign after leading blanks, up to the first
// non-digit; false without digits or out of the int range.
bool parseInt(const std::string& text, int& out)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    // Requiring a digit here rejects "-" and "+ 5", and guarantees that strtol has something to
    // convert. "12abc" gives 12, and "0x10" gives 0 because parsing stops at the x.
    if (*p < '0' || *p > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(start, &end, 10);
    // ERANGE covers values too big for long; the comparisons cover those that fit a long but not
    // an int.
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX)
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

// Classifies one line. The full text is stored whatever the outcome, so comments, blank lines and
// malformed lines are written back as they were.
IniFile::Line IniFile::parseLine(std::string text)
{
    Line line;
    // The trimmed copy must be made before text is moved into the line.
    const std::string t = trim(text);
    line.text = std::move(text);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return line;
    if (t[0] == '[') {
        const auto close = t.find(']');
        if (close == std::string::npos)
            return line;  // broken header: kept, never a section
        // The name ends at the first closing bracket: "[ Main ] x" gives the section "Main", and
        // the rest survives only in the raw text.
        std::string name = trim(std::string_view(t).substr(1, close - 1));
        if (name.empty())
            return line;
        line.kind = Kind::Section;
        line.name = std::move(name);
        return line;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos || eq == 0)
        return line;  // no key: kept as it stands
    std::string key = trim(std::string_view(t).substr(0, eq));
    if (key.empty())
        return line;
    line.kind = Kind::Key;
    line.name = std::move(key);
    // The split is at the first equals sign, so " Name = a=b " gives the key "Name" and the value
    // "a=b". A comment sign after the value is part of the value.
    line.value = trim(std::string_view(t).substr(eq + 1));
    return line;
}

void IniFile::loadFromText(std::string_view text)
{
    m_lines.clear();
    m_crlf = false;
    m_modified = false;
    // A UTF-8 byte order mark is dropped, since it would otherwise become part of the first line
    // and hide a section header there. toText does not write it back.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    bool first = true;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // The carriage return is removed from every line, but the first line alone decides the
        // line end for the whole text. "a\r\nb\n" is therefore written back with CR LF on both
        // lines.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            if (first)
                m_crlf = true;
        }
        first = false;
        m_lines.push_back(parseLine(std::string(raw)));
    }
}

bool IniFile::load(const std::string& path)
{
    m_path = path;
    m_loadFailed = false;
    // Empties the old content first, so a load that fails leaves no lines of the previous file
    // behind.
    loadFromText({});
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;  // missing file: empty
    // Folders and devices are refused, as are files above the size limit, before any memory is
    // reserved for them. m_loadFailed then keeps save from replacing the file with the empty
    // content held here.
    if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        m_loadFailed = true;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_loadFailed = true;
        return false;
    }
    std::string data;
    data.resize(static_cast<std::size_t>(st.st_size));
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // Cuts the buffer to what was really read, in case the file shrank after stat.
    data.resize(static_cast<std::size_t>(in.gcount()));
    // A NUL byte is taken as a sign that the file is not text.
    if (in.bad() || data.find('\0') != std::string::npos) {
        m_loadFailed = true;
        return false;
    }
    loadFromText(data);
    return true;
}

std::string IniFile::toText() const
{
    const char* eol = m_crlf ? "\r\n" : "\n";
    std::string out;
    for (const Line& l : m_lines) {
        out += l.text;
        // Each line gets a line end, including a last line that had none in the file.
        out += eol;
    }
    return out;
}

bool IniFile::save() const
{
    // Nothing is written after a load that set m_loadFailed. When the write fails, m_modified
    // stays as it was, so the changes still count as unsaved.
    if (m_loadFailed || m_path.empty() || !ReplaceFileText(m_path, toText()))
        return false;
    m_modified = false;
    return true;
}

bool IniFile::saveAs(const std::string& path)
{
    const std::string old = m_path;
    const bool failed = m_loadFailed;
    m_path = path;
    // save works on m_path and refuses while m_loadFailed is set, so both are changed for the
    // attempt and put back if it fails. On success the object stays bound to the new path.
    m_loadFailed = false;
    if (save())
        return true;
    m_path = old;
    m_loadFailed = failed;
    return false;
}

// Returns the header's index. When a section name is repeated, the first one wins, and the later
// ones are not seen by the look-ups.
std::size_t IniFile::findSection(std::string_view section) const
{
    const std::string s = trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && iequals(m_lines[i].name, s))
            return i;
    return npos;
}

// Index just past the section's last line: the next header, or the end of the list.
std::size_t IniFile::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const
{
    // Lets a failed findSection be passed straight in. Without this test npos + 1 would wrap to 0
    // and the search would cover the lines before the first header.
    if (header == npos)
        return npos;
    const std::string k = trim(key);
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key && iequals(m_lines[i].name, k))
            return i;
    return npos;
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section) != npos;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const
{
    return findKey(findSection(section), key) != npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const std::size_t i = findKey(findSection(section), key);
    if (i == npos)
        return std::nullopt;
    return m_lines[i].value;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view def) const
{
    auto v = value(section, key);
    return v ? *v : std::string(def);
}

int IniFile::getInt(std::string_view section, std::string_view key, int def) const
{
    const auto v = value(section, key);
    int n = 0;
    // A missing key, a value without leading digits and one out of range all give the default.
    return v && parseInt(*v, n) ? n : def;
}

bool IniFile::getBool(std::string_view section, std::string_view key, bool def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    // Words are tried before numbers. Any non-zero number is true, so "2" gives true and "0"
    // false, while an unknown word such as "maybe" gives the default.
    const std::string s = toLower(*v);
    if (s == "true" || s == "yes" || s == "on")
        return true;
    if (s == "false" || s == "no" || s == "off")
        return false;
    int n = 0;
    return parseInt(s, n) ? n != 0 : def;
}

bool IniFile::setString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string s = trim(section);
    const std::string k = trim(key);
    // These checks refuse names that parseLine would read back differently: a bracket would end
    // the section name early, an equals sign would split the key, and a leading ; # or [ would
    // turn the key line into a comment or a header. A line break would start a new line.
    if (s.empty() || s.find(']') != std::string::npos || hasLineBreak(section))
        return false;
    if (k.empty() || k.find('=') != std::string::npos || k[0] == ';' || k[0] == '#' || k[0] == '[' ||
        hasLineBreak(key))
        return false;
    if (hasLineBreak(value))
        return false;
    // parseLine trims values too, so the comparison with the stored value below is like for like.
    const std::string v = trim(value);

    std::size_t header = findSection(s);
    if (header == npos) {
        // Sets the new section apart with a blank line, unless the text is empty or already ends
        // with one.
        if (!m_lines.empty() && !trim(m_lines.back().text).empty())
            m_lines.push_back(parseLine(std::string()));
        m_lines.push_back(parseLine("[" + s + "]"));
        m_lines.push_back(parseLine(k + "=" + v));
        m_modified = true;
        return true;
    }
    const std::size_t at = findKey(header, k);
    if (at != npos) {
        // Writing the same value again changes nothing and does not mark the file as modified.
        if (m_lines[at].value == v)
            return true;
        // The key keeps the spelling it has in the file, but the spacing around the equals sign is
        // not kept.
        m_lines[at] = parseLine(m_lines[at].name + "=" + v);
        m_modified = true;
        return true;
    }
    // After the section's last key (or its header), before trailing blank
    // lines and comments that lead into the next section.
    std::size_t insertAt = header + 1;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), parseLine(k + "=" + v));
    m_modified = true;
    return true;
}

bool IniFile::setInt(std::string_view section, std::string_view key, int value)
{
    return setString(section, key, std::to_string(value));
}

bool IniFile::setBool(std::string_view section, std::string_view key, bool value)
{
    // getBool reads these digits back through its number branch.
    return setString(section, key, value ? "1" : "0");
}

bool IniFile::removeKey(std::string_view section, std::string_view key)
{
    const std::size_t at = findKey(findSection(section), key);
    if (at == npos)
        return false;
    // Only this one line goes; comments next to the key stay.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at));
    m_modified = true;
    return true;
}

bool IniFile::removeSection(std::string_view section)
{
    bool removed = false;
    // Removes every section of that name, with the comments and blank lines up to the next header.
    // The search starts afresh each round because erasing shifts the indexes.
    for (std::size_t header = findSection(section); header != npos; header = findSection(section)) {
        const std::size_t end = sectionEnd(header);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
        removed = true;
    }
    if (removed)
        m_modified = true;
    return removed;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> out;
    for (const Line& l : m_lines) {
        if (l.kind != Kind::Section)
            continue;
        // Repeated names are listed once, in the spelling and position of the first.
        bool seen = false;
        for (const auto& s : out)
            seen = seen || iequals(s, l.name);
        if (!seen)
            out.push_back(l.name);
    }
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> out;
    // Lists the first section of that name only, the same one that value reads.
    const std::size_t header = findSection(section);
    if (header == npos)
        return out;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind != Kind::Key)
            continue;
        bool seen = false;
        for (const auto& k : out)
            seen = seen || iequals(k, m_lines[i].name);
        if (!seen)
            out.push_back(m_lines[i].name);
    }
    return out;
}

std::string IniFile::findNoCase(const std::string& path)
{
    struct stat st {};
    // An existing path is returned unchanged, so an exact match wins over one that differs in
    // case.
    if (path.empty() || ::stat(path.c_str(), &st) == 0)
        return path;
    const auto [dir, name] = splitPath(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return path;
    std::string found;
    while (const dirent* e = ::readdir(d)) {
        // Only the last path component is matched this way; the folders must be spelled exactly.
        // If several entries match, the first in directory order is taken.
        if (iequals(e->d_name, name)) {
            // Copied into a string because the entry is no longer valid once the folder is closed.
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    if (found.empty())
        return path;
    const auto slash = path.rfind('/');
    // Keeps the caller's folder part as written: "conf/App.INI" with "app.ini" on disk gives
    // "conf/app.ini", and a bare name comes back without "./".
    return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

} // namespace platform
