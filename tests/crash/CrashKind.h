#pragma once
// One kind of file the system writes, as the kill test drives it: a writer
// process saves generation after generation of it, is killed at a random
// moment, and the test then reads the file back with the system's reader.
// Every generation writes each of its values as "g<generation>", so a file
// that mixes two saves is told apart from one that holds either.
#include <memory>
#include <string>
#include <vector>

class CrashKind {
public:
    virtual ~CrashKind() = default;

    // The file (or database) written, below home.
    virtual std::string Target() const = 0;
    // Saves the given generation; false with the reason.
    virtual bool Write(int generation, std::string& error) = 0;
    // Reads the file anew: the generation it holds, or -1 with the reason
    // when it does not load, is empty or mixes generations.
    virtual int Read(std::string& error) = 0;
    // Whether the target is a plain file that is replaced as a whole (and
    // so may leave temporaries beside it), not a database.
    virtual bool ReplacedWhole() const { return true; }
};

// The kinds by name; each sets up the process's folders below home
// (FERRANOX_HOME must already name it). Null for an unknown name.
std::unique_ptr<CrashKind> MakeCrashKind(const std::string& name, const std::string& home);
std::vector<std::string> CrashKindNames();

// "g<generation>" and back (-1 for anything else).
std::string GenerationText(int generation);
int GenerationOf(const std::string& text);
