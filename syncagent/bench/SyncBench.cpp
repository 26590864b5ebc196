// Upload and download of 10,000 access settings and 2,000 switches with
// their ports through the in-process sync host, beside plain SQLite doing
// the same rows: the plain upload inserts the rows that our upload left in
// the server's tables, the plain download reads the server's rows and writes
// them into client tables of the same schema, each in one transaction;
// passwords are enciphered on both sides. Prints "ratio" lines of our time
// over the plain engine's.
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
#include "platform/core/benchsupport/BenchRatio.h"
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
        // The key file is made here, untimed: the plain engine, which runs
        // later, finds it in place too.
        QXDes::SimpleEncrypt("key");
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

double secondsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Our seconds over the plain engine's, as a counter and a ratio line.
void report(benchmark::State& state, const char* figure, double records, double syncSeconds, double plainSeconds)
{
    state.counters["sync_rec_per_s"] = records / syncSeconds;
    state.counters["sqlite_rec_per_s"] = records / plainSeconds;
    state.counters["x_plain"] = syncSeconds / plainSeconds;
    benchsupport::AddRatioValue(figure, syncSeconds / plainSeconds);
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

struct Plain {
    explicit Plain(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~Plain() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// The rows that our exchange wrote into one table of the server, kept to
// be written again by the plain engine.
struct TableRows {
    std::string name;
    std::string schema;
    int columns = 0;
    int secretColumn = -1;   // enciphered again by the plain engine, as ours does
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<int>> types;
};

// The table's CREATE statement, then those of its indexes: the plain
// engine writes the same indexes as ours.
std::string schemaOf(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL"
                       " AND type IN ('table', 'index') ORDER BY type = 'index'",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::string sql;
    while (sqlite3_step(st) == SQLITE_ROW)
        sql += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ";";
    sqlite3_finalize(st);
    return sql;
}

std::string insertOf(const std::string& table, int columns)
{
    std::string sql = "INSERT INTO " + table + " VALUES (";
    for (int c = 0; c < columns; ++c)
        sql += c ? ",?" : "?";
    return sql + ")";
}

// Every row of the tables that hold rows.
std::vector<TableRows> readTables(const std::string& path, const std::vector<std::string>& names,
                                  const std::string& secret)
{
    Plain p(path);
    std::vector<TableRows> out;
    for (const std::string& name : names) {
        TableRows t;
        t.name = name;
        t.schema = schemaOf(p.db, name);
        sqlite3_stmt* st = nullptr;
        if (t.schema.empty() || sqlite3_prepare_v2(p.db, ("SELECT * FROM " + name).c_str(), -1, &st, nullptr))
            continue;
        t.columns = sqlite3_column_count(st);
        for (int c = 0; c < t.columns; ++c)
            if (secret == sqlite3_column_name(st, c))
                t.secretColumn = c;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row(static_cast<std::size_t>(t.columns));
            std::vector<int> type(static_cast<std::size_t>(t.columns));
            for (int c = 0; c < t.columns; ++c) {
                type[c] = sqlite3_column_type(st, c);
                if (const unsigned char* text = sqlite3_column_text(st, c))
                    row[c] = reinterpret_cast<const char*>(text);
            }
            t.rows.push_back(std::move(row));
            t.types.push_back(std::move(type));
        }
        sqlite3_finalize(st);
        if (!t.rows.empty())
            out.push_back(std::move(t));
    }
    return out;
}

std::size_t rowCount(const std::vector<TableRows>& tables)
{
    std::size_t n = 0;
    for (const TableRows& t : tables)
        n += t.rows.size();
    return n;
}

// The plain upload: the rows that our upload wrote, inserted into tables of
// the same schema in one transaction with one prepared statement per table,
// each secret enciphered as it goes in.
double plainUploadSeconds(const std::string& path, const std::vector<TableRows>& tables)
{
    std::filesystem::remove(path);
    Plain p(path);
    for (const TableRows& t : tables)
        exec(p.db, t.schema.c_str());
    const auto start = std::chrono::steady_clock::now();
    exec(p.db, "BEGIN");
    for (const TableRows& t : tables) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(p.db, insertOf(t.name, t.columns).c_str(), -1, &st, nullptr);
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            for (int c = 0; c < t.columns; ++c) {
                const std::string& v = t.rows[r][c];
                if (c == t.secretColumn) {
                    const std::string cipher = QXDes::SimpleEncrypt("pw" + std::to_string(r));
                    sqlite3_bind_text(st, c + 1, cipher.c_str(), -1, SQLITE_TRANSIENT);
                } else if (t.types[r][c] == SQLITE_NULL) {
                    sqlite3_bind_null(st, c + 1);
                } else if (t.types[r][c] == SQLITE_INTEGER) {
                    sqlite3_bind_int64(st, c + 1, std::stoll(v));
                } else {
                    sqlite3_bind_text(st, c + 1, v.c_str(), -1, SQLITE_STATIC);
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    exec(p.db, "COMMIT");
    return secondsOf(std::chrono::steady_clock::now() - start);
}

// The plain download: every row of the server's tables read and written
// into a client table of the same schema, in one transaction with one
// prepared statement per table; each secret deciphered as it is read and
// enciphered as it goes in, as ours does.
double plainDownloadSeconds(const std::string& serverPath, const std::string& clientPath,
                            const std::vector<TableRows>& tables)
{
    std::filesystem::remove(clientPath);
    Plain server(serverPath);
    Plain client(clientPath);
    for (const TableRows& t : tables)
        exec(client.db, t.schema.c_str());
    const auto start = std::chrono::steady_clock::now();
    exec(client.db, "BEGIN");
    for (const TableRows& t : tables) {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(server.db, ("SELECT * FROM " + t.name).c_str(), -1, &read, nullptr);
        sqlite3_prepare_v2(client.db, insertOf(t.name, t.columns).c_str(), -1, &write, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < t.columns; ++c) {
                if (c == t.secretColumn) {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
                    const std::string cipher = QXDes::SimpleEncrypt(QXDes::SimpleDecrypt(text ? text : ""));
                    sqlite3_bind_text(write, c + 1, cipher.c_str(), -1, SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
                }
            }
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
    exec(client.db, "COMMIT");
    return secondsOf(std::chrono::steady_clock::now() - start);
}

const std::vector<std::string> kSettingTables = {"devicesetting", "devicesettingsub", "interfacesetting"};
const std::vector<std::string> kSwitchTables = {"l2switchinfo", "l2switchport", "l2switchvlan"};

// The upload of every setting of the model, and the download of the first
// count devices' settings into a client model of its own; each the seconds
// it took, or a negative value when it failed.
double uploadSettings(Stage& stage, BenchModel& model)
{
    DeviceSettingSync upload(true, false);
    upload.SetObjectSerializer(std::make_unique<TransportSerializer<DeviceSetting>>(stage.session));
    upload.SetGNI(&model);
    upload.DoesSyncPassword(true);
    for (auto& [name, s] : model.settings)
        upload.AddDeviceSetting(s.get());
    const auto start = std::chrono::steady_clock::now();
    const bool ok = upload.Upload(nullptr, false) == QXSyncTask::kSuccess;
    return ok ? secondsOf(std::chrono::steady_clock::now() - start) : -1;
}

double downloadSettings(Stage& stage, int count)
{
    BenchModel empty;
    DeviceSettingSync down(false, false);
    down.SetObjectSerializer(std::make_unique<TransportSerializer<DeviceSetting>>(stage.session));
    down.SetGNI(&empty);
    down.SetLocalAdoDB(&stage.client);
    down.DoesSyncPassword(true);
    for (int i = 0; i < count; ++i)
        down.AddDeviceName(deviceName(i));
    const auto start = std::chrono::steady_clock::now();
    const bool ok = down.Download(nullptr, false) == QXSyncTask::kSuccess;
    return ok ? secondsOf(std::chrono::steady_clock::now() - start) : -1;
}

void BM_AccessSettings(benchmark::State& state)
{
    const bool download = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stage stage;
        BenchModel model;
        fillModel(model, kSettings);
        state.ResumeTiming();

        double syncSeconds = uploadSettings(stage, model);
        if (syncSeconds < 0)
            state.SkipWithError("upload failed");
        if (download) {
            syncSeconds = downloadSettings(stage, kSettings);
            if (syncSeconds < 0)
                state.SkipWithError("download failed");
        }
        state.PauseTiming();
        const std::vector<TableRows> rows = readTables(stage.home + "/server.db", kSettingTables, "userpassword");
        const double plainSeconds = download ? plainDownloadSeconds(stage.home + "/server.db",
                                                                    stage.home + "/plain-client.db", rows)
                                             : plainUploadSeconds(stage.home + "/plain.db", rows);
        report(state, download ? "access_settings_download" : "access_settings_upload", kSettings, syncSeconds,
               plainSeconds);
        state.counters["server_rows"] = static_cast<double>(rowCount(rows));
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
        double syncSeconds = secondsOf(std::chrono::steady_clock::now() - start);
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
            syncSeconds = secondsOf(std::chrono::steady_clock::now() - start);
        }
        state.PauseTiming();
        const std::vector<TableRows> rows = readTables(stage.home + "/server.db", kSwitchTables, "");
        const double plainSeconds = download ? plainDownloadSeconds(stage.home + "/server.db",
                                                                    stage.home + "/plain-client.db", rows)
                                             : plainUploadSeconds(stage.home + "/plain.db", rows);
        report(state, download ? "switches_download" : "switches_upload", kSwitches, syncSeconds, plainSeconds);
        state.counters["server_rows"] = static_cast<double>(rowCount(rows));
        state.ResumeTiming();
    }
}

// Upload, then upload and download; each exchange five times.
void Exchanges(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->ArgNames({"download"})->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
}

} // namespace

BENCHMARK(BM_AccessSettings)->Apply(Exchanges);
BENCHMARK(BM_Switches)->Apply(Exchanges);

namespace {

// One small exchange each way before the measured ones, untimed: the first
// exchange of a process also pays for warming its heap and caches.
void warmUp()
{
    Stage stage;
    BenchModel model;
    fillModel(model, kSettings / 10);
    if (uploadSettings(stage, model) < 0 || downloadSettings(stage, kSettings / 10) < 0)
        std::fprintf(stderr, "the warm-up exchange failed\n");
}

} // namespace

// Each repetition makes its own stage: their order is free.
int main(int argc, char** argv)
{
    warmUp();
    return benchsupport::RunBenchmarksWithRatios(argc, argv, benchsupport::RunOrder::Interleaved);
}
