// Two instances in one process, on a socket name of their own.
#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace platform;

namespace {

using Result = SingleInstance::StartResult;

// A fresh key for each call keeps a test from meeting the socket of another test or of a run at
// the same time.
QString uniqueKey() { return "ferranox-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Records the signals of a first instance. The connected lambdas hold this object's address, so it
// must not be moved and must live as long as that instance can still emit.
struct Received {
    QStringList opened;
    int activations = 0;
    void watch(SingleInstance& first)
    {
        QObject::connect(&first, &SingleInstance::openRequested, [this](const QString& p) { opened << p; });
        QObject::connect(&first, &SingleInstance::activateRequested, [this] { ++activations; });
    }
};

TEST(SingleInstanceTest, SecondInstanceHandsItsFileToTheFirst)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    // Stops the test on failure, because every hand-over below needs a running first instance.
    ASSERT_EQ(first.Start(QString()), Result::Primary) << first.GetError().toStdString();
    EXPECT_TRUE(first.IsPrimary());
    Received got;
    got.watch(first);

    // Besides a plain path, these hold a space, the very characters that end an open command, and
    // a letter outside ASCII; each must arrive unchanged.
    const QStringList paths = {"/maps/core.xmap", "/maps/with space/\"quoted\")].xmap", "/maps/é.xmap"};
    for (const QString& path : paths) {
        SingleInstance second(key);
        EXPECT_EQ(second.Start(path), Result::HandedOver) << second.GetError().toStdString();
        EXPECT_FALSE(second.IsPrimary());
    }
    // The test runs no event loop of its own, so this holds only if each path has reached the
    // first instance by the time Start returned HandedOver.
    EXPECT_EQ(got.opened, paths);

    // A relative path is made absolute where the second instance runs.
    SingleInstance relative(key);
    EXPECT_EQ(relative.Start("sub/map.xmap"), Result::HandedOver);
    // Three paths from the loop and this one. It is an ASSERT because last() needs a list that is
    // not empty.
    ASSERT_EQ(got.opened.size(), 4);
    EXPECT_EQ(got.opened.last(), QDir::current().absoluteFilePath("sub/map.xmap"));

    SingleInstance bare(key);
    // With no file to open, the hand-over arrives as an activation and adds nothing to the opened
    // paths.
    EXPECT_EQ(bare.Start(QString()), Result::HandedOver);
    EXPECT_EQ(got.activations, 1);
}

TEST(SingleInstanceTest, SocketLeftByACrashIsRemoved)
{
    const QString key = uniqueKey();
    // Never started; it only supplies the socket name that belongs to the key.
    SingleInstance probe(key);
    const QByteArray name = QFile::encodeName(probe.GetSocketName());
    // A bound socket file that nobody listens on: what a killed first instance leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly less, so that at least one zero byte of the cleared address remains after the name
    // as its terminator.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    // Closing a bound Unix socket does not remove its file. Without the file the test would only
    // repeat an ordinary first start.
    ASSERT_TRUE(QFile::exists(probe.GetSocketName()));

    SingleInstance first(key);
    ASSERT_EQ(first.Start(QString()), Result::Primary) << first.GetError().toStdString();
    Received got;
    got.watch(first);
    SingleInstance second(key);
    EXPECT_EQ(second.Start("/maps/a.xmap"), Result::HandedOver);
    EXPECT_EQ(got.opened, QStringList{"/maps/a.xmap"});
}

TEST(SingleInstanceTest, TheNextStartAfterTheFirstEndsBecomesFirst)
{
    const QString key = uniqueKey();
    QString socketName;
    {
        // The inner scope ends the first instance before the checks; its destructor has to remove
        // the socket file.
        SingleInstance first(key);
        ASSERT_EQ(first.Start(QString()), Result::Primary);
        socketName = first.GetSocketName();
    }
    EXPECT_FALSE(QFile::exists(socketName));
    SingleInstance next(key);
    // A path given to an instance that becomes first does not change the result: there is nobody
    // to hand it to.
    EXPECT_EQ(next.Start("/maps/a.xmap"), Result::Primary);
}

TEST(SingleInstanceTest, CommandTexts)
{
    EXPECT_EQ(SingleInstance::MakeOpenCommand("/a b.xmap").toStdString(), "[open(\"/a b.xmap\")]");
    struct Case {
        const char* command;
        bool ok;
        const char* path;
    };
    // In the second case the path itself contains the closing characters, so a parser that stopped
    // at their first occurrence would return "/x". The activate command is accepted with an empty
    // path, while an open command with an empty path is refused.
    const Case cases[] = {
        {"[open(\"/a.xmap\")]", true, "/a.xmap"},
        {"[open(\"/x\")].xmap\")]", true, "/x\")].xmap"},
        {"[activate]", true, ""},
        {"[open(\"\")]", false, ""},
        {"[open(/a.xmap)]", false, ""},
        {"open(\"/a.xmap\")", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A start value that no case expects, so an accepted command that fails to write path is
        // noticed, even where the expected path is empty.
        QString path = "unchanged";
        EXPECT_EQ(SingleInstance::ParseCommand(QString::fromUtf8(c.command), path), c.ok);
        if (c.ok) {
            EXPECT_EQ(path.toStdString(), c.path);
        }
    }
}

} // namespace
