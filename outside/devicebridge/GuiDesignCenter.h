#pragma once
// The centre of design notes, the design reader, design tips and filters. No design data is kept
// by this store: the operations do nothing and answer false, and the design-notes window it
// gives the main frame lists nothing.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>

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
    // The design reader for one device.
    virtual bool OpenDesignReader(const std::string& name, int a, int b, int c, int d);
    // The design-notes window of the frame, made once per frame as its child
    // (a pane takes it later); null without a frame.
    virtual QWidget* GetDesignNoteWnd(QWidget* frame);

private:
    QPointer<QWidget> m_noteWnd;
    QPointer<QWidget> m_noteFrame;
};
