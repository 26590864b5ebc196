#pragma once
// The folders of an installation as the update code finds them from a
// program's path, and the edition-dependent names of the updater.
#include <string>

struct UpdatePaths {
    std::string programFolder; // the executable's folder, ending with '/'
    std::string root;          // its parent, ending with '/'

    // Both empty when the path has fewer than two separators.
    static UpdatePaths FromExecutable(const std::string& executablePath);
    // From the running executable (/proc/self/exe).
    static UpdatePaths ForThisProgram();

    bool empty() const { return root.empty(); }
    std::string updateFolder() const { return root.empty() ? std::string() : root + "Updates/"; }

    // "Trade Edition", "Solo Edition", "Sketch Edition" for run models 1..3, else "".
    static std::string EditionName(int runModel);
    // "Global\Ferranox Toolroom", followed by " " and the edition name when there is one.
    static std::string UpdaterMutexName(int runModel);
    // The main program to start when the server names none.
    static std::string DefaultStartProgram(int runModel);
};
