#pragma once
// Pieces of a stored configuration file for the views that show them: one interface's
// section, the access lists and the routing-protocol sections. The `flags` argument is kept for
// the callers' sake and must be 0. Each answers false when the file cannot be read or holds no
// configuration.
#include <string>
#include <vector>

namespace qxparser {

class QXParserGetConfig {
public:
    // The interface's section ("interface ..." line and its indented lines), with LF line ends.
    // The name may be given in short form ("Fa0/1"). False when the interface is not there.
    static bool getInterfaceConfig(const std::string& path, int flags, const std::string& name, std::string& text);
    // One text per access list: its lines joined with LF, the first line naming it. Numbered
    // lists ("access-list 10 ...") are grouped by number; named lists are their section.
    static bool getAcls(const std::string& path, int flags, std::vector<std::string>& acls);
    // The "router ..." lines, one per line, in file order.
    static bool GetRoutingProtocols(const std::string& path, int flags, std::string& text);
    // The section of one routing protocol ("router ospf 1" and its indented lines). False when
    // the file has no such section.
    static bool GetRoutingProtocolConfig(const std::string& path, int flags, const std::string& protocol,
                                         std::string& text);
    // One access list as getAcls gives it, by the text of its first line.
    static bool getAclConfig(const std::string& path, int flags, const std::string& firstLine, std::string& text);
};

} // namespace qxparser
