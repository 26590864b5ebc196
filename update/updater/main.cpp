// updater: the command words are the whole text after the program name.
#include "update/updater/Updater.h"

#include <string>

int main(int argc, char** argv)
{
    std::string command;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            command += ' ';
        command += argv[i];
    }
    Updater updater;
    return updater.Run(command, UpdatePaths::ForThisProgram());
}
