/*
 * Reads an ini file of dialog help and turns its symbol names into numeric ids. LoadFile runs the
 * steps in their needed order: symbols first, then the lines into sections, then Build, which
 * joins the two into entries by dialog id. The getters read only these entries, so symbols added
 * later count only after another Build.
 */
#include "app/DialogHelpMap.h"

#include "facetpack/Resources.h"
#include "outside/basekit/CConf.h"
#include "platform/core/TextHelpers.h"

#include <cstdlib>
#include <fstream>

void DialogHelpMap::LoadSymbols()
{
    for (const facetpack::SymbolRow& row : facetpack::Resources::Instance().Symbols())
        m_symbols.emplace(row.name, static_cast<int>(row.id));
}

void DialogHelpMap::Clear()
{
    // The symbols stay, so Build can run again on newly read sections.
    m_sections.clear();
    m_entries.clear();
}

bool DialogHelpMap::Load()
{
    // The fixed file is looked up without regard to case in its folder.
    return LoadFile(CConf::ResolvePath(kFileName));
}

bool DialogHelpMap::LoadFile(const std::string& path)
{
    LoadSymbols();
    std::ifstream in(path, std::ios::binary);
    // Entries from an earlier load are left as they were.
    if (!in)
        return false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ReadLines(lines);
    Build();
    return true;
}

void DialogHelpMap::ReadLines(const std::vector<std::string>& lines)
{
    // Points into m_sections; later insertions into a std::map do not move its elements, so it
    // stays valid.
    std::map<std::string, std::string>* current = nullptr;
    for (const std::string& raw : lines) {
        const std::string line = platform::trim(raw);
        // Only "`" and "#" start comments here; ";" does not.
        if (line.empty() || line[0] == '`' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // The last bracket ends the name, and text behind it is ignored. A line without one is
            // tried as a key line below.
            const std::size_t close = line.rfind(']');
            if (close != std::string::npos) {
                auto& section = m_sections[platform::trim(line.substr(1, close - 1))];
                section.clear(); // a later section of the same name replaces the earlier one
                current = &section;
                continue;
            }
        }
        const std::size_t eq = line.find('=');
        // Keys before the first section are dropped.
        if (eq == std::string::npos || !current)
            continue;
        // Only the first "=" splits the line, and the first of two equal keys in a section wins.
        current->emplace(platform::trim(line.substr(0, eq)), platform::trim(line.substr(eq + 1)));
    }
}

void DialogHelpMap::Build()
{
    for (const auto& [name, keys] : m_sections) {
        const auto dialog = m_symbols.find(name);
        if (dialog == m_symbols.end())
            continue;
        const auto file = keys.find("File");
        const auto map = keys.find("ControlMap");
        if (file == keys.end() || map == keys.end() || map->second.empty())
            continue;
        std::string list = map->second;
        // With a comma at the end every item is closed by one, so the searches below always find
        // it.
        if (list.back() != ',')
            list += ',';

        Entry entry;
        entry.file = file->second;
        std::size_t pos = 0;
        while (pos < list.size()) {
            const std::size_t comma = list.find(',', pos);
            const std::string control = list.substr(pos, comma - pos);
            // An empty item ends the list: "A,10,,B,20" gives only A.
            if (control.empty())
                break;
            pos = comma + 1;
            // A control without a topic at the end is dropped: "A,10,B" keeps only the pair for A.
            if (pos >= list.size())
                break;
            const std::size_t next = list.find(',', pos);
            const std::string topic = list.substr(pos, next - pos);
            if (topic.empty())
                break;
            pos = next + 1;
            const auto id = m_symbols.find(control);
            // An unknown symbol loses its pair, but both items are already consumed, so the next
            // pair stays in step. An id of 0 is left out because it would look like the end mark.
            if (id != m_symbols.end() && id->second > 0) {
                const int t = std::atoi(topic.c_str());
                entry.pairs.push_back(id->second);
                entry.pairs.push_back(t);
                // For a control named twice the last topic wins here, while the flat list keeps
                // both pairs.
                entry.topics[id->second] = t;
            }
        }
        entry.pairs.push_back(0);
        entry.pairs.push_back(0);
        m_entries[dialog->second] = std::move(entry);
    }
}

const char* DialogHelpMap::GetFile(int dialogId) const
{
    const auto it = m_entries.find(dialogId);
    // The pointer belongs to the entry and is good only until Clear or the next Build.
    return it == m_entries.end() ? nullptr : it->second.file.c_str();
}

const int* DialogHelpMap::GetPairs(int dialogId) const
{
    const auto it = m_entries.find(dialogId);
    return it == m_entries.end() ? nullptr : it->second.pairs.data();
}

int DialogHelpMap::GetTopic(int dialogId, int controlId) const
{
    const auto it = m_entries.find(dialogId);
    if (it == m_entries.end())
        return -1;
    const auto t = it->second.topics.find(controlId);
    return t == it->second.topics.end() ? -1 : t->second;
}
