#pragma once
// The base of server receivers whose downloads collect reply texts and an
// error text: EndReceive of a download exchange hands both over with code 0
// and empties them for the next exchange. Other exchanges leave them alone.
#include <list>
#include <string>

#include "outside/holdall/UploadAndDownloadController.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT ServerReplyReceiver : public UploadAndDownloadController {
public:
    void EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                    std::string& message) override;

protected:
    std::list<std::string> m_reply;
    std::string m_error;
};
