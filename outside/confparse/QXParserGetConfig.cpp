/*
 * Cuts single sections out of a stored configuration file as text for display. Each public method
 * reads the file afresh through ReadLines, which also has the parser confirm that it is a
 * configuration, and nothing is cached between calls. The methods then look for a line prefix in
 * the first column and use Section to take the indented lines below it. The output argument is
 * assigned only on success.
 */
#include "outside/confparse/QXParserGetConfig.h"

#include "outside/confparse/ConfigParser.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "platform/core/TextHelpers.h"

#include <map>
#include <sstream>

namespace qxparser {

namespace {

// The file's lines without line ends, when it is a configuration at all.
bool ReadLines(const std::string& path, int flags, std::vector<std::string>& lines)
{
    if (flags != 0)
        return false;
    std::string text, error;
    // Parsed just for the verdict; the result is dropped and the views work on the raw lines.
    ParsedConfig config;
    if (!ConfigParser::ReadFile(path, text, error) || !ConfigParser::Parse(text, config, error))
        return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool Indented(const std::string& line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// The line and the indented lines under it, joined with LF.
std::string Section(const std::vector<std::string>& lines, size_t& i)
{
    // `i` is left on the last line taken, so the caller's loop goes on with the first line after
    // the section.
    std::string text = lines[i];
    while (i + 1 < lines.size() && Indented(lines[i + 1]))
        text += "\n" + lines[++i];
    return text;
}

// Applied to the wanted name and to the names in the file, so short and full forms meet in one
// spelling.
std::string FullName(const std::string& name)
{
    return InterfaceTypeCfg::Instance()->getFullIfNameFromBkn(platform::trim(name));
}

} // namespace

bool QXParserGetConfig::getInterfaceConfig(const std::string& path, int flags, const std::string& name, std::string& text)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, flags, lines))
        return false;
    const std::string wanted = FullName(name);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Position 0 is required, which shuts out indented lines. The prefix is ten characters
        // long, hence substr(10) for the name.
        if (lines[i].rfind("interface ", 0) != 0)
            continue;
        if (platform::iequals(FullName(lines[i].substr(10)), wanted)) {
            text = Section(lines, i);
            return true;
        }
    }
    return false;
}

bool QXParserGetConfig::getAcls(const std::string& path, int flags, std::vector<std::string>& acls)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, flags, lines))
        return false;
    std::vector<std::string> found;
    // Lines of one numbered list need not be adjacent: lists 10, 20, 10 give two texts, with the
    // third line joined to the first.
    std::map<std::string, size_t> numbered; // list number -> index in found
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("access-list ", 0) == 0) {
            std::istringstream words(line.substr(12));
            std::string number;
            words >> number;
            // emplace inserts only a new number, and found.size() is then the index that the
            // push_back below fills. For a known number it returns the existing entry.
            const auto [it, fresh] = numbered.emplace(number, found.size());
            if (fresh)
                found.push_back(line);
            else
                found[it->second] += "\n" + line;
        } else if (line.rfind("ip access-list ", 0) == 0) {
            found.push_back(Section(lines, i));
        }
    }
    acls = std::move(found);
    return true;
}

bool QXParserGetConfig::GetRoutingProtocols(const std::string& path, int flags, std::string& text)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, flags, lines))
        return false;
    std::string out;
    for (const std::string& line : lines) {
        if (line.rfind("router ", 0) == 0)
            out += (out.empty() ? "" : "\n") + platform::trim(line);
    }
    // A configuration without routing protocols answers true with empty text.
    text = out;
    return true;
}

bool QXParserGetConfig::GetRoutingProtocolConfig(const std::string& path, int flags, const std::string& protocol,
                                                 std::string& text)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, flags, lines))
        return false;
    const std::string wanted = platform::trim(protocol);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Blanks around either line are ignored, but those between words must match.
        if (lines[i].rfind("router ", 0) == 0 && platform::trim(lines[i]) == wanted) {
            text = Section(lines, i);
            return true;
        }
    }
    return false;
}

bool QXParserGetConfig::getAclConfig(const std::string& path, int flags, const std::string& firstLine,
                                     std::string& text)
{
    std::vector<std::string> acls;
    if (!getAcls(path, flags, acls))
        return false;
    for (const std::string& acl : acls) {
        // The caller must pass the first line unchanged, trailing blanks included. For a one-line
        // list find gives npos, and substr then yields the whole text.
        if (acl.substr(0, acl.find('\n')) == firstLine) {
            text = acl;
            return true;
        }
    }
    return false;
}

} // namespace qxparser
