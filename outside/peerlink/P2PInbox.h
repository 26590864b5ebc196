#pragma once
// The folder that received files land in, and the list of them with sender
// and time (kept in the folder's "received.json"). A file arrives under a
// partial name (".part-..."), which is never listed, and is stored under its
// own name only once complete; names from the sender are reduced to one
// plain name inside the folder. Partial files left by an earlier run are
// removed when the inbox opens. GUI thread only.
#include "outside/peerlink/P2PTypes.h"

#include <string>
#include <vector>

class P2PInbox {
public:
    static constexpr const char* kIndexName = "received.json";
    static constexpr const char* kPartialPrefix = ".part-";

    explicit P2PInbox(std::string folder);

    const std::string& GetFolder() const { return m_folder; }
    // Creates the folder and reads the list; false when the folder cannot be made.
    bool Open();

    // A new empty partial file; its path, or empty on failure.
    std::string CreatePartial();
    // Moves a complete partial file to its name (made unique) and lists it.
    // The stored path, or empty (the partial file removed) on failure.
    std::string Commit(const std::string& partial, const std::string& name, const std::string& sender);

    // The name a sender's file name is stored under, before it is made unique.
    static std::string PlainName(const std::string& name);

    std::vector<_TLFILEINFO> List() const;
    bool Contains(const std::string& path) const;
    // Deletes a listed file and forgets it; false when it is not listed or
    // cannot be deleted (it stays listed).
    bool Remove(const std::string& path);
    // Forgets a listed file that is gone (moved away by an import).
    void ForgetIfGone(const std::string& path);

private:
    bool Inside(const std::string& path) const;
    void Save() const;

    std::string m_folder;
    std::vector<_TLFILEINFO> m_files;
};
