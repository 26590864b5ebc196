#pragma once
// The program's one receiver on the message bus: the numbered messages by
// which the libraries ask the program for services (status and busy state,
// docking panes, device actions of the device tools, the compare program,
// received files). It keeps no state; the main frame makes it, registers it
// and unregisters it before deleting it. A missing frame, pane, view or
// record makes a message do nothing. GUI thread only.
#include "outside/basekit/MessageReceiver.h"

#include <functional>
#include <string>
#include <vector>

class CMainFrame;

class CMessageReceiverImpl : public MessageReceiver {
public:
    explicit CMessageReceiverImpl(CMainFrame* frame) : m_frame(frame) {}

    int HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The pane of message 1093 (kind, sub-kind); 0 for none.
    static UINT PaneByKind(WPARAM kind, LPARAM subKind);
    // The device name message 1089 takes from a configuration file path.
    static std::string DeviceNameFromPath(const std::string& path);

    // Starts the external compare program with the two files as two
    // arguments (never through a shell); tests replace it.
    using CompareLauncher = std::function<bool(const std::vector<std::string>& files)>;
    static void SetCompareLauncher(CompareLauncher launcher);

private:
    LRESULT PaneOperation(UINT paneId, WPARAM code) const;
    void CompareConfigs(const char* path, LPARAM network);
    void ConfigurationRequest(const struct ConfigRequest* request);
    void OpenReceivedFile(int objectType, const char* path);
    bool PropertyPaneVisible() const;
    // The active map view with a map, or null.
    class CTopologyView* ActiveMapView() const;

    CMainFrame* m_frame;
};
