#pragma once
// What the program gives the transfer centre: asked before each send.
#include "outside/peerlink/P2PTypes.h"

class IQXP2PCenterWidget {
public:
    virtual ~IQXP2PCenterWidget() = default;
    // May fill the group's receivers; 0 cancels a send of mode 0.
    virtual int OnSend(_P2PGROUP& group) = 0;
};
