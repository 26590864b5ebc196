#pragma once
// The IP detector's tip: a small topmost window that explains the word under
// the mouse (an address, an address with mask, a mask or a device name) with
// the owning device and interface and the other addresses of its network, or
// a fixed explanation, and offers ping, traceroute, the live command line,
// show on map and DNS. One process-wide tip (Instance), its window made once
// by the main frame (CreateTip), hidden rather than closed, destroyed at exit
// (its history is saved then). GUI thread only; DNS look-ups run on a worker
// thread and post their answer back.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "devicetools/detector/IPExplanation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class CSkTipIpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHistoryCombo = 2626;
    static constexpr int kResultList = 1291;
    static constexpr int kMouseCaptureButton = 2636;
    static constexpr int kHelpButton = 6301;
    static constexpr int kPinButton = 6303;
    static constexpr int kShowOnMapButton = 3612;
    static constexpr int kTracerouteButton = 3613;
    static constexpr int kPingButton = 6501;
    static constexpr int kLiveCliButton = 3614;
    static constexpr int kDnsButton = 3615;
    static constexpr int kHoldTimer = 100;
    static constexpr int kHistoryLength = 10;

    static CSkTipIpDlg& Instance();
    // Destroys the tip's window (the program's exit); Instance() makes a new one after.
    static void DestroyInstance();

    // Makes the window once; later calls do nothing. True when it exists.
    bool CreateTip();
    bool IsCreated() const { return m_created; }

    // Explains the word and shows the tip 30 right of and 20 below the point
    // (kept on the screen); point becomes the placed position. Nothing
    // happens while the tip is visible and the point lies inside it.
    void ShowTipNear(const QString& unused, const QString& word, QPoint& point);
    void HideIfMouseAway(QPoint point);
    // The check button is ticked when [global] MouseCapture is off.
    void SyncMouseCaptureButton();

    // Public as its callers set it.
    int m_autoHide = 1;
    bool m_pinned = false;
    bool m_held = false;

    // The word entered last (trimmed), or empty.
    QString GetAddress() const;
    // Enters a word as ShowTipNear, Enter in the combo or a history choice do.
    void EnterWord(const QString& word);
    const IPExplanation& Current() const { return m_current; }
    const std::vector<IPExplanation>& Related() const { return m_related; }
    QStringList History() const;
    QTreeWidget* ResultList() const { return m_list; }
    QLabel* ExplanationLabel() const { return m_text; }
    QComboBox* HistoryCombo() const { return m_combo; }

    int FindRelatedAddresses(const char* address, std::vector<IPExplanation>& out, const char* skip) const;

    // The actions on the selected row; false (with the message) without one.
    bool ShowOnMap();
    bool Traceroute();
    bool Ping();
    bool LiveCommandLine();
    // Starts a DNS look-up of the combo's text; the tip refreshes when it answers.
    void ResolveByDns();
    bool IsResolving() const { return m_resolving; }

signals:
    void DnsAnswered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSkTipIpDlg();
    ~CSkTipIpDlg() override;
    friend struct std::default_delete<CSkTipIpDlg>;

    void Refresh();
    bool CanHide() const;
    void LoadHistory();
    void SaveHistory();
    void AddToHistory(const QString& word);
    const IPExplanation* SelectedRecord();
    bool NeedsNetwork();
    void ShowRowMenu(const QPoint& pos);
    void TogglePin();

    bool m_created = false;
    QRect m_area;
    IPExplanation m_current;
    std::vector<IPExplanation> m_related;
    QComboBox* m_combo = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_text = nullptr;
    QCheckBox* m_captureOff = nullptr;
    QPushButton* m_pin = nullptr;
    std::vector<QPushButton*> m_actions;
    int m_holdTimer = 0;
    std::thread m_dns;
    std::atomic<bool> m_resolving{false};
};
