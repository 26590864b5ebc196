#pragma once
// The pane window shown instead of the device tree while the workspace has no
// devices: a short note. Owned like CDeviceTreeWnd.
#include <QWidget>

class IObjectBrowser;

class CEmptyTreeWnd : public QWidget {
    Q_OBJECT
public:
    CEmptyTreeWnd(IObjectBrowser* browser, QWidget* parent = nullptr);
    IObjectBrowser* GetBrowser() const { return m_browser; }

private:
    IObjectBrowser* m_browser;
};
