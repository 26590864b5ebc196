#pragma once
// The interface through which the device-tree pane window (GuiBaselineCenter)
// and the search pane (GuiSearchCenter) drive the program's object browser.
// The program implements it; the panes never own the browser.
#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class IObjectBrowser {
public:
    virtual ~IObjectBrowser() = default;

    // The pane window hands over its tree, itself as owner and the root item.
    virtual void Initialize(QTreeWidget* tree, QWidget* owner, QTreeWidgetItem* root) = 0;
    virtual bool Query(int what) = 0;
    virtual void Refill() = 0;
    // Tree notifications; each answers 0 in *result when it acted.
    virtual void OnDoubleClick(QTreeWidgetItem* item, LRESULT* result) = 0;
    virtual void OnItemExpanding(QTreeWidgetItem* item, LRESULT* result) = 0;
    virtual void OnRightClick(QTreeWidgetItem* item, const QPoint& globalPos, LRESULT* result) = 0;
    virtual void OnClick(QTreeWidgetItem* item, LRESULT* result, int unused) = 0;
    virtual bool RouteCommand(UINT id, int code, void* extra, void* handlerInfo) = 0;
    virtual void OnBeginDrag(QTreeWidgetItem* item, LRESULT* result) = 0;
    virtual void RefreshGroupDevicesByName(const QString& name) = 0;
    virtual int GetBaseImageCount() const = 0;
    virtual int GetObjectImageBase() const = 0;
    virtual void ShowPathOnMap(const QString& source, const QString& destination, int end) = 0;
    virtual void SetSearchTree(QTreeWidget* tree) = 0;
    virtual void SetSearchMode(bool on) = 0;
    virtual bool IsSearchMode() const = 0;
    virtual void ExecuteCommand(UINT id) = 0;
};
