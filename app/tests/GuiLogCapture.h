/*
 * Hooks an appender into the shared category on construction and unhooks it on destruction. In
 * between, messages that reach the category are appended to one vector, which the query methods
 * search and Clear empties, so a test can check one step at a time.
 */
#pragma once
// Records the messages of the log4cpp category "gui" while it lives.
#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Layout.hh>
#include <log4cpp/LoggingEvent.hh>

#include <algorithm>
#include <string>
#include <vector>

class GuiLogCapture {
public:
    GuiLogCapture()
    {
        log4cpp::Category& gui = log4cpp::Category::getInstance("gui");
        // DEBUG messages rank below INFO and are not recorded. The destructor leaves this level
        // set.
        gui.setPriority(log4cpp::Priority::INFO);
        gui.addAppender(m_appender);
    }
    ~GuiLogCapture() { log4cpp::Category::getInstance("gui").removeAppender(&m_appender); }

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Has(const std::string& line) const { return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end(); }
    // The lines that start with the prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& l : m_lines)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    void Clear() { m_lines.clear(); }

private:
    class Appender : public log4cpp::AppenderSkeleton {
    public:
        explicit Appender(std::vector<std::string>& lines) : AppenderSkeleton("gui-capture"), m_lines(lines) {}
        void close() override {}
        bool requiresLayout() const override { return false; }
        // The caller hands over ownership, and messages are stored unformatted, so the layout is
        // deleted at once.
        void setLayout(log4cpp::Layout* layout) override { delete layout; }

    protected:
        void _append(const log4cpp::LoggingEvent& event) override { m_lines.push_back(event.message); }

    private:
        std::vector<std::string>& m_lines;
    };

    std::vector<std::string> m_lines;
    // Declared after m_lines, so the vector outlives the appender that writes to it.
    Appender m_appender{m_lines};
};
