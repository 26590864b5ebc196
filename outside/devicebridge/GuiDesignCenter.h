#pragma once
// The centre of design notes, the design reader, design tips and filters. No design data is kept
// by this store: the operations do nothing and answer false, and the design-notes window it
// gives the main frame lists nothing. A feature library installs its centre with SetCreator.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>

#include <string>
#include <utility>
#include <vector>

class QRect;
class QWidget;

class GuiDesignCenter : public CQXAdaptorBase {
public:
    static GuiDesignCenter* Instance();

    const char* GetDllKey() const override;

    virtual void OnMainFrameCreated(QWidget* frame);
    virtual bool ShowDesignReader(bool show);
    virtual bool OpenDesignNote(const std::string& name);
    virtual bool OpenDesignForDevice(const std::string& name, QWidget* parent);
    // Whether a design reader is installed; without one the user is told, on
    // the parent, that it is not available (the design-reader centre is not
    // part of this installation), and the refusal is logged.
    virtual bool CheckDesignReader(QWidget* parent);
    // The design reader for one device.
    virtual bool OpenDesignReader(const std::string& name, int a, int b, int c, int d);
    // The design-notes window of the frame, made once per frame as its child
    // (a pane takes it later); null without a frame.
    virtual QWidget* GetDesignNoteWnd(QWidget* frame);

    // The map views' side (the tooltip manager calls these). Variables are
    // (kind, value) pairs: 1 full interface name, 2 a protocol command, 3 a
    // neighbour or value text.
    using Variables = std::vector<std::pair<int, std::string>>;
    virtual void OnMapViewChanging(int reason);
    virtual void OnMapViewZoomed(double zoom, QWidget* view);
    virtual void OnMapViewClosed(QWidget* view);
    virtual void OnMapViewMoved(const QRect& screenRect, QWidget* view);
    virtual void HideDesignTip(QWidget* window, int flag);
    virtual bool ShowDesignTip(const std::string& name, const std::string& port, const QRect& rect, QWidget* view,
                               const Variables& variables, int placement, const std::string& text, int tipKind,
                               int deviceType);
    virtual bool OpenDesignForDevice(const std::string& key, QWidget* view, int value, const Variables& variables,
                                     int reserved);
    virtual bool OpenDesignForLink(const std::string& first, const std::string& second, QWidget* view,
                                   const Variables& firstVariables, const Variables& secondVariables, int reserved);

private:
    QPointer<QWidget> m_noteWnd;
    QPointer<QWidget> m_noteFrame;
};
