/*
 * The "Global\" prefix makes a Windows mutex name visible across sessions.
 */
#include "outside/basekit/EditionNames.h"

std::string EditionNames::MainProgramMutexName(int runModel)
{
    return runModel == 2 ? "Global\\Ferranox Deskhall Solo Edition" : "Global\\Ferranox Deskhall";
}
