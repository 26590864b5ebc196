#include "platform/core/IniFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "inifile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        const std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

const char* kSample =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[Tools]\r\n"
    "Zeta = z.exe\r\n"
    "alpha=a.exe\"-x\r\n"
    "no equals sign here\r\n"
    "=no key\r\n"
    "Mid=m\r\n"
    "\r\n"
    "[broken header\r\n"
    "[global]\r\n"
    "AutoSave=15\r\n";

TEST_F(IniFileTest, ReadsWithProfileSemantics)
{
    IniFile ini;
    ASSERT_TRUE(ini.load(write("a.ini", kSample)));
    EXPECT_EQ(ini.getString("tools", "ZETA", "-"), "z.exe");
    EXPECT_EQ(ini.getString("TOOLS", "alpha", "-"), "a.exe\"-x");
    EXPECT_EQ(ini.getInt("Global", "autosave", 0), 15);
    EXPECT_EQ(ini.getString("tools", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.getString("nosection", "Zeta", "dflt"), "dflt");
    // Keys in file order; broken lines and keys outside a section are not keys.
    EXPECT_EQ(ini.keys("tools"), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Tools", "global"}));
    EXPECT_FALSE(ini.hasKey("tools", "no equals sign here"));
    EXPECT_FALSE(ini.hasSection("broken header"));
    // Nothing is lost or rewritten by reading.
    EXPECT_EQ(ini.toText(), kSample);
}

TEST_F(IniFileTest, WritesBackKeepingCommentsOrderAndLineEnds)
{
    const std::string p = write("b.ini",
                                "; top\r\n"
                                "[A]\r\n"
                                "one=1\r\n"
                                "; about two\r\n"
                                "two=2\r\n"
                                "\r\n"
                                "; next is B\r\n"
                                "[B]\r\n"
                                "x=y\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(p));
    EXPECT_TRUE(ini.setString("a", "TWO", "22"));
    EXPECT_TRUE(ini.setString("A", "three", "3"));
    EXPECT_TRUE(ini.setInt("New", "n", -4));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(read(p),
              "; top\r\n"
              "[A]\r\n"
              "one=1\r\n"
              "; about two\r\n"
              "two=22\r\n"
              "three=3\r\n"
              "\r\n"
              "; next is B\r\n"
              "[B]\r\n"
              "x=y\r\n"
              "\r\n"
              "[New]\r\n"
              "n=-4\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, NumbersAndFlagsFallBackToTheDefault)
{
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
    };
    const Case cases[] = {
        {"12", 12, true},          {" -3", -3, true},      {"12abc", 12, true},
        {"abc", 99, true},         {"", 99, true},         {"99999999999", 99, true},
        {"0", 0, false},           {"yes", 99, true},      {"Off", 99, false},
        {"FALSE", 99, false},      {"+7", 7, true},        {"- 1", 99, true},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.loadFromText(std::string("[s]\nk=") + c.text + "\n");
        EXPECT_EQ(ini.getInt("s", "k", 99), c.asInt) << "'" << c.text << "'";
        EXPECT_EQ(ini.getBool("s", "k", true), c.asBool) << "'" << c.text << "'";
    }
}

TEST_F(IniFileTest, RemovesKeysAndWholeSections)
{
    IniFile ini;
    ini.loadFromText("[a]\nk=1\nj=2\n[b]\nx=1\n; kept comment of b\n[A]\nk=dup\n");
    EXPECT_TRUE(ini.removeKey("A", "K"));
    EXPECT_FALSE(ini.removeKey("a", "k"));  // only the first section's key went
    EXPECT_EQ(ini.keys("a"), std::vector<std::string>{"j"});
    EXPECT_TRUE(ini.removeSection("a"));   // both [a] and [A]
    EXPECT_FALSE(ini.removeSection("a"));
    EXPECT_EQ(ini.toText(), "[b]\nx=1\n; kept comment of b\n");
}

TEST_F(IniFileTest, RefusesTextThatWouldNotReadBack)
{
    IniFile ini;
    ini.loadFromText("[s]\nk=v\n");
    EXPECT_FALSE(ini.setString("s", "k", "two\nlines"));
    EXPECT_FALSE(ini.setString("s", "a=b", "v"));
    EXPECT_FALSE(ini.setString("s", ";k", "v"));
    EXPECT_FALSE(ini.setString("s]", "k", "v"));
    EXPECT_FALSE(ini.setString("", "k", "v"));
    EXPECT_FALSE(ini.setString("s", "", "v"));
    EXPECT_EQ(ini.toText(), "[s]\nk=v\n");
    EXPECT_FALSE(ini.isModified());
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnSave)
{
    const std::string p = (dir / "new.ini").string();
    IniFile ini;
    EXPECT_TRUE(ini.load(p));
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_EQ(ini.getInt("s", "k", 5), 5);
    ini.setBool("s", "k", true);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(read(p), "[s]\nk=1\n");
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten)
{
    const std::string binary = std::string("[s]\nk=1\n\0\x01junk", 14);
    const std::string p = write("bin.ini", binary);
    IniFile ini;
    EXPECT_FALSE(ini.load(p));
    EXPECT_TRUE(ini.loadFailed());
    EXPECT_EQ(ini.getInt("s", "k", 7), 7);
    ini.setInt("s", "k", 2);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(read(p), binary);

    // Oversized: refused before it is read.
    const std::string big = write("big.ini", "[s]\nk=1\n");
    fs::resize_file(big, IniFile::kMaxFileSize + 1);
    EXPECT_FALSE(ini.load(big));
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(fs::file_size(big), IniFile::kMaxFileSize + 1);

    fs::create_directory(dir / "folder.ini");
    EXPECT_FALSE(ini.load((dir / "folder.ini").string()));
}

TEST_F(IniFileTest, SaveKeepsTheFileMode)
{
    const std::string p = write("private.ini", "[s]\nk=1\n");
    ::chmod(p.c_str(), 0600);
    IniFile ini;
    ASSERT_TRUE(ini.load(p));
    ini.setInt("s", "k", 2);
    ASSERT_TRUE(ini.save());
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniFileTest, FindsAFileWithoutRegardToCase)
{
    const std::string real = write("graphics.ini", "[s]\n");
    EXPECT_EQ(IniFile::findNoCase((dir / "Graphics.INI").string()), real);
    EXPECT_EQ(IniFile::findNoCase(real), real);
    const std::string none = (dir / "other.ini").string();
    EXPECT_EQ(IniFile::findNoCase(none), none);
}

} // namespace
