#pragma once
// The trace-route result dialog: the user pastes the output of a traceroute
// (the system's or a device's), and OK draws the path of its hops on a
// layer-3 map, starting at the source the device prompt in front of the
// command names. The link runs a live traceroute instead.
//
// Modeless; the device commands keep one instance with the main window as
// parent (Qt parent owns it). The drawing is not undoable: its undo group
// is dropped after drawing. GUI thread only.
#include <QDialog>

#include <string>
#include <vector>

class CTopologyBaseView;
class GlobalNetworkInfo;
class QLabel;
class QPlainTextEdit;

class CTraceRouteResultDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 3892;

    explicit CTraceRouteResultDlg(QWidget* parent = nullptr);

    void SetResultText(const QString& text);
    QString GetResultText() const;

    // The prompt in front of ">traceroute" (else "#traceroute"), in the
    // text's own case, from its line's start; empty when there is none or the
    // command opens the text.
    static std::string FindPrompt(const std::string& text);
    // The address the path starts at: the prompt when it is a host address;
    // else, for a device of the model, its address on the first hop's network
    // (a router interface there) or its management address; empty when none
    // reads as a non-zero address.
    static std::string ResolveSource(const std::string& prompt, const std::string& firstHop,
                                     const GlobalNetworkInfo* model);

    QPlainTextEdit* GetEdit() const { return m_edit; }
    QLabel* GetLink() const { return m_link; }

public slots:
    // Draws the path; the dialog closes unless the text is empty or has no hops.
    void accept() override;

protected:
    // The view to draw in: the active map view when it shows a layer-3 map,
    // else a new layer-3 map window.
    CTopologyBaseView* TargetView();
    // The active map view (the GUI centre's).
    virtual CTopologyBaseView* ActiveMapView();
    // Runs the live traceroute.
    virtual void RunLiveTraceroute();

private:
    QPlainTextEdit* m_edit = nullptr; // child
    QLabel* m_link = nullptr;         // child
};
