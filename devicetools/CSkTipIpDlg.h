#pragma once
// The IP detector's tip: a small modeless window that shows an address near
// the mouse. One process-wide tip (Instance), its window made once by the main
// frame (CreateTip) and destroyed at exit. GUI thread only.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;

class CSkTipIpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMouseCaptureButton = 2636;

    static CSkTipIpDlg& Instance();
    // Destroys the tip's window (the program's exit); Instance() makes a new one after.
    static void DestroyInstance();

    // Makes the window once; later calls do nothing. True when it exists.
    bool CreateTip();
    bool IsCreated() const { return m_created; }

    // Fills the tip for the address and places it 30 right of and 20 below the
    // point (kept on the screen); point becomes the placed position. Nothing
    // happens while the tip is visible and the point lies inside it.
    void ShowTipNear(const QString& unused, const QString& address, QPoint& point);
    void HideIfMouseAway(QPoint point);
    // The check button is ticked when [global] MouseCapture is off.
    void SyncMouseCaptureButton();

    // Public as its callers set it.
    int m_autoHide = 0;
    bool m_pinned = false;
    bool m_held = false;

    QString GetAddress() const;

private:
    CSkTipIpDlg();

    bool m_created = false;
    QRect m_area;
    QLabel* m_address = nullptr;
    QCheckBox* m_captureOff = nullptr;
};
