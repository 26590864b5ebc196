#pragma once
// mapstudio's use of mapsend: the centre is made once the main frame is up
// (its receiver then claims the received-files messages and the transfer
// listens), the frame gets the two commands (Tools > "Received Kel-maps..."
// shows the received-files window; "Send Kel-map to..." sends the current
// map), and the centre ends before the frame goes.
//
// FERRANOX_SEND_MAP_TO=<receivers>: once started, the current map is sent to
// them through the send command, as if the user had typed them into the send
// dialog; the program then closes, with exit code 1 when the send failed
// (the start-up check of the transfer).
//
// The commands live on a command target of their own, put into the frame's
// routing chain right after the frame (a handler of the frame's own comes
// first); Stop takes it out again.
#include "platform/ui/CmdTarget.h"

class CMainFrame;

class MapsendHookup : public platform::CmdTarget {
public:
    static void Start(CMainFrame& frame);
    static void Stop();
    // The send command: the current map, saved first when it has changes or no file.
    static void SendCurrentMap();

    explicit MapsendHookup(CMainFrame& frame);
    ~MapsendHookup() override;

private:
    CMainFrame& m_frame;
};
