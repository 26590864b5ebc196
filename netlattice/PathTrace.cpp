/*
 * Sends text to one log4cpp category looked up at construction; each writer tests its priority
 * first, so a disabled line never pays for joining the identifier and the text.
 */
#include "netlattice/PathTrace.h"

#include <log4cpp/Category.hh>

PathTrace::PathTrace(std::string id)
    : m_id(std::move(id)), m_category(&log4cpp::Category::getInstance(kCategory))
{
}

bool PathTrace::isOn() const
{
    return m_category->isDebugEnabled();
}

void PathTrace::write(const std::string& text) const
{
    if (m_category->isDebugEnabled())
        m_category->debug(m_id + text);
}

void PathTrace::info(const std::string& text) const
{
    if (m_category->isInfoEnabled())
        m_category->info(text);
}

void PathTrace::warn(const std::string& text) const
{
    if (m_category->isWarnEnabled())
        m_category->warn(m_id + text);
}

bool PathTrace::infoReaches() const
{
    if (!m_category->isInfoEnabled())
        return false;
    // Climbs towards the root as log4cpp delivers events: a category with additivity off still
    // uses its own appenders, so those are tested before the climb stops.
    for (const log4cpp::Category* c = m_category; c; c = c->getParent()) {
        if (!c->getAllAppenders().empty())
            return true;
        if (!c->getAdditivity())
            break;
    }
    return false;
}
