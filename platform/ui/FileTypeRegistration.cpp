/*
 * Registers file types with a freedesktop-style desktop by writing a shared MIME package and a
 * desktop entry below one data folder. Register builds both texts in memory, and writeIfChanged
 * touches the disk only where the content differs; Unregister removes the same two files.
 * m_changed and m_error collect the outcome of a run and are reset at its start. The desktop's
 * databases are refreshed only when m_changed was set.
 */
#include "platform/ui/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace platform {

namespace {

// Applies to starting and to finishing separately: with the second allowed after a kill, one tool
// can hold the caller for about 61 seconds.
constexpr int kToolTimeoutMs = 30000;

// The escapes of a string value in a desktop entry.
QString escapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // A single pass over the source, so a backslash added by one escape is not escaped again.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

void runTool(const QString& tool, const QString& folder)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    // Refreshing is best effort: a missing tool or folder is passed over silently, and no exit
    // code is read.
    if (exe.isEmpty() || !QFileInfo::exists(folder))
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(exe, {folder});
    if (!process.waitForStarted(kToolTimeoutMs))
        return;
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // Gives the killed process a moment to end before the QProcess is destroyed.
        process.waitForFinished(1000);
    }
}

} // namespace

FileTypeRegistration::FileTypeRegistration(const QString& name, const QString& appName, const QString& executable)
    : m_name(name), m_appName(appName), m_executable(executable)
{
}

// An explicit m_dataFolder wins over the environment.
QString FileTypeRegistration::GetDataFolder() const
{
    if (!m_dataFolder.isEmpty())
        return m_dataFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// Name and data folder alone determine both paths, so Unregister finds what Register wrote only
// when both are the same.
QString FileTypeRegistration::MimePackagePath() const
{
    return GetDataFolder() + QStringLiteral("/mime/packages/") + m_name + QStringLiteral(".xml");
}

QString FileTypeRegistration::DesktopEntryPath() const
{
    return GetDataFolder() + QStringLiteral("/applications/") + m_name + QStringLiteral(".desktop");
}

QString FileTypeRegistration::QuoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString out;
    // An empty argument needs quotes, or it would vanish from the command line.
    bool quote = argument.isEmpty();
    // Decided in a pass of its own, because the escapes below depend on whether the whole argument
    // ends up quoted.
    for (const QChar c : argument) {
        if (reserved.contains(c))
            quote = true;
    }
    for (const QChar c : argument) {
        // A single % would begin a field code such as %f, so it is doubled whether quoted or not:
        // 100% becomes 100%%.
        if (c == '%')
            out += QStringLiteral("%%");
        else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// For /usr/bin/app this looks in /usr/bin/../share, which is /usr/share. Both files must exist;
// one alone does not count as installed.
bool FileTypeRegistration::IsInstalledBeside(const QString& executable, const QString& name)
{
    const QString share = QFileInfo(executable).absolutePath() + QStringLiteral("/../share/");
    return QFileInfo::exists(share + QStringLiteral("applications/") + name + QStringLiteral(".desktop"))
           && QFileInfo::exists(share + QStringLiteral("mime/packages/") + name + QStringLiteral(".xml"));
}

bool FileTypeRegistration::LiesInTemporaryFolder(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path then stands in,
    // with links unresolved.
    const QString file = canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
    for (const QString& folder : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        // The added slash ends the match at a folder boundary: /tmp/app matches /tmp,
        // /tmpfiles/app does not. An empty real, from a folder that does not exist, must be
        // skipped, since the prefix would be a bare slash and match every absolute path.
        if (!real.isEmpty() && real != QStringLiteral("/") && file.startsWith(real + QLatin1Char('/')))
            return true;
    }
    return false;
}

QString FileTypeRegistration::MimePackageText() const
{
    QString text;
    // The writer escapes text and attribute values itself, so they are passed in raw.
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const FileType& type : m_types) {
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), type.mimeType);
        if (!type.comment.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), type.comment);
        if (!type.iconName.isEmpty()) {
            // The empty element stays open for attributes until the next write, so the name below
            // still belongs to icon.
            xml.writeEmptyElement(QStringLiteral("icon"));
            xml.writeAttribute(QStringLiteral("name"), type.iconName);
        }
        for (const QString& glob : type.globs) {
            xml.writeEmptyElement(QStringLiteral("glob"));
            xml.writeAttribute(QStringLiteral("pattern"), glob);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

QString FileTypeRegistration::DesktopEntryText() const
{
    QString mimeTypes;
    // Every type carries its own semicolon, the last one too: a/x and a/y give a/x;a/y;
    for (const FileType& type : m_types)
        mimeTypes += type.mimeType + QLatin1Char(';');
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(m_appName) + QLatin1Char('\n');
    // Two layers, applied in the reverse of the order a reader undoes them: /opt/a$b is first
    // quoted as "/opt/a\$b", then stored as "/opt/a\\$b". The %f stays outside the quotes so that
    // it is still expanded to the file.
    text += QStringLiteral("Exec=") + escapeValue(QuoteExecArgument(m_executable)) + QStringLiteral(" %f\n");
    text += QStringLiteral("MimeType=") + mimeTypes + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Network;\n");
    return text;
}

bool FileTypeRegistration::writeIfChanged(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    // Equal content is a success that leaves m_changed alone, so repeating Register does not run
    // the tools again. A missing or unreadable file falls through to the write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_error = QStringLiteral("Cannot create the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    m_changed = true;
    return true;
}

bool FileTypeRegistration::Register()
{
    m_changed = false;
    m_error.clear();
    // A failed MIME package stops here and the desktop entry is not attempted. If only the second
    // write fails, the caches are still refreshed for the first.
    const bool ok = writeIfChanged(MimePackagePath(), MimePackageText().toUtf8()) &&
                    writeIfChanged(DesktopEntryPath(), DesktopEntryText().toUtf8());
    if (m_changed)
        updateCaches();
    return ok;
}

bool FileTypeRegistration::Unregister()
{
    m_changed = false;
    m_error.clear();
    bool ok = true;
    // Goes on after a failure so that the other file is still removed; if both fail, m_error names
    // the desktop entry. A file already gone is no error.
    for (const QString& path : {MimePackagePath(), DesktopEntryPath()}) {
        if (!QFileInfo::exists(path))
            continue;
        if (QFile::remove(path)) {
            m_changed = true;
        } else {
            m_error = QStringLiteral("Cannot remove %1").arg(path);
            ok = false;
        }
    }
    if (m_changed)
        updateCaches();
    return ok;
}

void FileTypeRegistration::updateCaches()
{
    if (!m_updateCaches)
        return;
    // This tool takes the parent of the packages folder, while the next takes the folder that
    // holds the entries themselves.
    runTool(QStringLiteral("update-mime-database"), GetDataFolder() + QStringLiteral("/mime"));
    runTool(QStringLiteral("update-desktop-database"), GetDataFolder() + QStringLiteral("/applications"));
}

} // namespace platform
