// Upload and download of 10,000 access settings and 2,000 switches with
// their ports through the in-process sync host, beside plain SQLite writing
// and reading the same rows. Each run prints records per second of both and
// their ratio.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/holdall/SyncHost.h"
#include "outside/holdall/TransportSerializer.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingTables.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "syncagent/CDataReciverCenter.h"
#include "syncagent/CL2DataReceiver.h"
#include "syncagent/CL2SwitchSync.h"
#include "syncagent/DeviceSettingSync.h"
#include "syncagent/SyncNetworkModel.h"
#include "syncagent/SyncServerDatabase.h"

namespace {

constexpr int kSettings = 10000;
constexpr int kSwitches = 2000;
constexpr int kPortsPerSwitch = 8;

class BenchModel : public SyncNetworkModel {
public:
    DeviceSetting* getDeviceSetting(const std::string& name) override
    {
        auto it = settings.find(name);
        return it == settings.end() ? nullptr : it->second.get();
    }
    DeviceInfo* getDevice(const std::string& name, bool) override
    {
        auto it = devices.find(name);
        return it == devices.end() ? nullptr : it->second.get();
    }
    std::map<std::string, std::unique_ptr<ConfDeviceInfo>> devices;
    std::map<std::string, std::unique_ptr<DeviceSetting>> settings;
};

// A temporary home with a server and a client database.
struct Stage {
    Stage()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "syncbench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        std::filesystem::create_directories(home + "/ws");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(home + "/ws/");
        server.Open(home + "/server.db");
        SyncServerDatabase::CreateSchema(&server);
        client.Open(home + "/ws/workspace.db");
        DeviceSettingTables::Create(&client);
        SyncServerDatabase::AddCmdbColumn(&client);
        CL2InfoAccess::CreateTables(&client);
        info.SetAdoDB(&client);
        SetCurrBaselineInfo(&info);
        host = std::make_unique<SyncHost>(CDataReciverCenter::Instance()->GetRecivers(), &server);
        session = host->OpenSession("bench");
    }
    ~Stage()
    {
        host.reset();
        SetCurrBaselineInfo(nullptr);
        client.Close();
        server.Close();
        std::filesystem::remove_all(home);
    }
    std::string home;
    CAdoSqlEx server, client;
    QXBaselineInfo info;
    std::unique_ptr<SyncHost> host;
    std::shared_ptr<ISyncTransport> session;
};

std::string deviceName(int i) { return "dev" + std::to_string(i); }

void fillModel(BenchModel& model, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = deviceName(i);
        auto device = std::make_unique<ConfDeviceInfo>(1000, name);
        auto s = std::make_unique<DeviceSetting>(device.get());
        s->setHostName(name);
        s->setManageIp("10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
                       std::to_string(i % 256));
        s->setUserName("admin");
        s->setPassWord("pw" + std::to_string(i));
        s->setTelnetPort(23);
        model.settings[name] = std::move(s);
        model.devices[name] = std::move(device);
    }
}

double perSecond(double records, std::chrono::steady_clock::duration d)
{
    return records / std::chrono::duration<double>(d).count();
}

void report(benchmark::State& state, double syncRate, double plainRate)
{
    state.counters["sync_rec_per_s"] = syncRate;
    state.counters["sqlite_rec_per_s"] = plainRate;
    state.counters["ratio_sqlite_over_sync"] = plainRate / syncRate;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Plain SQLite: the same device rows inserted in one transaction with one
// prepared statement, then read back.
double plainSettings(const std::string& path, int count, bool read)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "CREATE TABLE IF NOT EXISTS devicesetting (devicename TEXT, manageip INTEGER, username TEXT, "
             "userpassword TEXT, telnetport INTEGER, lasttimestamp TEXT);");
    const auto start = std::chrono::steady_clock::now();
    if (!read) {
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO devicesetting VALUES (?,?,?,?,?,?)", -1, &st, nullptr);
        for (int i = 0; i < count; ++i) {
            const std::string name = deviceName(i), pw = QXDes::SimpleEncrypt("pw" + std::to_string(i));
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, i);
            sqlite3_bind_text(st, 3, "admin", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, pw.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 5, 23);
            sqlite3_bind_text(st, 6, "2024-1-1 0:0:0", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
    } else {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM devicesetting", -1, &st, nullptr);
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    const double rate = perSecond(count, std::chrono::steady_clock::now() - start);
    sqlite3_close(db);
    return rate;
}

void BM_AccessSettings(benchmark::State& state)
{
    const bool download = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stage stage;
        BenchModel model;
        fillModel(model, kSettings);
        auto upload = std::make_unique<DeviceSettingSync>(true, false);
        upload->SetObjectSerializer(std::make_unique<TransportSerializer<DeviceSetting>>(stage.session));
        upload->SetGNI(&model);
        upload->DoesSyncPassword(true);
        for (auto& [name, s] : model.settings)
            upload->AddDeviceSetting(s.get());
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        if (upload->Upload(nullptr, false) != QXSyncTask::kSuccess)
            state.SkipWithError("upload failed");
        double syncRate = perSecond(kSettings, std::chrono::steady_clock::now() - start);
        if (download) {
            BenchModel empty;
            DeviceSettingSync down(false, false);
            down.SetObjectSerializer(std::make_unique<TransportSerializer<DeviceSetting>>(stage.session));
            down.SetGNI(&empty);
            down.SetLocalAdoDB(&stage.client);
            down.DoesSyncPassword(true);
            for (int i = 0; i < kSettings; ++i)
                down.AddDeviceName(deviceName(i));
            start = std::chrono::steady_clock::now();
            if (down.Download(nullptr, false) != QXSyncTask::kSuccess)
                state.SkipWithError("download failed");
            syncRate = perSecond(kSettings, std::chrono::steady_clock::now() - start);
        }
        state.PauseTiming();
        const std::string plainPath = stage.home + "/plain.db";
        plainSettings(plainPath, kSettings, false);
        const double plainRate = plainSettings(plainPath, kSettings, download);
        report(state, syncRate, plainRate);
        state.ResumeTiming();
    }
}

std::unique_ptr<SwitchInfo> makeSwitch(int i)
{
    auto sw = std::make_unique<SwitchInfo>("sw" + std::to_string(i), true);
    sw->setManagementIP("10.20." + std::to_string(i / 256) + "." + std::to_string(i % 256), "255.255.255.0");
    for (int p = 0; p < kPortsPerSwitch; ++p)
        sw->addSwitchPort(new SwitchPort("Fa0/" + std::to_string(p + 1)), false, nullptr);
    return sw;
}

double plainSwitches(const std::string& path, bool read)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "CREATE TABLE IF NOT EXISTS sw (id INTEGER PRIMARY KEY, devicename TEXT, managementip TEXT, "
             "managementmask TEXT);"
             "CREATE TABLE IF NOT EXISTS port (id INTEGER PRIMARY KEY, switchid INTEGER, portname TEXT, mode TEXT);");
    const auto start = std::chrono::steady_clock::now();
    if (!read) {
        exec(db, "BEGIN");
        sqlite3_stmt* s1 = nullptr;
        sqlite3_stmt* s2 = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO sw (devicename, managementip, managementmask) VALUES (?,?,?)", -1, &s1,
                           nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO port (switchid, portname, mode) VALUES (?,?,?)", -1, &s2, nullptr);
        for (int i = 0; i < kSwitches; ++i) {
            const std::string name = "sw" + std::to_string(i);
            sqlite3_bind_text(s1, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s1, 2, "10.20.0.1", -1, SQLITE_STATIC);
            sqlite3_bind_text(s1, 3, "255.255.255.0", -1, SQLITE_STATIC);
            sqlite3_step(s1);
            sqlite3_reset(s1);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            for (int p = 0; p < kPortsPerSwitch; ++p) {
                const std::string port = "Fa0/" + std::to_string(p + 1);
                sqlite3_bind_int64(s2, 1, id);
                sqlite3_bind_text(s2, 2, port.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s2, 3, "access", -1, SQLITE_STATIC);
                sqlite3_step(s2);
                sqlite3_reset(s2);
            }
        }
        sqlite3_finalize(s1);
        sqlite3_finalize(s2);
        exec(db, "COMMIT");
    } else {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM sw JOIN port ON port.switchid = sw.id", -1, &st, nullptr);
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, 2));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    const double rate = perSecond(kSwitches, std::chrono::steady_clock::now() - start);
    sqlite3_close(db);
    return rate;
}

void BM_Switches(benchmark::State& state)
{
    const bool download = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stage stage;
        std::vector<std::unique_ptr<SwitchInfo>> switches;
        auto upload = std::make_unique<CL2SwitchSync>(true, false);
        upload->SetObjectSerializer(std::make_unique<TransportSerializer<SwitchInfo>>(stage.session));
        for (int i = 0; i < kSwitches; ++i) {
            switches.push_back(makeSwitch(i));
            upload->AddSwitchInfo(switches.back().get());
        }
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        if (upload->Upload(nullptr, false) != QXSyncTask::kSuccess)
            state.SkipWithError("upload failed");
        double syncRate = perSecond(kSwitches, std::chrono::steady_clock::now() - start);
        if (download) {
            Switchfacts model;
            CL2SwitchSync down(false, false);
            down.SetObjectSerializer(std::make_unique<TransportSerializer<SwitchInfo>>(stage.session));
            down.SetSwitchfacts(&model);
            down.SetLocalAdoDB(&stage.client);
            down.SetDownloadSQL(CL2DataReceiver::Selection({}));
            start = std::chrono::steady_clock::now();
            if (down.Download(nullptr, false) != QXSyncTask::kSuccess)
                state.SkipWithError("download failed");
            syncRate = perSecond(kSwitches, std::chrono::steady_clock::now() - start);
        }
        state.PauseTiming();
        const std::string plainPath = stage.home + "/plain.db";
        plainSwitches(plainPath, false);
        const double plainRate = plainSwitches(plainPath, download);
        report(state, syncRate, plainRate);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_AccessSettings)->Arg(0)->Arg(1)->ArgNames({"download"})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Switches)->Arg(0)->Arg(1)->ArgNames({"download"})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
