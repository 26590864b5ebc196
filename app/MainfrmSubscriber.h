#pragma once
// The main frame's subscriber of the event bus, for the kinds 1281, 266, 267
// and 3585. A workspace that opened shows the workspace panes; one that
// closes hides them. Owned by the frame, which registers it at construction
// and unregisters it in its destructor.
#include "outside/basekit/EventSubscriber.h"

class CMainFrame;

class MainfrmSubscriber : public EventSubscriber {
public:
    explicit MainfrmSubscriber(CMainFrame* frame) : m_frame(frame) {}

    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

private:
    CMainFrame* m_frame;
};
