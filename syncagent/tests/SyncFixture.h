/*
 * Gives the sync tests their common ground. SetUp directs the process-wide singletons to the
 * temporary home, opens both databases and only then builds the host and session over them;
 * TearDown takes this apart again before the folder is deleted. Tests either run a sync task
 * through Serializer, whose exchanges go by the session, or call Download and Upload to reach the
 * host directly, and then look at the rows with Count and Text. TestModel is an in-memory network
 * model for the tasks that need one.
 */
#pragma once
// Each test runs in a fresh temporary home with a server database and a
// client workspace database (both real SQLite files), the sync host serving
// the registry's receivers over the server database, and a session for the
// user "alice".
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/datasteward/Netlattice.h"
#include "outside/holdall/SyncHost.h"
#include "outside/holdall/TransportSerializer.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingTables.h"
#include "syncagent/CDataReciverCenter.h"
#include "syncagent/SyncNetworkModel.h"
#include "syncagent/SyncServerDatabase.h"

// A network model of configured devices, each with its setting.
class TestModel : public SyncNetworkModel {
public:
    // Add a name once and before its Setting: a second Add replaces the device, while a setting
    // already made was built on a pointer to the earlier one.
    ConfDeviceInfo& Add(const std::string& name)
    {
        auto device = std::make_unique<ConfDeviceInfo>(1000, name);
        ConfDeviceInfo& ref = *device;
        m_devices[name] = std::move(device);
        return ref;
    }
    // A setting held by the model (made on first call).
    DeviceSetting* Setting(const std::string& name)
    {
        // The device must have been added before, since at() throws for an unknown name.
        auto& s = m_settings[name];
        if (!s) {
            s = std::make_unique<DeviceSetting>(m_devices.at(name).get());
            s->setHostName(name);
        }
        return s.get();
    }
    // Unlike Setting, this never makes a setting; it returns null when there is none.
    DeviceSetting* getDeviceSetting(const std::string& name) override
    {
        auto it = m_settings.find(name);
        return it == m_settings.end() ? nullptr : it->second.get();
    }
    DeviceInfo* getDevice(const std::string& name, bool) override
    {
        auto it = m_devices.find(name);
        return it == m_devices.end() ? nullptr : it->second.get();
    }

private:
    // Declared before the settings so that it is destroyed after them, because each setting is
    // built on a pointer to its device.
    std::map<std::string, std::unique_ptr<ConfDeviceInfo>> m_devices;
    std::map<std::string, std::unique_ptr<DeviceSetting>> m_settings;
};

class SyncFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs this writable string and not a
        // temporary.
        std::string tmpl = (std::filesystem::temp_directory_path() / "syncagent-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        // Comes after the environment variable is set, so that instances made from here on belong
        // to this home and not to the previous test's.
        ResetSingletons();
        workspace = home + "/workspace/";
        std::filesystem::create_directories(workspace + "DeviceInfo");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        ASSERT_TRUE(server.Open(home + "/server.db"));
        ASSERT_TRUE(SyncServerDatabase::CreateSchema(&server));
        ASSERT_TRUE(client.Open(workspace + "workspace.db"));
        ASSERT_TRUE(DeviceSettingTables::Create(&client));
        ASSERT_TRUE(SyncServerDatabase::AddCmdbColumn(&client));
        info.SetAdoDB(&client);
        info.SetFolder(workspace);
        SetCurrBaselineInfo(&info);
        datasteward::Netlattice::Instance()->Clear();
        host = std::make_unique<SyncHost>(CDataReciverCenter::Instance()->GetRecivers(), &server);
        session = host->OpenSession("alice");
    }

    void TearDown() override
    {
        // The host works on a pointer to the server database, so it goes before that closes. The
        // baseline info is a member of this fixture, so the global pointer to it is cleared as
        // well.
        host.reset();
        SetCurrBaselineInfo(nullptr);
        client.Close();
        server.Close();
        datasteward::Netlattice::Instance()->Clear();
        ResetSingletons();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(home);
    }

    static void ResetSingletons()
    {
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
    }

    template <class T>
    std::unique_ptr<RopBasicTypes<T, std::string>> Serializer(std::shared_ptr<ISyncTransport> through = nullptr)
    {
        // Without a transport of its own a test gets the session of "alice".
        return std::make_unique<TransportSerializer<T>>(through ? through : session);
    }

    // One exchange straight to the host, for the receivers' own tests.
    SyncAnswer Download(int type, const std::string& request, const std::string& user = "alice")
    {
        SyncExchange e;
        e.download = true;
        e.type = type;
        // A download carries exactly one request string; the host's answer to two is a failure.
        e.strings = {request};
        return host->Serve(e, user);
    }
    SyncAnswer Upload(int type, std::list<std::string> strings)
    {
        SyncExchange e;
        e.type = type;
        e.strings = std::move(strings);
        return host->Serve(e, "alice");
    }

    // Returns the first column of the first row, whatever the query selects. A failed query or an
    // empty result gives -1, which a real count of 0 cannot be mistaken for.
    long long Count(CAdoSqlEx& db, const std::string& sql)
    {
        auto rs = db.DoQuery(sql);
        return rs && !rs->IsEOF() ? rs->GetFieldInt64(rs->GetFieldName(0)) : -1;
    }
    std::string Text(CAdoSqlEx& db, const std::string& sql)
    {
        auto rs = db.DoQuery(sql);
        return rs && !rs->IsEOF() ? rs->GetFieldString(rs->GetFieldName(0)) : "<none>";
    }

    std::string home;
    std::string workspace;
    CAdoSqlEx server;
    CAdoSqlEx client;
    QXBaselineInfo info;
    std::unique_ptr<SyncHost> host;
    std::shared_ptr<ISyncTransport> session;
};
