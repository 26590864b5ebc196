/*
 * Runs one string with its context stored in the object, then resets that context so the user does
 * not carry over.
 */
#include "outside/holdall/UploadAndDownloadController.h"

bool UploadAndDownloadController::DoObject(const std::string& data, const DataReceiveContext& context)
{
    m_context = context;
    const bool ok = context.name == kDownloadExchange ? Download(data, context.type, context.db)
                                                      : Upload(data, context.type, context.db);
    m_context = DataReceiveContext();
    return ok;
}
