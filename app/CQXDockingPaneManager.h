#pragma once
// The main frame's docking panes by id, on QDockWidget. A pane is created
// once with its size and side (or tabbed with / docked below another pane)
// and keeps its id, title, window, a data word and its closed state. Panes
// are children of the frame (Qt parent); their windows belong to the pane
// once attached. GUI thread only.
#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>

class QDockWidget;
class QIcon;
class QMainWindow;
class QWidget;

// The docking sides of the panes.
enum class DockSide { Left, Right, Top, Bottom };

class CQXDockingPaneManager {
public:
    // How a new pane is placed: on a side of the frame, tabbed with another
    // pane, or below another pane.
    enum class Place { Side, TabWith, Below };

    explicit CQXDockingPaneManager(QMainWindow* frame);
    ~CQXDockingPaneManager();
    CQXDockingPaneManager(const CQXDockingPaneManager&) = delete;
    CQXDockingPaneManager& operator=(const CQXDockingPaneManager&) = delete;

    QDockWidget* CreatePane(int id, QSize size, DockSide side);
    // Tabbed with (or docked below) an existing pane; on the given side when
    // that pane does not exist.
    QDockWidget* CreatePane(int id, QSize size, Place place, int neighbour, DockSide fallback);
    QDockWidget* FindPane(int id) const;
    std::map<int, QDockWidget*> Panes() const;

    // The pane's window; the old one is detached (handed back to the caller, unparented).
    QWidget* AttachWindow(int id, QWidget* window);
    QWidget* GetWindow(int id) const;

    void ShowPane(int id);
    void ClosePane(int id);
    void CloseAll();
    void SelectPane(int id);
    bool IsClosed(int id) const;
    void SetTitle(int id, const QString& title);
    QString GetTitle(int id) const;
    bool DestroyPane(int id);
    // The size asked for at creation.
    QSize GetRequestedSize(int id) const;

    std::intptr_t GetData(int id) const;
    void SetData(int id, std::intptr_t data);

    // The icons of panes by id (the frame gives the images).
    void SetIcon(int id, const QIcon& icon);

    // The layout of the panes (frame geometry and dock state) as bytes.
    QByteArray GetLayout() const;
    // Puts the panes back as a saved layout had them; false when it does not fit.
    bool SetLayout(const QByteArray& layout);

    // The integer member the manager adds (0 from construction).
    int m_extra = 0;

private:
    struct Entry {
        QPointer<QDockWidget> dock;
        QSize size;
        std::intptr_t data = 0;
    };
    QDockWidget* Make(int id, QSize size);

    QMainWindow* m_frame;
    std::map<int, Entry> m_panes;
};
