#pragma once
// The centre of layer-2 tables and maps. No layer-2 tables are kept by this store: false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiL2MapCenter : public CQXAdaptorBase {
public:
    static GuiL2MapCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowL2Table(const std::string& device);
};
