/*
 * Taps a shared log4cpp category through a nested appender that refers back to the capture, so
 * messages land in one vector that tests query by whole-line equality. The constructor saves the
 * old priority before changing it and the destructor restores it, so overlapping captures must end
 * in reverse order of creation.
 */
#pragma once
// Collects the lines written to the path search's log4cpp category while it
// lives, with debug traces switched on. An optional hook sees every line.
#include <functional>
#include <string>
#include <vector>

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include "netlattice/PathTrace.h"

class LogCapture {
public:
    explicit LogCapture(log4cpp::Priority::Value priority = log4cpp::Priority::DEBUG)
        : m_category(log4cpp::Category::getInstance(PathTrace::kCategory)),
          m_oldPriority(m_category.getPriority()), m_appender(new Appender(*this))
    {
        m_category.setPriority(priority);
        m_category.addAppender(m_appender);   // the category owns it
    }
    ~LogCapture()
    {
        // Removing an owned appender also deletes it, so m_appender needs no delete here. It goes
        // first, while m_lines still exists for it to write to.
        m_category.removeAppender(m_appender);
        m_category.setPriority(m_oldPriority);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& line) const
    {
        for (const std::string& l : m_lines)
            if (l == line)
                return true;
        return false;
    }
    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : m_lines)
            n += l == line;
        return n;
    }
    std::function<void(const std::string&)> hook;

private:
    class Appender : public log4cpp::AppenderSkeleton {
    public:
        explicit Appender(LogCapture& owner) : AppenderSkeleton("capture"), m_owner(owner) {}
        void close() override {}
        bool requiresLayout() const override { return false; }
        void setLayout(log4cpp::Layout*) override {}

    protected:
        void _append(const log4cpp::LoggingEvent& event) override
        {
            // Stored before the hook runs, so a hook that reads lines() already finds the current
            // message there.
            m_owner.m_lines.push_back(event.message);
            if (m_owner.hook)
                m_owner.hook(event.message);
        }

    private:
        LogCapture& m_owner;
    };

    // Members initialise in declaration order: m_oldPriority is read through this reference, which
    // must therefore stay above it.
    log4cpp::Category& m_category;
    log4cpp::Priority::Value m_oldPriority;
    std::vector<std::string> m_lines;
    Appender* m_appender;
};
