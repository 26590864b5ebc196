#pragma once
// Context help of dialog controls: "fix_DialogContextHelp.ini" of the system
// configuration folder names, per dialog (a section named by the dialog's
// resource symbol), the topic file (File) and each control's topic
// (ControlMap = control symbol, topic, control symbol, topic, ...). The
// resource symbol table of the resource module turns symbols into ids.
// One object, made by the application and filled once at start.
#include <map>
#include <string>
#include <utility>
#include <vector>

class DialogHelpMap {
public:
    static constexpr const char* kFileName = "fix_DialogContextHelp.ini";

    // Loads the symbols and the file of the system configuration folder;
    // false when the file cannot be opened (the symbols are loaded all the same).
    bool Load();
    // The same from a given file (tests, other installations).
    bool LoadFile(const std::string& path);
    // Builds the entries from the sections read.
    void Build();

    // The dialog's topic file, null when the dialog has no entry.
    const char* GetFile(int dialogId) const;
    // (control id, topic) pairs ended by (0, 0); null when the dialog has no entry.
    const int* GetPairs(int dialogId) const;
    // The control's topic, -1 when the dialog or the control has none.
    int GetTopic(int dialogId, int controlId) const;

    void AddSymbol(const std::string& name, int id) { m_symbols[name] = id; }
    std::size_t GetEntryCount() const { return m_entries.size(); }
    void Clear();

private:
    struct Entry {
        std::string file;
        std::vector<int> pairs; // flat: id, topic, ..., 0, 0
        std::map<int, int> topics;
    };
    void LoadSymbols();
    void ReadLines(const std::vector<std::string>& lines);

    std::map<std::string, int> m_symbols;
    std::map<std::string, std::map<std::string, std::string>> m_sections;
    std::map<int, Entry> m_entries;
};
