#pragma once
// What a kind of transferred file does on each side: the centre asks the
// actor that accepts a file name to stamp it before it is sent, and to open
// or import it once received. The base does nothing and accepts nothing;
// the program's actors override the hooks.
#include "outside/peerlink/P2PTypes.h"

#include <string>

class P2PActor {
public:
    P2PActor(int kind, int version);
    virtual ~P2PActor();
    P2PActor(const P2PActor&) = delete;
    P2PActor& operator=(const P2PActor&) = delete;

    int GetKind() const { return m_kind; }
    int GetVersion() const { return m_version; }
    // The file the last open or import ended with.
    std::string& GetCurrentDestFile() { return m_destFile; }

    // Receiving side: a file of this kind has arrived at path.
    virtual void OnReceiveFileEnd(const std::string& path);
    // Sending side: a file of this kind was delivered; its send failed.
    virtual void OnSendFileEnd(const std::string& path);
    virtual void OnSendError(const std::string& path, const std::string& error);

    virtual int OpenReceivedFile(const std::string& path, int option);
    virtual int ImportReceivedFile(const std::string& path, int option, int toBaseline, int reserved);
    virtual int PrepareReceive(const std::string& path, int option, int close);
    virtual bool AcceptsFile(const std::string& path);
    virtual void StampFile(_QXFILE& file);

    // Whether path ends with the extension (".xmap"), case-sensitive.
    static bool HasExtension(const std::string& path, const std::string& extension);

private:
    int m_kind;
    int m_version;
    std::string m_destFile;
};
