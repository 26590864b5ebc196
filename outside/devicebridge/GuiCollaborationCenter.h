#pragma once
// The centre of shared work with other users. Not offered by this build: 0.
// Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

class GuiCollaborationCenter : public CQXAdaptorBase {
public:
    static GuiCollaborationCenter* Instance();

    const char* GetDllKey() const override;

    virtual int ShareValues(int a, int b, int c);
};
