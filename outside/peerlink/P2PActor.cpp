/*
 * Supplies the neutral defaults an actor falls back on where it overrides nothing: notifications
 * are ignored, no file name is accepted, and stamping copies the actor's kind into the file
 * record.
 */
#include "outside/peerlink/P2PActor.h"

P2PActor::P2PActor(int kind, int version) : m_kind(kind), m_version(version) {}
P2PActor::~P2PActor() = default;

void P2PActor::OnReceiveFileEnd(const std::string&) {}
void P2PActor::OnSendFileEnd(const std::string&) {}
void P2PActor::OnSendError(const std::string&, const std::string&) {}

int P2PActor::OpenReceivedFile(const std::string&, int)
{
    return 0;
}

int P2PActor::ImportReceivedFile(const std::string&, int, int, int)
{
    return 0;
}

int P2PActor::PrepareReceive(const std::string&, int, int)
{
    return 1;
}

bool P2PActor::AcceptsFile(const std::string&)
{
    return false;
}

void P2PActor::StampFile(_QXFILE& file)
{
    file.kind = m_kind;
}

bool P2PActor::HasExtension(const std::string& path, const std::string& extension)
{
    // The size test goes first because the subtraction would wrap for a path shorter than the
    // extension.
    return path.size() >= extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}
