#pragma once
// The window of one ping or traceroute run: the tool's output as it arrives, for traceroute also
// the hops read from it, a status line and a Cancel button that becomes Close when the run ends.
// Modeless; deletes itself when closed and takes its session along.
#include "outside/devicebridge/LiveCommandSession.h"
#include "outside/devicebridge/LiveToolOutput.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class LiveOutputWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Ping, Traceroute };

    LiveOutputWindow(Kind kind, const QString& target, QWidget* parent);

    // Starts the run; false when the program could not be started (the window then says why).
    bool Run(const QString& program, const QStringList& arguments, int timeLimitMs);

    LiveCommandSession& GetSession() { return *m_session; }
    QString GetOutputText() const;
    QString GetStatusText() const;
    const std::vector<TracerouteHop>& GetHops() const { return m_hops; }
    QPushButton* GetCancelButton() const { return m_cancel; }

signals:
    void runFinished(LiveCommandSession::Outcome outcome);

private:
    void Append(const QString& text);
    void OnFinished(LiveCommandSession::Outcome outcome);

    Kind m_kind;
    QString m_target;
    LiveCommandSession* m_session;
    QPlainTextEdit* m_text;
    QTreeWidget* m_hopList = nullptr;
    QLabel* m_status;
    QPushButton* m_cancel;
    std::vector<TracerouteHop> m_hops;
};
