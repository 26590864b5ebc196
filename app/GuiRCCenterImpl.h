#pragma once
// The program's resource side of the adaptors: the object-image bitmap strip.
// One object (Instance, also the creator that start-up installs).
#include "outside/devicebridge/GuiRCCenter.h"

class GuiRCCenterImpl : public GuiRCCenter {
public:
    static GuiRCCenterImpl* Instance();
    static CQXAdaptorBase* Create() { return Instance(); }
    int GetTreeIconsBitmapId() override;
};
