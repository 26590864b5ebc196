#pragma once
// Names that depend on the edition (run model) and that more than one program
// must agree on: the main program's single-instance mutex is taken by the
// main program itself and looked for by the updater, so both ask here.
#include <string>

class EditionNames {
public:
    // "Global\Ferranox Deskhall Solo Edition" for run model 2,
    // "Global\Ferranox Deskhall" for every other.
    static std::string MainProgramMutexName(int runModel);
};
