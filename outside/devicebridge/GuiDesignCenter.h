#pragma once
// The centre of design notes, the design reader, design tips and filters. No design data is kept
// by this store: the operations do nothing and answer false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiDesignCenter : public CQXAdaptorBase {
public:
    static GuiDesignCenter* Instance();

    const char* GetDllKey() const override;

    virtual void OnMainFrameCreated(QWidget* frame);
    virtual bool ShowDesignReader(bool show);
    virtual bool OpenDesignNote(const std::string& name);
    virtual bool OpenDesignForDevice(const std::string& name, QWidget* parent);
};
