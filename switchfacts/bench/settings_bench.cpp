// Saving and loading 10,000 access settings through the workspace tables and
// through ".devInfo" files, beside plain SQLite inserts and selects of the
// same rows in one transaction: compare the settings/s counters.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "outside/basekit/CAdoSqlEx.h"
#include "platform/core/benchsupport/BenchRatio.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingTables.h"

namespace {

// Each benchmark builds its own Workspace, a throwaway home with a fresh database, so no files
// pass from one to the next. The model side sends DeviceSetting objects through their own save and
// load calls; the plain side closes the workspace's connection, opens the same database file
// directly and runs plainInsert or plainSelect. The plain work comes with and without ciphering,
// which separates the cost of the cipher from the rest. Workspace changes the environment and
// process-wide singletons, so only one may be alive at a time. main then pairs the table
// benchmarks with their plain counterparts by name.
constexpr int kSettings = 10000;

// A temporary home with an open workspace and its database.
class Workspace {
public:
    Workspace()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "switchfacts-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // writable buffer, and tmpl holds the real path only after this call.
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        // These singletons may still hold state from the previous benchmark's home, which is
        // already deleted. They are dropped after the variable is set and before Instance() is
        // used again below.
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        folder = home + "/workspace/";
        // The directories must exist before the database is opened, since SQLite creates a missing
        // file but not a missing folder.
        std::filesystem::create_directories(folder + "DeviceInfo");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(folder);
        db.Open(folder + "workspace.db");
        DeviceSettingTables::Create(&db);
        info.SetAdoDB(&db);
        SetCurrBaselineInfo(&info);
    }
    ~Workspace()
    {
        // Teardown runs against the order of setup: the global pointer to info goes first, then
        // the connection, and the files are removed once the database is closed.
        SetCurrBaselineInfo(nullptr);
        db.Close();
        std::filesystem::remove_all(home);
    }

    std::string home, folder;
    // Declared before info, which is given its address, so info is destroyed first.
    CAdoSqlEx db;
    QXBaselineInfo info;
};

// Each setting is built on a raw pointer to its owner. Members are destroyed in reverse order, so
// the settings go before the owners they point to; keep owners first.
struct Population {
    std::vector<std::unique_ptr<DeviceInfo>> owners;
    std::vector<std::unique_ptr<DeviceSetting>> settings;
};

Population makeSettings()
{
    Population p;
    for (int i = 0; i < kSettings; ++i) {
        auto owner = std::make_unique<DeviceInfo>(1000, "router-" + std::to_string(i));
        auto s = std::make_unique<DeviceSetting>(owner.get());
        s->setUserName("admin");
        s->setPassWord("password-" + std::to_string(i));
        s->setEnablePW("enable");
        s->setSnmpRO("public");
        s->setSnmpRW("private");
        s->setVendor("Cisco");
        s->setModel("ISR4331");
        // Addresses run from 0x0a000000 for i = 0 to 0x0a00270f for i = 9999, one for each
        // setting.
        s->setManageIpAddr(IpAddress(0x0a000000u + static_cast<unsigned>(i)));
        // Moving the unique_ptr leaves the DeviceInfo where it is on the heap, so the pointer the
        // setting was built with stays good.
        p.owners.push_back(std::move(owner));
        p.settings.push_back(std::move(s));
    }
    return p;
}

void markChanged(Population& p)
{
    for (auto& s : p.settings) {
        // A status of 1 becomes 0 and anything else becomes 1, so every call changes the value
        // whatever it was before.
        s->setLiveStatus(s->getLiveStatus() == 1 ? 0 : 1);
    }
}

void rate(benchmark::State& state)
{
    // kIsRate divides the total by the measured time: 3 iterations handle 30,000 settings, which
    // over 2 seconds gives 15,000 settings/s.
    state.counters["settings/s"] =
        benchmark::Counter(static_cast<double>(kSettings) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SaveThroughTables(benchmark::State& state)
{
    Workspace ws;
    Population p = makeSettings();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the table untimed gives each round the same starting point, without rows left
        // by the round before.
        ws.db.Execute("DELETE FROM devicesetting");
        markChanged(p);
        state.ResumeTiming();
        // One transaction spans all the settings, as in plainInsert; without it SQLite would
        // commit each statement by itself and the commits would swamp the figure.
        ws.db.BeginTrans();
        for (auto& s : p.settings)
            if (!s->saveToDB(&ws.db, false, true))
                state.SkipWithError("save failed");
        ws.db.CommitTrans();
    }
    rate(state);
}

void BM_LoadThroughTables(benchmark::State& state)
{
    Workspace ws;
    Population p = makeSettings();
    // The table is filled once before the loop, so this is not timed, and every round reads the
    // same rows.
    ws.db.BeginTrans();
    for (auto& s : p.settings)
        s->saveToDB(&ws.db, true, true);
    ws.db.CommitTrans();
    for (auto _ : state) {
        ws.db.BeginTrans();
        for (auto& owner : p.owners) {
            // A new object for each owner means nothing loaded in an earlier round can be reused;
            // only the owners are kept.
            DeviceSetting s(owner.get());
            if (!s.loadFromDB(&ws.db))
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(s.getPassWord());
        }
        ws.db.CommitTrans();
    }
    rate(state);
}

void BM_SaveThroughFiles(benchmark::State& state)
{
    Workspace ws;
    // Must follow the Workspace constructor, which attaches the database; from here the current
    // baseline has none, and save is given a null one as well.
    ws.info.SetAdoDB(nullptr);
    Population p = makeSettings();
    for (auto _ : state) {
        state.PauseTiming();
        markChanged(p);
        state.ResumeTiming();
        for (auto& s : p.settings)
            if (!s->save(nullptr, false))
                state.SkipWithError("save failed");
    }
    rate(state);
}

void BM_LoadThroughFiles(benchmark::State& state)
{
    Workspace ws;
    ws.info.SetAdoDB(nullptr);
    Population p = makeSettings();
    // Writes the files that the timed rounds read; the folder is new, so without this there would
    // be nothing to load.
    for (auto& s : p.settings)
        s->save(nullptr, false);
    for (auto _ : state) {
        for (auto& owner : p.owners) {
            DeviceSetting s(owner.get());
            if (!s.load(nullptr, false, true))
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(s.getPassWord());
        }
    }
    rate(state);
}


// The engine's own speed: the same 32 columns, one prepared statement, one
// transaction, values (including cipher texts of the same length) ready.
const char* const kPlainInsert =
    "INSERT INTO devicesetting (devicename, curversion, usermodifiedflag, accessmethod, accessability, livestatuas,"
    " telnetproxyid, snmpversion, appliceid, smarttelnetmethod, backtelnetmethod, monitormethod, telnetport, sshport,"
    " manageip, livehostname, vendor, model, username, userpassword, enablepassword, loginprompt, passwordprompt,"
    " nonprivilegeprompt, privilegeprompt, snmpro, snmprw, keyword, proxy, devicemode, subtype, lasttimestamp)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// cipher: the one cipher text bound for every secret; with encipher, each
// row's four secrets are enciphered anew, as the tables' writer must.
void plainInsert(sqlite3* db, const std::string& cipher, bool encipher = false)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, kPlainInsert, -1, &st, nullptr);
    const std::string texts[] = {"Cisco", "ISR4331", "admin", "Username:", "Password:&&&Password:", ">", "#",
                                 "&&&161", "", "device modes,0,0\n", "2024-1-1 0:0:0"};
    // Kept outside the loop so that the strings can reuse their buffers from row to row.
    std::string secrets[4];
    for (int i = 0; i < kSettings; ++i) {
        const std::string name = "router-" + std::to_string(i);
        if (encipher) {
            const std::string clear[4] = {"password-" + std::to_string(i), "enable", "public", "private"};
            for (int k = 0; k < 4; ++k)
                QXDes::Encrypt(clear[k], secrets[k]);
        }
        // Both choices are existing strings, so the reference binds to one of them without a copy.
        // When encipher is set, cipher is never read.
        const std::string& pw = encipher ? secrets[0] : cipher;
        const std::string& en = encipher ? secrets[1] : cipher;
        const std::string& ro = encipher ? secrets[2] : cipher;
        const std::string& rw = encipher ? secrets[3] : cipher;
        // Parameters count from 1 and c++ walks them in the column order of kPlainInsert, so the
        // binds below must keep that order: 1 name, 14 integers, 6 texts, 4 prompts, 2
        // communities, 3 texts, then subtype and lasttimestamp, 32 in all.
        int c = 1;
        sqlite3_bind_text(st, c++, name.c_str(), -1, SQLITE_TRANSIENT);
        // Fills parameters 2 to 15, curversion to manageip.
        for (int k = 0; k < 14; ++k)
            sqlite3_bind_int(st, c++, k == 12 ? 23 : i + k);
        sqlite3_bind_text(st, c++, name.c_str(), -1, SQLITE_TRANSIENT);   // livehostname
        sqlite3_bind_text(st, c++, texts[0].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, texts[1].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, texts[2].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, pw.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, en.c_str(), -1, SQLITE_TRANSIENT);
        for (int k = 3; k < 7; ++k)
            sqlite3_bind_text(st, c++, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, ro.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, c++, rw.c_str(), -1, SQLITE_TRANSIENT);
        for (int k = 7; k < 10; ++k)
            sqlite3_bind_text(st, c++, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, c++, 1000);
        sqlite3_bind_text(st, c++, texts[10].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_PlainSQLiteInsert(benchmark::State& state)
{
    Workspace ws;
    // Closes the workspace's own connection so that the plain one is alone on the file.
    ws.db.Close();
    sqlite3* db = nullptr;
    sqlite3_open((ws.folder + "workspace.db").c_str(), &db);
    // Made before the loop, so the cost of this one encryption stays out of the timing.
    const std::string cipher = QXDes::SimpleEncrypt("password-0000");
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM devicesetting", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        plainInsert(db, cipher);
    }
    sqlite3_close(db);
    rate(state);
}

// The same, enciphering the four secrets of each row as the tables' writer
// must: the cost of the cipher rule, measured apart.
void BM_PlainSQLiteInsertEnciphering(benchmark::State& state)
{
    Workspace ws;
    ws.db.Close();
    sqlite3* db = nullptr;
    sqlite3_open((ws.folder + "workspace.db").c_str(), &db);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM devicesetting", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // The empty string only fills the parameter, as enciphering takes the secrets from each
        // row's own clear texts.
        plainInsert(db, std::string(), true);
    }
    sqlite3_close(db);
    rate(state);
}

// The rows read back one name at a time; with decipher, each row's four
// secrets are deciphered, as the tables' reader must.
void plainSelect(benchmark::State& state, bool decipher)
{
    Workspace ws;
    ws.db.Close();
    sqlite3* db = nullptr;
    sqlite3_open((ws.folder + "workspace.db").c_str(), &db);
    // Every secret in every row gets the same cipher text, so deciphering costs the same for each.
    plainInsert(db, QXDes::SimpleEncrypt("password-0000"));
    const std::string secretColumns[] = {"userpassword", "enablepassword", "snmpro", "snmprw"};
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM devicesetting WHERE devicename=?", -1, &st, nullptr);
        // SELECT * returns columns in the table's order, so the secret ones are found by name. The
        // flags are worked out once per round, which keeps string comparisons out of the row loop.
        std::vector<bool> secret(static_cast<std::size_t>(sqlite3_column_count(st)));
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            for (const std::string& name : secretColumns)
                secret[c] = secret[c] || name == sqlite3_column_name(st, c);
        std::string clear;
        for (int i = 0; i < kSettings; ++i) {
            const std::string name = "router-" + std::to_string(i);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    // A NULL column gives a null pointer and an empty one has nothing to decipher;
                    // both are passed over.
                    if (decipher && secret[c] && text && *text)
                        QXDes::Decrypt(text, clear);
                    benchmark::DoNotOptimize(text);
                }
            }
            // A statement that has been stepped must be reset before the next name can be bound to
            // it.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    rate(state);
}

void BM_PlainSQLiteSelect(benchmark::State& state)
{
    plainSelect(state, false);
}

// The cost of the cipher rule on reading, measured apart.
void BM_PlainSQLiteSelectDeciphering(benchmark::State& state)
{
    plainSelect(state, true);
}

} // namespace

// Fixed counts replace the library's own choice of iterations: 3 rounds repeated 5 times save
// 150,000 settings. The file benchmarks below run their 3 rounds once.
BENCHMARK(BM_SaveThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainSQLiteInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainSQLiteInsertEnciphering)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_LoadThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainSQLiteSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainSQLiteSelectDeciphering)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_SaveThroughFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadThroughFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The last two strings repeat names registered above, so renaming a benchmark means changing
    // them here too. Saving and loading are each compared twice, with ciphering on the plain side
    // and without it.
    benchsupport::AddTimeRatio("settings_save_tables", "BM_SaveThroughTables", "BM_PlainSQLiteInsertEnciphering");
    benchsupport::AddTimeRatio("settings_save_tables_vs_no_cipher", "BM_SaveThroughTables", "BM_PlainSQLiteInsert");
    benchsupport::AddTimeRatio("settings_load_tables", "BM_LoadThroughTables", "BM_PlainSQLiteSelectDeciphering");
    benchsupport::AddTimeRatio("settings_load_tables_vs_no_cipher", "BM_LoadThroughTables", "BM_PlainSQLiteSelect");
    return benchsupport::RunBenchmarksWithRatios(argc, argv, benchsupport::RunOrder::Interleaved);
}
