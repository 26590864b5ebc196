// Desktop registration of the map file type into a temporary data folder.
#include "platform/ui/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a missing
// output shows up as a failed content check.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Ready to register: the data folder is redirected to the given one, so Register() writes below it
// and not into the data folder of the user who runs the tests. One type, matched by *.xmap, is
// already added.
FileTypeRegistration makeRegistration(const QString& folder, const QString& exe)
{
    FileTypeRegistration reg("ferranox-mapstudio", "Ferranox Deskhall", exe);
    reg.SetDataFolder(folder);
    reg.AddFileType({"application/x-ferranox-xmap", "Kel-map", {"*.xmap"}, QString()});
    return reg;
}

// Takes one registration through its whole life: written, found unchanged, removed, found already
// gone. Changed() speaks of the latest call only, which is why it is read after each step.
TEST(FileTypeRegistrationTest, WritesMimePackageAndDesktopEntryOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileTypeRegistration reg = makeRegistration(dir.path(), "/opt/ferranox/bin/mapstudio");
    ASSERT_TRUE(reg.Register()) << reg.GetError().toStdString();
    EXPECT_TRUE(reg.Changed());
    EXPECT_EQ(reg.MimePackagePath(), dir.path() + "/mime/packages/ferranox-mapstudio.xml");
    EXPECT_EQ(reg.DesktopEntryPath(), dir.path() + "/applications/ferranox-mapstudio.desktop");

    const QString mime = readAll(reg.MimePackagePath());
    // The elements of the package, as "element attribute=value" or "element:text", in order.
    QStringList seen;
    QXmlStreamReader xml(mime);
    while (!xml.atEnd()) {
        // Only start elements are collected, so it does no harm that readElementText() below moves
        // the reader on to the end tag of the comment.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() leaves out any namespace prefix, so the namespace needs its own check on the root
        // element.
        const QString name = xml.name().toString();
        if (name == "mime-info")
            EXPECT_EQ(xml.namespaceUri().toString(), "http://www.freedesktop.org/standards/shared-mime-info");
        else if (name == "mime-type")
            seen << "mime-type type=" + xml.attributes().value("type").toString();
        else if (name == "glob")
            seen << "glob pattern=" + xml.attributes().value("pattern").toString();
        else if (name == "comment")
            seen << "comment:" + xml.readElementText();
    }
    // atEnd() also turns true on malformed XML. Without this check a package broken after its last
    // expected element would pass.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"mime-type type=application/x-ferranox-xmap", "comment:Kel-map",
                                 "glob pattern=*.xmap"}));

    const QString desktop = readAll(reg.DesktopEntryPath());
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
    // The newline before each key ties it to the start of a line: "Name=" alone would also be
    // found inside "GenericName=". This works because the group header always stands above them.
    for (const char* line : {"\nType=Application\n", "\nName=Ferranox Deskhall\n",
                             "\nExec=/opt/ferranox/bin/mapstudio %f\n",
                             "\nMimeType=application/x-ferranox-xmap;\n"})
        EXPECT_TRUE(desktop.contains(QString::fromUtf8(line))) << line;

    // The cache tool, where installed, ran over the package.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // globs2 is generated from the packages folder by the tool, so it is expected only where
        // the tool was found.
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/mime/globs2"));
    }

    // Again: nothing to change.
    const QDateTime stamp = QFileInfo(reg.DesktopEntryPath()).lastModified();
    // The second call must succeed without writing: Changed() says so, and the file's time stamp
    // bears it out.
    ASSERT_TRUE(reg.Register());
    EXPECT_FALSE(reg.Changed());
    EXPECT_EQ(QFileInfo(reg.DesktopEntryPath()).lastModified(), stamp);

    // Both files go. The second Unregister() finds nothing to remove, and that counts as success
    // without a change, not as an error.
    ASSERT_TRUE(reg.Unregister());
    EXPECT_TRUE(reg.Changed());
    EXPECT_FALSE(QFileInfo::exists(reg.MimePackagePath()));
    EXPECT_FALSE(QFileInfo::exists(reg.DesktopEntryPath()));
    ASSERT_TRUE(reg.Unregister());
    EXPECT_FALSE(reg.Changed());
}

// Two separate rules meet here. A space, a semicolon or another reserved character puts the whole
// path in double quotes, and inside them the quote, backtick, dollar sign and backslash each get a
// backslash. A percent sign is doubled, because a single one starts a field code such as %f, and
// does not call for quotes by itself.
TEST(FileTypeRegistrationTest, ProgramPathIsQuotedForTheExecLine)
{
    struct Case {
        const char* argument;
        const char* quoted;
    };
    const Case cases[] = {
        {"/usr/bin/mapstudio", "/usr/bin/mapstudio"},
        {"/opt/My Maps/mapstudio", "\"/opt/My Maps/mapstudio\""},
        {"/opt/$HOME`x`/a\"b\\c", "\"/opt/\\$HOME\\`x\\`/a\\\"b\\\\c\""},
        {"/opt/100%/mapstudio", "/opt/100%%/mapstudio"},
        {"/opt/a;rm -rf/m", "\"/opt/a;rm -rf/m\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeRegistration::QuoteExecArgument(QString::fromUtf8(c.argument)).toStdString(), c.quoted);

    // In the file, each backslash of the quoted form is doubled once more.
    FileTypeRegistration reg = makeRegistration("/nowhere", "/opt/a\\b/m");
    // One backslash in the path becomes two by quoting and four by the string escaping of the
    // desktop file; the C++ literal needs eight characters to write those four. Only the text is
    // built here, so the folder need not exist.
    EXPECT_TRUE(reg.DesktopEntryText().contains("\nExec=\"/opt/a\\\\\\\\b/m\" %f\n")) << reg.DesktopEntryText().toStdString();
}

// No SetDataFolder() here: the folder comes from the environment and is looked up on each call, so
// the same object follows every change of the variable.
TEST(FileTypeRegistrationTest, DataFolderFollowsXdgDataHome)
{
    FileTypeRegistration reg("n", "N", "/bin/n");
    // The environment belongs to the whole process, so the old value is kept for the tests that
    // run later.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(reg.GetDataFolder(), "/srv/data");
    // A relative path in this variable does not count, and the result is the same as with the
    // variable unset.
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(reg.GetDataFolder(), QDir::homePath() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(reg.GetDataFolder(), QDir::homePath() + "/.local/share");
    // qgetenv() gives an empty array for an unset variable and for an empty one; either way the
    // variable stays unset.
    if (!saved.isEmpty())
        qputenv("XDG_DATA_HOME", saved);
}

// A plain file that holds the name "mime" makes creating the folder fail for every user, even for
// root, whom missing write permission would not stop.
TEST(FileTypeRegistrationTest, UnwritableFolderIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("mime"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder must go
    blocker.close();
    FileTypeRegistration reg = makeRegistration(dir.path(), "/bin/m");
    EXPECT_FALSE(reg.Register());
    EXPECT_FALSE(reg.GetError().isEmpty());
}

} // namespace

// A program in prefix/bin counts as installed only when prefix/share holds both the desktop entry
// and the MIME package under the given name. The files are added one at a time to show that
// neither is enough alone.
TEST(FileTypeRegistrationTest, InstalledProgramAndTemporaryFolderAreRecognised)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path() + "/prefix";
    const QString program = prefix + "/bin/mapstudio";
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    // Creates the parent folders first, since QFile::open() does not. The files stay empty, so
    // their presence alone decides.
    const auto touch = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(program));
    EXPECT_FALSE(FileTypeRegistration::IsInstalledBeside(program, "ferranox-mapstudio"));
    ASSERT_TRUE(touch(prefix + "/share/applications/ferranox-mapstudio.desktop"));
    EXPECT_FALSE(FileTypeRegistration::IsInstalledBeside(program, "ferranox-mapstudio")); // the type is missing
    ASSERT_TRUE(touch(prefix + "/share/mime/packages/ferranox-mapstudio.xml"));
    EXPECT_TRUE(FileTypeRegistration::IsInstalledBeside(program, "ferranox-mapstudio"));
    EXPECT_FALSE(FileTypeRegistration::IsInstalledBeside(program, "other"));

    // /tmp counts even where the environment points QDir::tempPath() to another folder.
    EXPECT_TRUE(FileTypeRegistration::LiesInTemporaryFolder("/tmp/x/bin/mapstudio"));
    EXPECT_TRUE(FileTypeRegistration::LiesInTemporaryFolder(QDir::tempPath() + "/y/mapstudio"));
    EXPECT_FALSE(FileTypeRegistration::LiesInTemporaryFolder("/usr/bin/mapstudio"));
    // Whole folder names are compared: "/tmpfolder" merely begins with the same letters as "/tmp".
    EXPECT_FALSE(FileTypeRegistration::LiesInTemporaryFolder("/tmpfolder/mapstudio"));
}
