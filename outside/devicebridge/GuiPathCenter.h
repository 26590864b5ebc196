#pragma once
// The centre of path discovery between two endpoints. Not offered by this build: false (0).
// Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiPathCenter : public CQXAdaptorBase {
public:
    static GuiPathCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowPath(const std::string& source, const std::string& destination);
    virtual int RunPathDiscovery(void* discovery, int a, int b);
    virtual int PathValues(int a, int b, int c, int d, int e, int f);
    virtual int PathValues(int a, int b, int c);
};
