#pragma once
// An ini file with the desktop platform's profile semantics: section and key
// names ignore case, keys keep their file order, every read takes a default.
// The text is kept line by line, so writing it back keeps comments, blank
// lines and order; a new key goes to the end of its section, a new section to
// the end of the file. CR LF and LF are both read; a file is written back with
// the line end it was read with (LF for a new file). Broken lines are kept as
// they are and never read as keys.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    // Larger files are refused by load(): a settings file never gets near it.
    static constexpr std::size_t kMaxFileSize = 16u * 1024u * 1024u;

    IniFile() = default;

    // Reads the file. A missing file reads as empty and answers true; a file
    // that exists but cannot be read, is too large or holds NUL bytes answers
    // false, leaves the object empty and makes save() refuse, so a file that
    // was not understood is never overwritten.
    bool load(const std::string& path);
    // Parses text as if it were the file's content (no path is set).
    void loadFromText(std::string_view text);
    // Writes to a temporary file in the same folder and renames it over the
    // file. False when the last load failed, no path is set, or writing fails.
    bool save() const;
    bool saveAs(const std::string& path);

    const std::string& path() const { return m_path; }
    bool loadFailed() const { return m_loadFailed; }
    bool isModified() const { return m_modified; }
    std::string toText() const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // The raw value (trimmed) when the key exists.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::string getString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal with an optional sign; leading blanks are skipped and the number
    // ends at the first non-digit. A value without digits or out of the int
    // range gives the default.
    int getInt(std::string_view section, std::string_view key, int def) const;
    // "1"/"true"/"yes"/"on" and "0"/"false"/"no"/"off" (any case), or any
    // number (non-zero is true); anything else gives the default.
    bool getBool(std::string_view section, std::string_view key, bool def) const;

    // False (and no change) for names or values that would not read back:
    // line breaks anywhere, an empty or '='-holding key, a key starting with
    // ';', '#' or '[', an empty section or one holding ']'.
    bool setString(std::string_view section, std::string_view key, std::string_view value);
    bool setInt(std::string_view section, std::string_view key, int value);
    bool setBool(std::string_view section, std::string_view key, bool value);

    bool removeKey(std::string_view section, std::string_view key);
    // Removes the section header, its keys and the lines up to the next section.
    bool removeSection(std::string_view section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // The file of that name in its folder, matched without regard to case:
    // the path itself when it exists, else the first folder entry whose name
    // equals the file name ignoring case, else the path unchanged.
    static std::string findNoCase(const std::string& path);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;   // as read, without the line end
        Kind kind = Kind::Other;
        std::string name;   // section or key name, trimmed
        std::string value;  // key value, trimmed
    };

    static Line parseLine(std::string text);
    // Index of the first header of the section, or npos.
    std::size_t findSection(std::string_view section) const;
    // One past the last line that belongs to the section starting at index.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, std::string_view key) const;

    std::string m_path;
    std::vector<Line> m_lines;
    bool m_crlf = false;
    bool m_loadFailed = false;
    mutable bool m_modified = false;  // cleared by a successful save()
};

} // namespace platform
