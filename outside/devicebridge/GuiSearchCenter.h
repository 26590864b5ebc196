#pragma once
// The search centre: searches the open workspace (device names, interface
// addresses, configuration-file text) and lists the results in the search
// pane's tree. What it needs of the program it asks through the mediator:
// result images, opening a result, showing the pane. The mediator and main
// frame are not owned. The results' tree is the object browser's search
// tree: a click, a right-click or a drag in it puts the browser (the one the
// device-tree pane serves) into search mode and hands the notification on;
// the browser leaves it when the user goes back to the workspace tree, the
// search is stopped or the results are cleared. The mediator and main
// frame are not owned; the pane window belongs to the main frame (its Qt
// parent) or, without one, to this centre. GUI thread only.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>

#include <memory>
#include <string>

class IObjectBrowser;
class SearchModuleMediator;
class QStandardItem;
class QStandardItemModel;
class QString;
class QTreeView;
class QTreeWidget;
class QWidget;

struct SearchResultTypes {
    static constexpr int kDevice = 1;
    static constexpr int kConfigFile = 28;
    static constexpr int kAddress = 31;
};

class GuiSearchCenter : public CQXAdaptorBase {
public:
    static constexpr int kSearchPaneId = 32950;

    static GuiSearchCenter* Instance();

    GuiSearchCenter();
    ~GuiSearchCenter() override;

    const char* GetDllKey() const override;

    void SetMediator(SearchModuleMediator* mediator, QWidget* mainFrame);
    SearchModuleMediator* GetMediator() const { return m_mediator; }
    // Makes the search pane window (once).
    void Prepare(int, int);
    // The search pane window (its tree view lists the results), made on
    // first use. The results' model belongs to the view: groups of results,
    // each result with its text, its result type and the program's image.
    QWidget* GetSearchResultWnd();
    QTreeView* GetSearchTree();
    QStandardItemModel* GetSearchModel();
    // The configuration-search window: each configuration file that matched
    // the last search with its matching lines. A child of the main frame,
    // made on first use; null before a main frame is set.
    QWidget* GetConfigResultWnd();

    // Lists every match of the text (case-insensitive, not empty) in the open
    // workspace, shows the pane through the mediator, and answers the number
    // of results; -1 without a workspace or for an empty text.
    int Search(const std::string& text);
    void ClearSearch();
    bool IsSearching() const { return m_searching; }
    // Opens the result an item of the search tree stands for.
    void OpenItem(int resultType, const std::string& text);
    // The object browser with the search tree attached and in search mode;
    // null without a browser.
    IObjectBrowser* EnterSearchMode();

private:
    QStandardItem* AddGroup(const QString& title);
    void AddResult(QStandardItem* parent, int type, const std::string& text);
    void AddConfigLines(const std::string& fileName, const std::string& text, const std::string& needle);

    SearchModuleMediator* m_mediator = nullptr;
    QPointer<QWidget> m_mainFrame;
    QPointer<QWidget> m_pane;
    QPointer<QTreeWidget> m_configTree;
    std::unique_ptr<QWidget> m_orphanPane;
    bool m_searching = false;
};
