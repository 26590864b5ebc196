#pragma once
// Runs the event loop until pred holds or the time is up (no QTest needed).
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace uitest {

inline bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000)
{
    if (pred())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    deadline.start(timeoutMs);
    poll.start(1);
    loop.exec();
    return pred();
}

// Lets the event loop run for a while, for checks that something does not happen.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace uitest
