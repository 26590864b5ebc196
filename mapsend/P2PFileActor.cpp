/*
 * Leaves received jot maps where they arrived and hands the opening to the message bus, so that
 * this library needs no knowledge of who shows them.
 */
#include "mapsend/P2PFileActor.h"

#include "mapsend/MapsendMessages.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/docbase/DocumentType.h"

P2PFileActor::P2PFileActor() : P2PActor(kKind, 1) {}

int P2PFileActor::OpenReceivedFile(const std::string& path, int)
{
    // Stays 0 when no handler sets it, so an unhandled file counts as not opened.
    LRESULT result = 0;
    MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_FILE_ARRIVED,
                                                   reinterpret_cast<WPARAM>(path.c_str()), 0, &result);
    return static_cast<int>(result);
}

int P2PFileActor::ImportReceivedFile(const std::string& path, int, int, int)
{
    // The destination is the received path itself, since nothing is moved.
    GetCurrentDestFile() = path;
    return 0;
}

int P2PFileActor::PrepareReceive(const std::string&, int, int)
{
    return 1;
}

bool P2PFileActor::AcceptsFile(const std::string& path)
{
    return HasExtension(path, "." + docbase::DocumentType::GetDocumentExtensionName(GetKind()));
}

void P2PFileActor::StampFile(_QXFILE& file)
{
    file.kind = kKind;
}
