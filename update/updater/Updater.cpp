/*
 * Carries out one command under a lock named for the run model, once the installation folder
 * proves writable. The check and uninstall commands return right after their facade call. Other
 * words, even an empty command, go on to install under the main program's lock and then start the
 * program. A failed check, install or start is not reflected in the exit code.
 */
#include "update/updater/Updater.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EditionNames.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/Process.h"
#include "platform/core/TextHelpers.h"
#include "update/QXChkUpdFacade.h"
#include "update/UpdateLog.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

void Updater::Tell(const char* message)
{
    // The updater has no windows: its two messages go to standard error.
    std::fprintf(stderr, "%s\n", message);
    // Passed as an argument because a lock error in the text could hold percent signs.
    updatelog::Warn("%s", message);
}

int Updater::Run(const std::string& command, const UpdatePaths& paths)
{
    // "Administrator rights" here: the right to write the installation folder.
    if (!paths.root.empty() && ::access(paths.root.c_str(), W_OK) != 0) {
        Tell("You do not have write permission for Ferranox installation folder,\n"
             "please login the Windows as a user having the write permission.");
        return 1;
    }

    const int runModel = QXChkUpdFacade::ReadRunModel(paths.root);
    // Held until Run returns, so a second updater with the same run model is refused meanwhile.
    platform::NamedMutex own(UpdatePaths::UpdaterMutexName(runModel));
    if (!own.isOwned()) {
        if (own.alreadyExists())
            Tell("Ferranox Deskhall is already running,\nplease check the Task Manager.");
        else
            Tell(("Cannot take the updater's lock: " + own.error()).c_str());
        return 1;
    }
    // An empty root skipped the write check above and ends here, with no facade set up.
    if (paths.root.empty())
        return 0;

    QXChkUpdFacade facade;
    facade.programFolder = paths.programFolder;
    facade.SetTargetDir(paths.root);
    facade.SetUpdateDir(paths.updateFolder());

    if (platform::iequals(command, "chk_by_block")) {
        // The user's settings give the proxy the check goes through.
        if (!CGlobalSet::Instance()->Load())
            updatelog::Warn("Cannot read the global settings: no proxy of the program is used");
        tagDealCode answer = DEAL_INSTALL_LATER;
        facade.CheckByBlock(answer);
        return 0;
    }
    if (platform::iequals(command, "uninstall")) {
        facade.Uninstall();
        return 0;
    }

    // Gives a main program that is still closing two seconds to release its lock before it is
    // tried below.
    if (platform::iequals(command, "update"))
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    {
        // Holding the main program's lock keeps it from starting meanwhile.
        platform::NamedMutex mainProgram(EditionNames::MainProgramMutexName(runModel));
        if (mainProgram.isOwned()) {
            if (!facade.Update())
                updatelog::Warn("A pack could not be installed; it waits for the next start");
        } else {
            updatelog::Info("The main program runs: nothing installed");
        }
    }

    // The block above has released the main program's lock, so the new process can take it. This
    // start also follows a skipped or failed install.
    platform::ProcessOptions options;
    options.detached = true;
    platform::Process program;
    if (!program.start(facade.GetStartExe(), {kStartWord}, options))
        updatelog::Warn("Cannot start %s: %s", facade.GetStartExe(), program.error().c_str());
    return 0;
}
