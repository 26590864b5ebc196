/*
 * Gives each test a throwaway installation, a running update server and short helpers to drive an
 * update round and look at its result. MakePack and Offer fill the server side, Fetch takes the
 * packs through Check, Download and Unzip, and Local and Read show what reached the disk. The
 * state that links these steps lies in files, above all Updates/update_local.ini, so a separate
 * updater process can carry on where the facade stopped. SetUp must set the environment before the
 * shared settings objects are built, because they take their folders from it.
 */
#pragma once
// An installation in a temporary folder (root/bin, root/conf, root/Updates)
// and an update server on 127.0.0.1 that serves root/../server.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/StringQueueAppender.hh>

#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/core/ZipArchive.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/core/testsupport/TempFolder.h"
#include "update/QXChkUpdFacade.h"
#include "update/UpdateSignature.h"

namespace fs = std::filesystem;

// The update code's log lines while it lives.
class UpdateLogCapture {
public:
    UpdateLogCapture() : m_log(new log4cpp::StringQueueAppender("capture")) // owned by the category
    {
        // The category belongs to the whole process, so lines from any session or facade are
        // caught while this object lives.
        log4cpp::Category::getInstance("dime").addAppender(m_log);
    }
    // Removing an appender that the category owns also deletes it, so m_log must not be used after
    // this.
    ~UpdateLogCapture() { log4cpp::Category::getInstance("dime").removeAppender(m_log); }
    // A copy would remove the same appender a second time.
    UpdateLogCapture(const UpdateLogCapture&) = delete;
    UpdateLogCapture& operator=(const UpdateLogCapture&) = delete;
    // Everything logged since the last call.
    std::string Take()
    {
        std::string text;
        while (m_log->queueSize() > 0)
            text += m_log->popMessage();
        return text;
    }

private:
    // Not owned here; the pointer is valid until the destructor hands it back for removal.
    log4cpp::StringQueueAppender* m_log;
};

// Opens the protected steps for the tests.
class TestFacade : public QXChkUpdFacade {
public:
    using QXChkUpdFacade::Check;
    using QXChkUpdFacade::Download;
    using QXChkUpdFacade::GetSpDir;
    using QXChkUpdFacade::Unzip;
};

class UpdateFixture : public ::testing::Test {
protected:
    // Runs in a fixed order: environment, folders, server, settings files, keys, facade. Each step
    // uses something the one before has made.
    void SetUp() override
    {
        ::setenv("FERRANOX_HOME", temp.file("home").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", temp.file("run").c_str(), 1);
        fs::create_directories(temp.file("run"));
        // Instances left from an earlier test would still hold the folders of that test.
        QXFileSystem::Destroy();
        CGlobalSet::Destroy();
        // The folder strings end in a slash, so tests join paths by plain addition, as in updates
        // + "sp1.zip".
        root = temp.file("install") + "/";
        bin = root + "bin/";
        updates = root + "Updates/";
        server = temp.file("server") + "/";
        fs::create_directories(bin);
        fs::create_directories(root + "conf");
        fs::create_directories(updates);
        fs::create_directories(server + "Updates");
        fs::create_directories(server + "packs/v1");
        // The server has to run before update_local.ini is written, since its port goes into that
        // file.
        ASSERT_TRUE(http.start()) << http.error();
        http.serveFolder(server);

        // The key 1.0 must equal the version in update_local.ini; that is how the installation
        // finds /packs/v1.
        Write(server + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n1.0=/packs/v1\r\n");
        Write(updates + "update_local.ini", "[LOCAL]\r\nwww_server=127.0.0.1\r\nwww_port="
                                                + std::to_string(http.port()) + "\r\nversion=1.0\r\n");
        // The update key: its public half where the settings look for it.
        publicKey = QXFileSystem::GetSystemConfFolder() + UpdateSignature::kDefaultPublicKeyName;
        secretKey = temp.file("update.key");
        fs::create_directories(QXFileSystem::GetSystemConfFolder());
        std::string error;
        ASSERT_TRUE(UpdateSignature::GenerateKeyPair(secretKey, publicKey, error)) << error;
        facade.programFolder = bin;
        facade.SetTargetDir(root);
        facade.SetUpdateDir(updates);
    }
    // The server stops first, then the shared file system object goes, so that it does not outlive
    // the temporary folder it points into.
    void TearDown() override
    {
        http.stop();
        QXFileSystem::Destroy();
        ::unsetenv("FERRANOX_HOME");
    }

    // Creates missing parent folders and replaces an existing file. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk when Write returns.
    static void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, just like an empty one. Tests that need the
    // difference ask fs::exists.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A pack archive on the server, signed with the update key unless
    // signed is false; entries are "path" -> content.
    void MakePack(const std::string& name, const std::map<std::string, std::string>& entries, bool signed_ = true)
    {
        platform::testsupport::TempFolder files;
        platform::ZipArchive zip;
        ASSERT_TRUE(zip.create(server + "packs/v1/" + name));
        int n = 0;
        for (const auto& [entry, content] : entries) {
            // The sources get plain numbers as names, because an entry such as "../outside.txt"
            // must be written into the archive but not used as a path on disk.
            const std::string source = files.file(std::to_string(n++));
            Write(source, content);
            ASSERT_TRUE(zip.addFile(source, entry)) << zip.error();
        }
        // The archive must be closed before it is signed, as the signature covers the finished
        // file.
        ASSERT_TRUE(zip.close()) << zip.error();
        if (signed_)
            Sign(server + "packs/v1/" + name, secretKey);
    }
    static void Sign(const std::string& file, const std::string& key)
    {
        std::string error;
        // A failed ASSERT leaves just this function. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(UpdateSignature::SignFile(key, file, error)) << error;
    }
    // The server's pack list.
    void Offer(const std::vector<std::string>& packs)
    {
        // For {"a.zip", "b.zip"} the list reads Count=2, Sp0=a.zip, Sp1=b.zip. The position in the
        // vector is the index that LastSpIndex refers to.
        std::string text = "[Service_Packs]\r\nCount=" + std::to_string(packs.size()) + "\r\n";
        for (std::size_t i = 0; i < packs.size(); ++i)
            text += "Sp" + std::to_string(i) + "=" + packs[i] + "\r\n";
        Write(server + "packs/v1/update_server.ini", text);
    }
    std::string Local(const std::string& section, const std::string& key) const
    {
        return CConf(updates + "update_local.ini").GetStringValue(section, key, "<none>");
    }
    // Check, download and unpack on this thread.
    bool Fetch(std::string& notes)
    {
        int first = 0;
        int last = -1;
        // Stops at the first step that fails. Unzip gets the first index but not the last, since
        // Download may have brought fewer packs than Check offered.
        return facade.Check(first, last) && facade.Download(first, last) && facade.Unzip(first, notes);
    }

    // Declared first and so destroyed last, after the server and the facade that work inside it.
    platform::testsupport::TempFolder temp;
    platform::testsupport::LocalHttpServer http;
    std::string root, bin, updates, server;
    std::string publicKey, secretKey;
    TestFacade facade;
};
