#pragma once
// The centre of path discovery between two endpoints. Not offered by this build: false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiPathCenter : public CQXAdaptorBase {
public:
    static GuiPathCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowPath(const std::string& source, const std::string& destination);
};
