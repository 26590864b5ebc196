#pragma once
// Registers the program's document types with the desktop: a freedesktop MIME package
// (mime/packages/<name>.xml) and a .desktop entry (applications/<name>.desktop) in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share, or a folder given for tests).
//
// Writing is idempotent: a file whose content is already right is left alone. When a file changed,
// update-mime-database and update-desktop-database are run on the folder, each only when it is
// installed, with an argument list (no shell) and a time limit.
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

struct FileType {
    QString mimeType;    // "application/x-ferranox-xmap"
    QString comment;     // "Kel-map"
    QStringList globs;   // "*.xmap"
    QString iconName;    // freedesktop icon name, may be empty
};

class FileTypeRegistration {
public:
    // name: the base name of both files ("ferranox-mapstudio"); appName: the entry's Name.
    FileTypeRegistration(const QString& name, const QString& appName, const QString& executable);

    // The data folder to write into; empty (the default) means $XDG_DATA_HOME, else ~/.local/share.
    void SetDataFolder(const QString& folder) { m_dataFolder = folder; }
    QString GetDataFolder() const;
    // Whether to run the cache tools after a change (default true).
    void SetUpdateCaches(bool update) { m_updateCaches = update; }

    void AddFileType(const FileType& type) { m_types.push_back(type); }

    QString MimePackagePath() const;
    QString DesktopEntryPath() const;

    // Writes both files. False with GetError() when a file cannot be written (files written before
    // the failure stay as they are: each write replaces its file whole or not at all).
    bool Register();
    // Removes both files; false when one exists and cannot be removed.
    bool Unregister();
    // True when the last Register or Unregister changed a file.
    bool Changed() const { return m_changed; }
    QString GetError() const { return m_error; }

    // The texts of the two files (exposed for tests).
    QString MimePackageText() const;
    QString DesktopEntryText() const;
    // The Exec value for executable and a file argument, quoted by the desktop-entry rules.
    static QString QuoteExecArgument(const QString& argument);

    // True when the desktop entry and MIME package named name were installed
    // with the program: <executable's folder>/../share/applications/<name>.desktop
    // and <executable's folder>/../share/mime/packages/<name>.xml both exist.
    static bool IsInstalledBeside(const QString& executable, const QString& name);
    // True when path lies in a temporary folder ($TMPDIR, /tmp, /var/tmp),
    // where an entry pointing at it would not last.
    static bool LiesInTemporaryFolder(const QString& path);

private:
    bool writeIfChanged(const QString& path, const QByteArray& content);
    void updateCaches();

    QString m_name;
    QString m_appName;
    QString m_executable;
    QString m_dataFolder;
    bool m_updateCaches = true;
    bool m_changed = false;
    QString m_error;
    std::vector<FileType> m_types;
};

} // namespace platform
