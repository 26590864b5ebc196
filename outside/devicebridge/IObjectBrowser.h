#pragma once
// The interface through which the device-tree pane window (GuiBaselineCenter)
// and the search pane (GuiSearchCenter) drive the program's object browser.
// The program implements it; the panes never own the browser.
#include "platform/core/WinTypes.h"

#include <QModelIndex>
#include <QPoint>
#include <QString>

class QTreeView;
class QWidget;

class IObjectBrowser {
public:
    virtual ~IObjectBrowser() = default;

    // The pane window hands over its tree view and itself as owner; the view
    // then shows the browser's model, whose top level is the tree's.
    virtual void Initialize(QTreeView* tree, QWidget* owner) = 0;
    virtual bool Query(int what) = 0;
    virtual void Refill() = 0;
    // Tree notifications for an item of the view's model; each answers 0 in
    // *result when it acted.
    virtual void OnDoubleClick(const QModelIndex& item, LRESULT* result) = 0;
    virtual void OnItemExpanding(const QModelIndex& item, LRESULT* result) = 0;
    virtual void OnRightClick(const QModelIndex& item, const QPoint& globalPos, LRESULT* result) = 0;
    virtual void OnClick(const QModelIndex& item, LRESULT* result, int unused) = 0;
    virtual bool RouteCommand(UINT id, int code, void* extra, void* handlerInfo) = 0;
    virtual void OnBeginDrag(const QModelIndex& item, LRESULT* result) = 0;
    virtual void RefreshGroupDevicesByName(const QString& name) = 0;
    virtual int GetBaseImageCount() const = 0;
    virtual int GetObjectImageBase() const = 0;
    virtual void ShowPathOnMap(const QString& source, const QString& destination, int end) = 0;
    // The search pane's tree; its model's items carry the same data and
    // image roles as the browser's (Qt::UserRole, Qt::UserRole + 1).
    virtual void SetSearchTree(QTreeView* tree) = 0;
    virtual void SetSearchMode(bool on) = 0;
    virtual bool IsSearchMode() const = 0;
    virtual void ExecuteCommand(UINT id) = 0;
};
