/*
 * Runs the stored callbacks; an empty one counts as a failure, and m_done changes only after
 * success.
 */
#include "outside/graphics/CXCmdExternal.h"

namespace graphics {

bool CXCmdExternal::Do()
{
    if (m_done)
        return true;
    if (!m_redo || !m_redo())
        return false;
    m_done = true;
    return true;
}

bool CXCmdExternal::Undo()
{
    if (!m_done)
        return true;
    if (!m_undo || !m_undo())
        return false;
    m_done = false;
    return true;
}

} // namespace graphics
