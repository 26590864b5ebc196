#pragma once
// The resource side of the program's adaptors: which of the program's
// resources the feature libraries use. The program installs its creator
// (GuiRCCenterImpl); the base answers 0 (no resource).
#include "outside/devicebridge/CQXAdaptorBase.h"

class GuiRCCenter : public CQXAdaptorBase {
public:
    static GuiRCCenter* Instance();

    const char* GetDllKey() const override;
    // The bitmap strip of object images.
    virtual int GetTreeIconsBitmapId();
};
