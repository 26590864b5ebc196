#pragma once
// Two preferences of the map views, kept in [Preference] of the user's
// "Graphics.ini" (the same file as the user's "graphics.ini": names are found
// without regard to case). One process-wide object, built and loaded on first
// use and saved at exit when modified. GUI thread only.
#include <string>

class PreferenceSettings {
public:
    static PreferenceSettings& Instance();

    bool Load();
    bool Save();

    int GetDBClickRouterAction() const { return m_dbClickRouterAction; }
    int GetAutoLinkWidth() const { return m_autoLinkWidth; }
    // Nothing loads, saves or changes the flag.
    bool GetAutoLinkFlag() const { return m_autoLinkFlag; }
    // A changed value is kept (0 or below becomes 1) and marks the object modified.
    void SetAutoLinkWidth(int width);

    bool IsLoaded() const { return m_loaded; }
    bool IsModified() const { return m_modified; }
    // The file's path: the current user's folder + "Graphics.ini".
    std::string GetFilePath() const;

    PreferenceSettings();
    ~PreferenceSettings();
    PreferenceSettings(const PreferenceSettings&) = delete;
    PreferenceSettings& operator=(const PreferenceSettings&) = delete;

private:
    int m_dbClickRouterAction = 2;
    int m_autoLinkWidth = 0;
    bool m_autoLinkFlag = false;
    bool m_loaded = false;
    bool m_modified = false;
    std::string m_fileName = "Graphics.ini";
};
