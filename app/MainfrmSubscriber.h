#pragma once
// The main frame's subscriber of the event bus, for the kinds 1281, 266, 267
// and 3585. While live data is being retrieved it refuses the workspace
// close and event 1281/169; a closing workspace takes the maps, searches and
// viewers with it; an opened or closed workspace sets the frame's title and
// panes. Owned by the frame, which registers it at construction and
// unregisters it in its destructor.
#include "outside/basekit/EventSubscriber.h"

#include <QString>

class CMainFrame;

class MainfrmSubscriber : public EventSubscriber {
public:
    explicit MainfrmSubscriber(CMainFrame* frame) : m_frame(frame) {}

    bool IsDoable(int kind, int subKind, void* sender, void* data, LPARAM extra) override;
    bool OnBeforeEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;
    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

    // The frame's title for the run model ("Solo Edition", "Ferranox", or
    // "Workspace - " and the workspace's name).
    static QString EditionTitle(int runModel, const QString& workspaceName);

private:
    void ApplyEditionTitle();

    CMainFrame* m_frame;
};
