#pragma once
// The trace state of a path graph and its search. Trace lines go to the
// log4cpp category "netlattice.path" at debug priority: they are written,
// and formatted, only while that category has debug enabled. Each line is
// the state's identifier text followed by the line's text.
#include <string>

#include "netlattice/NetlatticeExport.h"

namespace log4cpp { class Category; }

class NETLATTICE_EXPORT PathTrace {
public:
    static constexpr const char* kCategory = "netlattice.path";

    explicit PathTrace(std::string id = std::string());

    bool isOn() const;
    const std::string& id() const { return m_id; }
    void write(const std::string& text) const;   // only when isOn()

    // Lines that are not traces: the cut-point count (info, the text alone)
    // and a search that stopped for a reason its caller must know (warning).
    void info(const std::string& text) const;
    // True when an info line would reach an appender: the category has info
    // enabled and it, or an ancestor that it passes lines to, has one.
    bool infoReaches() const;
    void warn(const std::string& text) const;

private:
    std::string m_id;
    log4cpp::Category* m_category;
};
