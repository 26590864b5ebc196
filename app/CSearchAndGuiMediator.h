#pragma once
// The program's side of the search: shows docking panes, opens a chosen
// result (a device in the object browser, a configuration file of the open
// workspace) and gives result images in the object browser's numbering.
// Owned by SearchMediatorHolder; handed to the search centre once.
#include "outside/devicebridge/SearchModuleMediator.h"

#include <functional>
#include <memory>
#include <string>

class CSearchAndGuiMediator : public SearchModuleMediator {
public:
    // Shows a configuration file (path, read-only); the device tools install
    // their viewer; without one nothing is shown.
    using FileViewer = std::function<void(const std::string& path)>;

    void ShowPane(int paneId) override;
    void OpenResult(int resultType, int unused, const char* text) override;
    int QueryFirstNumber() override { return 3; }
    int QuerySecondNumber() override { return 5; }
    int GetResultImage(const char* text, int resultType) override;

    void SetFileViewer(FileViewer viewer) { m_viewer = std::move(viewer); }

private:
    FileViewer m_viewer;
};

class SearchMediatorHolder {
public:
    static SearchMediatorHolder& Instance();
    CSearchAndGuiMediator* GetMediator();

private:
    std::unique_ptr<CSearchAndGuiMediator> m_mediator;
};
