/*
 * Checks that logging is configured from fix_log.property in the system configuration folder, and
 * how a failure is reported. Success is silent and returns true. A failure returns false and
 * prints one message, so both tests capture standard output around the call.
 */
#include "outside/basekit/LogSetup.h"

#include <log4cpp/Category.hh>

#include "FerranoxHomeFixture.h"

namespace {

using LogSetupTest = FerranoxHomeFixture;

TEST_F(LogSetupTest, ConfiguresFromThePropertyFileOfTheFolder)
{
    const std::string conf = QXFileSystem::GetSystemConfFolder();
    const std::string logFile = home + "/gui.log";
    Write(conf + "fix_log.property",
          "log4cpp.rootCategory=INFO, A\n"
          "log4cpp.appender.A=org.apache.log4j.FileAppender\n"
          "log4cpp.appender.A.fileName=" + logFile + "\n"
          "log4cpp.appender.A.layout=org.apache.log4j.BasicLayout\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(LogSetup::Configure());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    log4cpp::Category::getInstance("gui").info("CMainFrame::OnClose, step finished!");
    // The log file is read only after Shutdown, when the appender is done with it.
    LogSetup::Shutdown();
    EXPECT_NE(Read(logFile).find("CMainFrame::OnClose, step finished!"), std::string::npos);
}

TEST_F(LogSetupTest, AFailureIsReportedOnStandardOutputAndTheProgramGoesOn)
{
    const std::string conf = QXFileSystem::GetSystemConfFolder();
    // The first pass writes no property file; the second names an appender type that does not
    // exist.
    for (const bool broken : {false, true}) {
        if (broken)
            Write(conf + "fix_log.property", "log4cpp.rootCategory=INFO, A\nlog4cpp.appender.A=no.such.Appender\n");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(LogSetup::Configure(conf));
        const std::string out = testing::internal::GetCapturedStdout();
        // With start position 0, rfind can match only at the beginning of the text.
        EXPECT_EQ(out.rfind("Configure Problem ", 0), 0u) << out;
        // Longer than the bare prefix and line break, so a reason has to follow the prefix.
        EXPECT_GT(out.size(), std::string("Configure Problem \n").size()) << out;
    }
}

} // namespace
