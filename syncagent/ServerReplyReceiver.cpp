/*
 * Moves the collected reply and error texts to the caller when a download exchange ends.
 */
#include "syncagent/ServerReplyReceiver.h"

void ServerReplyReceiver::EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                                     std::string& message)
{
    if (context.name != kDownloadExchange)
        return;
    code = 0;
    out = std::move(m_reply);
    message = std::move(m_error);
    // Moved-from containers hold unspecified values, hence the explicit clears.
    m_reply.clear();
    m_error.clear();
}
