#pragma once
// A shown main frame over a copy of the sample workspace, and the helpers
// that drive its object browser and property pane as a user does.
#include "app/CMainFrame.h"
#include "app/browser/ObjectBrowser.h"
#include "app/panes/CPropertyBar.h"
#include "outside/widgetlib/CPropertyGrid.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

struct BrowserFixture : ::testing::Test {
    SampleWorkspace ws; // its own FERRANOX_HOME
    QTemporaryDir profile;
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
        frame = std::make_unique<CMainFrame>(CMainFrame::Options{false, 0});
        ASSERT_TRUE(frame->LoadFrame());
        frame->resize(1200, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        QXRoot::Instance()->CloseCurrentBaseline(false);
        frame.reset();
    }

    void Open() { ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(ws.folder(), false)); }
    void Reopen()
    {
        ASSERT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(true));
        Open();
    }

    // An end system of one interface stored in the open workspace, the
    // network built again and the tree filled anew.
    void AddEndSystem(const std::string& name, const std::string& address)
    {
        EndSystem server;
        server.name = name;
        server.interfaces.push_back({"eth0", address, "255.255.255.0", ""});
        std::string error;
        ASSERT_GT(QXRoot::Instance()->GetCurrentBaseline()->GetEndSystems()->Save(server, error), 0) << error;
        ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork());
        browser()->Refill();
    }

    ObjectBrowser* browser() const { return frame->GetBrowser(); }
    QTreeView* tree() const { return browser()->GetTree(); }
    const QAbstractItemModel* items() const { return tree()->model(); }
    CPropertyBar* bar() const { return frame->GetPropertyBar(); }

    // The texts of the top-level nodes, in order.
    QStringList TopTexts() const { return Children(QModelIndex()); }
    QModelIndex Top(const QString& prefix) const
    {
        for (int i = 0; i < items()->rowCount(); ++i)
            if (Text(items()->index(i, 0)).startsWith(prefix + QLatin1Char('(')))
                return items()->index(i, 0);
        return {};
    }
    static QString Text(const QModelIndex& item) { return item.data().toString(); }
    QModelIndex Child(const QModelIndex& item, int row) const { return items()->index(row, 0, item); }
    QStringList Children(const QModelIndex& item) const
    {
        QStringList texts;
        for (int i = 0; i < items()->rowCount(item); ++i)
            texts << Text(Child(item, i));
        return texts;
    }
    QModelIndex Device(const QString& name) const
    {
        const QModelIndexList found = items()->match(items()->index(0, 0), Qt::DisplayRole, name, 1,
                                                     Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    // Adds the items to the selection, as a control-click does.
    void Select(std::initializer_list<QModelIndex> selected) const
    {
        for (const QModelIndex& item : selected)
            tree()->selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void Click(const QModelIndex& item)
    {
        tree()->scrollTo(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(item).center());
    }
    // Right-clicks the item and picks the menu entry (an empty text only
    // closes the menu); the entries the menu offered. whileOpen runs while
    // the menu is shown.
    QStringList RightClickAndChoose(const QModelIndex& item, const QString& entry,
                                    const std::function<void()>& whileOpen = {})
    {
        QStringList offered;
        tree()->scrollTo(item);
        const QPoint pos = tree()->visualRect(item).center();
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (whileOpen)
                whileOpen();
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                offered << a->text();
                if (!entry.isEmpty() && !a->isSeparator() && a->text() == entry)
                    chosen = a;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree()->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(tree()->viewport(), &event);
        return offered;
    }
    // Edits a value of the property grid in place and presses Enter.
    void EditGridValue(int id, const QString& text)
    {
        CPropertyGrid* grid = bar()->GetGrid();
        QTreeWidgetItem* item = grid->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        grid->setCurrentItem(item, 1);
        grid->editItem(item, 1);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Control characters cannot be typed: they come pasted.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            editor->insert(text);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};
