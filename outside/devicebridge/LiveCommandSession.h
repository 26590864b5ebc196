#pragma once
// One run of a system tool (ping, traceroute, ssh) for the live-access centre: the program and
// its arguments as a list (never a shell line), its output passed on as it arrives, a time limit
// and cancel. The child runs on its own; this object only watches it through the event loop, so
// the window that owns the session stays responsive. Owned by its Qt parent (the output window or
// the centre); destroying it kills a child that still runs.
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

class LiveCommandSession : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Finished, Failed, TimedOut, Cancelled, NotStarted };

    explicit LiveCommandSession(QObject* parent = nullptr);
    ~LiveCommandSession() override;

    // False (Outcome NotStarted, errorText set) when the program cannot be found.
    bool Start(const QString& program, const QStringList& arguments, int timeLimitMs);
    void Cancel();

    Outcome GetOutcome() const { return m_outcome; }
    int GetExitCode() const { return m_exitCode; }
    const QString& GetOutput() const { return m_output; }
    const QString& GetErrorText() const { return m_error; }
    bool IsRunning() const { return m_outcome == Outcome::Running; }

signals:
    void outputArrived(const QString& text);
    void finished(LiveCommandSession::Outcome outcome);

private:
    void Read();
    void Finish(Outcome outcome);

    QProcess m_process;
    QTimer m_limit;
    QString m_output;
    QString m_error;
    int m_exitCode = -1;
    Outcome m_outcome = Outcome::NotStarted;
};
