/*
 * Runs one program through QProcess and reports its output and its end by signals. Once Start has
 * set the state to Running, the process, the timer and Cancel all end the run through Finish,
 * which accepts only the first of them.
 */
#include "outside/devicebridge/LiveCommandSession.h"

#include "platform/core/Process.h"

LiveCommandSession::LiveCommandSession(QObject* parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_limit.setSingleShot(true);
    connect(&m_process, &QProcess::readyRead, this, &LiveCommandSession::Read);
    connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Fetches what is still buffered, so the output is complete before the end is announced.
        Read();
        m_exitCode = status == QProcess::NormalExit ? code : -1;
        Finish(status == QProcess::NormalExit ? Outcome::Finished : Outcome::Failed);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            m_error = m_process.errorString();
            Finish(Outcome::NotStarted);
        }
    });
    connect(&m_limit, &QTimer::timeout, this, [this] {
        // Recorded before the kill, because the killed process reports a crash that would
        // otherwise be taken as Failed.
        Finish(Outcome::TimedOut);
        m_process.kill();
    });
}

LiveCommandSession::~LiveCommandSession()
{
    m_limit.stop();
    if (m_process.state() != QProcess::NotRunning) {
        // Disconnected first, so the kill cannot call back into an object being destroyed.
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool LiveCommandSession::Start(const QString& program, const QStringList& arguments, int timeLimitMs)
{
    m_output.clear();
    m_error.clear();
    m_exitCode = -1;
    // This end is told by the return value alone; the finished signal is not emitted.
    if (platform::Process::findProgram(program.toStdString()).empty()) {
        m_error = QStringLiteral("The program \"%1\" was not found.").arg(program);
        m_outcome = Outcome::NotStarted;
        return false;
    }
    // Set before the start, since Finish ignores an end reported in any other state.
    m_outcome = Outcome::Running;
    m_process.start(program, arguments, QIODevice::ReadOnly);
    // A failed start can be reported from inside the call above; the timer must then stay off.
    if (m_outcome != Outcome::Running)
        return false;
    // A limit of 0 or less lets the program run without one.
    if (timeLimitMs > 0)
        m_limit.start(timeLimitMs);
    return true;
}

void LiveCommandSession::Cancel()
{
    if (m_outcome != Outcome::Running)
        return;
    Finish(Outcome::Cancelled);
    m_process.kill();
}

void LiveCommandSession::Read()
{
    const QString text = QString::fromLocal8Bit(m_process.readAll());
    if (text.isEmpty())
        return;
    m_output += text;
    emit outputArrived(text);
}

void LiveCommandSession::Finish(Outcome outcome)
{
    if (m_outcome != Outcome::Running)
        return; // the first end counts: a kill after a time-out or cancel is no failure
    m_limit.stop();
    m_outcome = outcome;
    emit finished(outcome);
}
