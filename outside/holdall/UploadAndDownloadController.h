#pragma once
// The receiver base: DoObject routes a string to Download when the exchange
// is a download and to Upload otherwise, and keeps the exchange's context for
// the receiver's steps (the session user among it) while they run.
#include "outside/holdall/IDataReceiver.h"

class UploadAndDownloadController : public IDataReceiver {
public:
    bool DoObject(const std::string& data, const DataReceiveContext& context) override;

protected:
    // The context of the string being handled (empty outside DoObject).
    const DataReceiveContext& CurrentContext() const { return m_context; }

private:
    DataReceiveContext m_context;
};
