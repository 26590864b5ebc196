#include "platform/core/ZipArchive.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <zip.h>

using platform::ZipArchive;
using platform::ZipExtractReport;
using platform::testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {

struct RawEntry {
    std::string name;
    std::string content;
    bool link = false;   // stored as a Unix symbolic link to content
};

// Writes entries exactly as named, the way a hostile or foreign archive may
// hold them, stored without compression.
void writeRawArchive(const std::string& path, const std::vector<RawEntry>& entries)
{
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const RawEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
        const zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(idx, 0) << e.name;
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
        if (e.link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST(ZipArchive, RoundTripOfAFolderTreeAndFiles)
{
    TempFolder tmp;
    std::string binary;
    for (int i = 0; i < 100000; ++i)
        binary += static_cast<char>(i % 251);
    ASSERT_TRUE(tmp.write("logs/Ferranox.log", "line 1\r\nline 2\r\n"));
    ASSERT_TRUE(tmp.write("logs/live/router one.log", binary));
    fs::create_directories(tmp.file("logs/empty"));
    ASSERT_TRUE(tmp.write("crashinfo.txt", "crash"));

    ZipArchive out;
    ASSERT_TRUE(out.create(tmp.file("TechSupportLog.zip"))) << out.error();
    ASSERT_TRUE(out.addFolderTree(tmp.file("logs"), "TechSupportLog")) << out.error();
    ASSERT_TRUE(out.addFile(tmp.file("crashinfo.txt"), "TechSupportLog\\crashinfo.txt")) << out.error();
    EXPECT_FALSE(out.addFile(tmp.file("no-such.log"), "TechSupportLog/x.log"));
    EXPECT_FALSE(out.error().empty());
    ASSERT_TRUE(out.close()) << out.error();

    ZipArchive in;
    ASSERT_TRUE(in.open(tmp.file("TechSupportLog.zip"))) << in.error();
    std::vector<std::string> names;
    for (long i = 0; i < in.entryCount(); ++i)
        names.push_back(in.entryName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"TechSupportLog/", "TechSupportLog/Ferranox.log",
                                               "TechSupportLog/empty/", "TechSupportLog/live/",
                                               "TechSupportLog/live/router one.log",
                                               "TechSupportLog/crashinfo.txt"}));
    const ZipExtractReport report = in.extractAll(tmp.file("out"));
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.extracted, 6);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(tmp.read("out/TechSupportLog/Ferranox.log"), "line 1\r\nline 2\r\n");
    EXPECT_EQ(tmp.read("out/TechSupportLog/live/router one.log"), binary);
    EXPECT_EQ(tmp.read("out/TechSupportLog/crashinfo.txt"), "crash");
    EXPECT_TRUE(fs::is_directory(tmp.file("out/TechSupportLog/empty")));
    EXPECT_TRUE(in.close());
    EXPECT_EQ(in.entryCount(), -1);
}

TEST(ZipArchive, EmptyAndAbandonedArchives)
{
    TempFolder tmp;
    {
        ZipArchive empty;
        ASSERT_TRUE(empty.create(tmp.file("empty.zip")));
        ASSERT_TRUE(empty.close()) << empty.error();
    }
    ZipArchive in;
    ASSERT_TRUE(in.open(tmp.file("empty.zip"))) << in.error();
    EXPECT_EQ(in.entryCount(), 0);
    EXPECT_TRUE(in.extractAll(tmp.file("out")).ok);

    // Without close() nothing is written, and an earlier archive stays.
    ASSERT_TRUE(tmp.write("a.txt", "a"));
    const std::string before = fileBytes(tmp.file("empty.zip"));
    {
        ZipArchive abandoned;
        ASSERT_TRUE(abandoned.create(tmp.file("empty.zip")));
        ASSERT_TRUE(abandoned.addFile(tmp.file("a.txt"), "a.txt"));
        ZipArchive never;
        ASSERT_TRUE(never.create(tmp.file("never.zip")));
        ASSERT_TRUE(never.addFile(tmp.file("a.txt"), "a.txt"));
    }
    EXPECT_EQ(fileBytes(tmp.file("empty.zip")), before);
    EXPECT_FALSE(fs::exists(tmp.file("never.zip")));
}

TEST(ZipArchive, EntriesThatWouldLeaveTheTargetAreSkipped)
{
    TempFolder tmp;
    writeRawArchive(tmp.file("evil.zip"), {
                                              {"../evil1.txt", "x"},
                                              {"/tmp/ferranox-evil2.txt", "x"},
                                              {"pack/../../evil3.txt", "x"},
                                              {"..\\evil4.txt", "x"},
                                              {"C:\\evil5.txt", "x"},
                                              {"pack/good.txt", "good"},
                                              {"pack/up", "../..", true},
                                              {"pack/abs", "/etc", true},
                                              {"pack/dot", ".", true},
                                              {"pack/sub/climb", "x/../..", true},
                                              {"pack/up/evil6.txt", "x"},
                                              {"pack/same", "good.txt", true},
                                              {"pack\\win\\note.txt", "note"},
                                          });
    ZipArchive in;
    ASSERT_TRUE(in.open(tmp.file("evil.zip"))) << in.error();
    EXPECT_EQ(in.entryCount(), 13);
    const ZipExtractReport report = in.extractAll(tmp.file("target/dir"));
    ASSERT_TRUE(report.ok) << report.error;

    std::vector<std::string> skipped;
    for (const auto& s : report.skipped) {
        skipped.push_back(s.name);
        EXPECT_FALSE(s.reason.empty());
    }
    EXPECT_EQ(skipped, (std::vector<std::string>{"../evil1.txt", "/tmp/ferranox-evil2.txt", "pack/../../evil3.txt",
                                                 "..\\evil4.txt", "C:\\evil5.txt", "pack/up", "pack/abs",
                                                 "pack/dot", "pack/sub/climb"}));
    EXPECT_EQ(report.extracted, 4);
    EXPECT_EQ(tmp.read("target/dir/pack/good.txt"), "good");
    EXPECT_EQ(tmp.read("target/dir/pack/win/note.txt"), "note");
    // The skipped link's name became an ordinary folder inside the target.
    EXPECT_EQ(tmp.read("target/dir/pack/up/evil6.txt"), "x");
    EXPECT_TRUE(fs::is_symlink(tmp.file("target/dir/pack/same")));
    EXPECT_EQ(tmp.read("target/dir/pack/same"), "good");

    // Nothing was written beside or above the target.
    std::vector<std::string> outside;
    for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
        if (e.path().string().rfind(tmp.file("target/dir"), 0) != 0)
            outside.push_back(e.path().filename().string());
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"evil.zip", "target"}));
    EXPECT_FALSE(fs::exists("/tmp/ferranox-evil2.txt"));
}

TEST(ZipArchive, DamagedArchivesAreClearErrors)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.write("a.txt", std::string(4000, 'a')));
    writeRawArchive(tmp.file("good.zip"), {{"pack/a.txt", std::string(4000, 'A')}, {"pack/b.txt", "b"}});
    const std::string good = fileBytes(tmp.file("good.zip"));

    writeBytes(tmp.file("truncated.zip"), good.substr(0, good.size() / 2));
    writeBytes(tmp.file("text.zip"), "[SP_DIRS]\r\n1.0=/update\r\n");
    writeBytes(tmp.file("zero.zip"), "");
    for (const std::string name : {"truncated.zip", "text.zip", "zero.zip", "missing.zip"}) {
        ZipArchive in;
        EXPECT_FALSE(in.open(tmp.file(name))) << name;
        EXPECT_FALSE(in.error().empty()) << name;
        EXPECT_FALSE(in.isOpen());
        EXPECT_EQ(in.entryCount(), -1);
        EXPECT_FALSE(in.extractAll(tmp.file("out")).ok);
    }

    // A damaged entry stops the extraction and leaves no half file.
    std::string damaged = good;
    const std::size_t pos = damaged.find(std::string(4000, 'A'));
    ASSERT_NE(pos, std::string::npos);
    damaged[pos + 2000] = 'Z';
    writeBytes(tmp.file("crc.zip"), damaged);
    ZipArchive in;
    ASSERT_TRUE(in.open(tmp.file("crc.zip"))) << in.error();
    const ZipExtractReport report = in.extractAll(tmp.file("crc"));
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.error.empty());
    EXPECT_FALSE(fs::exists(tmp.file("crc/pack/a.txt")));
    EXPECT_FALSE(fs::exists(tmp.file("crc/pack/b.txt")));
}
