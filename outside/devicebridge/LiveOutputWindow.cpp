/*
 * Runs one external command and shows it live. The constructor builds the widgets and connects the
 * session's signals, so it must be complete before Run starts the program. From then on the
 * session drives the window: Append takes in output as it arrives, and OnFinished turns the
 * outcome into the final status text and passes it on through runFinished. For traceroute the hop
 * table is derived from the session's whole output, not from the piece that has just come in.
 */
#include "outside/devicebridge/LiveOutputWindow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

LiveOutputWindow::LiveOutputWindow(Kind kind, const QString& target, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_target(target), m_session(new LiveCommandSession(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(kind == Kind::Ping ? "PingWindow" : "TracerouteWindow");
    setWindowTitle((kind == Kind::Ping ? QStringLiteral("Ping ") : QStringLiteral("Traceroute ")) + target);
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 2);
    if (kind == Kind::Traceroute) {
        m_hopList = new QTreeWidget(this);
        m_hopList->setHeaderLabels({"Hop", "Address", "Time"});
        m_hopList->setRootIsDecorated(false);
        layout->addWidget(m_hopList, 1);
    }
    auto* bottom = new QHBoxLayout;
    m_status = new QLabel(QStringLiteral("Running..."), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    resize(560, kind == Kind::Ping ? 320 : 460);

    connect(m_session, &LiveCommandSession::outputArrived, this, &LiveOutputWindow::Append);
    connect(m_session, &LiveCommandSession::finished, this, &LiveOutputWindow::OnFinished);
    // The click asks the session for its state instead of trusting the button's label. During a
    // run it only cancels, so the window stays open and the partial output can still be read; once
    // nothing runs, it closes the window.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_session->IsRunning())
            m_session->Cancel();
        else
            close();
    });
}

// A failed start leaves the window open with the session's error text in the status line. The
// button then reads Close, and since no run is active its click handler does close.
bool LiveOutputWindow::Run(const QString& program, const QStringList& arguments, int timeLimitMs)
{
    if (m_session->Start(program, arguments, timeLimitMs))
        return true;
    m_status->setText(m_session->GetErrorText());
    m_cancel->setText(QStringLiteral("Close"));
    return false;
}

QString LiveOutputWindow::GetOutputText() const
{
    return m_text->toPlainText();
}

QString LiveOutputWindow::GetStatusText() const
{
    return m_status->text();
}

void LiveOutputWindow::Append(const QString& text)
{
    // insertPlainText writes at the text cursor, which the user may have moved by clicking into
    // the text, so the cursor goes to the end first. It adds no line break of its own, so a line
    // that arrives in two pieces stays one line.
    m_text->moveCursor(QTextCursor::End);
    m_text->insertPlainText(text);
    if (m_kind != Kind::Traceroute)
        return;
    // A piece may end in the middle of a line, so the hops are parsed again from the complete
    // output and the table is rebuilt; a half-read hop is corrected by the next piece. Ping has
    // returned above, where m_hopList is null.
    m_hops = LiveToolOutput::ParseTraceroute(m_session->GetOutput().toStdString());
    m_hopList->clear();
    for (const TracerouteHop& hop : m_hops) {
        // Only the first time of a hop is shown: times 1.234 and 1.5 give "1.234 ms", and a hop
        // without times gives "*".
        const QString time =
            hop.timesMs.empty() ? QStringLiteral("*") : QString::number(hop.timesMs.front(), 'f', 3) + " ms";
        new QTreeWidgetItem(m_hopList, {QString::number(hop.hop),
                                        hop.address.empty() ? QStringLiteral("*") : QString::fromStdString(hop.address),
                                        time});
    }
}

void LiveOutputWindow::OnFinished(LiveCommandSession::Outcome outcome)
{
    QString status;
    switch (outcome) {
    case LiveCommandSession::Outcome::TimedOut:
        status = QStringLiteral("Stopped: no end within the time limit.");
        break;
    case LiveCommandSession::Outcome::Cancelled:
        status = QStringLiteral("Cancelled.");
        break;
    case LiveCommandSession::Outcome::NotStarted:
        status = m_session->GetErrorText();
        break;
    // The remaining outcomes are judged by the output or the exit code. Ping goes by the replies
    // counted: 4 sent, 3 received and an average of 12.5 give "3 of 4 replies, average 12.500 ms".
    // Traceroute goes by exit code 0 and counts the hops left by the last Append, unanswered ones
    // included.
    default:
        if (m_kind == Kind::Ping) {
            const PingSummary ping = LiveToolOutput::ParsePing(m_session->GetOutput().toStdString());
            if (ping.received > 0)
                status = QStringLiteral("%1 of %2 replies, average %3 ms")
                             .arg(ping.received)
                             .arg(ping.sent)
                             .arg(ping.avgMs, 0, 'f', 3);
            else
                status = m_target + QStringLiteral(" did not answer.");
        } else {
            status = m_session->GetExitCode() == 0 ? QStringLiteral("%1 hops.").arg(m_hops.size())
                                                   : QStringLiteral("Traceroute failed.");
        }
    }
    // The label and button are brought up to date before the signal, so a receiver that calls
    // GetStatusText sees the final text.
    m_status->setText(status);
    m_cancel->setText(QStringLiteral("Close"));
    emit runFinished(outcome);
}
