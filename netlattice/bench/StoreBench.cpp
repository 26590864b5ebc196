// The store's router records against plain SQLite holding the same rows:
// insert, find by host name and save 20,000 routers. Prints the ratios
// (store time / SQLite time) after the runs.
#include <sqlite3.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "platform/core/benchsupport/BenchRatio.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "netlattice/Netlattice.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"

namespace fs = std::filesystem;

namespace {

// Shared by the store and SQLite sides, so both handle the same number of rows and a ratio
// compares equal work. The item counts multiply by it too, as one iteration handles this many
// routers.
constexpr int kRouters = 20000;
// Set by main before the benchmarks run. The two file-backed SQLite saves put plain.sqlite in it,
// and main removes the folder at the end.
std::string g_home;

std::string hostName(int i) { return "router-" + std::to_string(i) + ".site.example"; }

// Fills the fields that both sides share. The host name is left to the callers: fillStore passes
// it to AddGniDevices, and insertRows writes it into the record itself.
void fillRouter(LATQ_Router& r, int i)
{
    SetText(r.Vendor, "Cisco");
    SetText(r.Model, "2811");
    SetText(r.ManageIPAddress, "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                                   std::to_string(i % 256));
    SetText(r.ManageIPMask, "255.255.255.0");
    SetText(r.UserName, "admin");
    SetText(r.Password, "secret-" + std::to_string(i));
    SetText(r.EnablePassword, "enable");
    r.Modified = 1;
}

// Drops the previous instance and empties the new one, so routers left by an earlier benchmark or
// iteration do not add to the next measurement. Callers fetch the reference anew through this
// function instead of keeping one across a Release.
Netlattice& freshStore()
{
    Netlattice::Release();
    Netlattice& s = *Netlattice::Instance();
    s.CleanContent();
    return s;
}

void fillStore(Netlattice& s)
{
    for (int i = 0; i < kRouters; ++i) {
        const std::string name = hostName(i);
        LATQ_Router* r = s.AddGniDevices(name.c_str(), (name + ".cfg").c_str(), 2);
        fillRouter(*r, i);
    }
}

// --- the store ---

void BM_StoreInsert(benchmark::State& state)
{
    for (auto _ : state) {
        // Replacing and emptying the store stays off the clock; the timed part is fillStore alone.
        state.PauseTiming();
        Netlattice& s = freshStore();
        state.ResumeTiming();
        fillStore(s);
    }
    state.SetItemsProcessed(state.iterations() * kRouters);
}

void BM_StoreFindByHost(benchmark::State& state)
{
    Netlattice& s = freshStore();
    fillStore(s);
    // Done ahead of the timed loop, so the cost of the index is not charged to the lookups.
    s.AddDeviceInfos({});   // builds the host-name index
    std::vector<std::string> names;
    // 7919 shares no factor with 20000, so the names cover each router once in a scattered order:
    // 0, 7919, 15838, 3757 and so on. The largest product, about 158 million, still fits an int.
    for (int i = 0; i < kRouters; ++i)
        names.push_back(hostName((i * 7919) % kRouters));
    for (auto _ : state)
        for (const std::string& n : names)
            benchmark::DoNotOptimize(s.FindRouter(n.c_str(), true));
    state.SetItemsProcessed(state.iterations() * kRouters);
}

void BM_StoreSave(benchmark::State& state)
{
    Netlattice& s = freshStore();
    fillStore(s);
    for (auto _ : state)
        if (!s.SaveData(0))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * kRouters);
}

// --- plain SQLite, one table of the same rows with the host name indexed ---

struct Db {
    // Owned by this struct: opened in the constructor and closed in the destructor.
    sqlite3* db = nullptr;
    explicit Db(const std::string& path)
    {
        sqlite3_open(path.c_str(), &db);
        // The index exists before the first row goes in, so insert times include its upkeep;
        // BM_SqliteFindByHost relies on it for its lookups.
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS routers(id INTEGER PRIMARY KEY, hostname TEXT, rec BLOB, secrets TEXT);"
                     "CREATE INDEX IF NOT EXISTS routers_host ON routers(hostname);",
                     nullptr, nullptr, nullptr);
    }
    ~Db() { sqlite3_close(db); }
};

// encipher: the secret fields of each row are sealed into one cipher text,
// as the store's writer must (the cost of that rule, measured apart).
void insertRows(sqlite3* db, bool encipher = false)
{
    // One transaction holds all the rows. Without it SQLite would commit each insert by itself,
    // and a file database would wait on the disk for each row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO routers(id, hostname, rec, secrets) VALUES(?, ?, ?, ?)", -1, &st, nullptr);
    LATQ_Router r{};
    for (int i = 0; i < kRouters; ++i) {
        const std::string name = hostName(i);
        // Starts each row from an empty record, so nothing carries over from the row before.
        r = LATQ_Router{};
        r.ID = i + 1;
        SetText(r.Hostname, name);
        fillRouter(r, i);
        sqlite3_bind_int(st, 1, i + 1);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // Stores the raw bytes of the record. SQLITE_TRANSIENT makes SQLite take its own copy, as
        // r is overwritten in the next round.
        sqlite3_bind_blob(st, 3, &r, sizeof r, SQLITE_TRANSIENT);
        std::string sealed;
        // Row 5 seals "p:secret-5:enable". Without encipher the string stays empty, and the column
        // gets an empty text rather than NULL.
        if (encipher) {
            const std::string clear = std::string("p:") + r.Password + ":" + r.EnablePassword;
            QXDes::Encrypt(clear, sealed);
        }
        sqlite3_bind_text(st, 4, sealed.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        // Makes the statement ready to run again without compiling it anew. Old bindings survive a
        // reset, but the four of them are bound again in each round.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_SqliteInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new database for each iteration, because the ids 1 to 20000 are primary keys and could
        // not be inserted twice into one table.
        auto db = std::make_unique<Db>(":memory:");
        state.ResumeTiming();
        insertRows(db->db);
    }
    state.SetItemsProcessed(state.iterations() * kRouters);
}

void BM_SqliteFindByHost(benchmark::State& state)
{
    Db db(":memory:");
    insertRows(db.db);
    std::vector<std::string> names;
    // The same scattered order as in BM_StoreFindByHost, so both sides answer the same sequence of
    // lookups.
    for (int i = 0; i < kRouters; ++i)
        names.push_back(hostName((i * 7919) % kRouters));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.db, "SELECT rec FROM routers WHERE hostname = ?", -1, &st, nullptr);
    for (auto _ : state)
        for (const std::string& n : names) {
            // SQLITE_STATIC saves a copy; it is allowed because n belongs to names, which outlives
            // the step.
            sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_STATIC);
            // Host names are unique here, so one step finds the row. The blob pointer holds only
            // until the reset below, so it is used before that.
            if (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_blob(st, 0));
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kRouters);
}

void BM_SqliteSave(benchmark::State& state)
{
    const std::string path = g_home + "/plain.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        // Removing a file that does not exist is no error, so the first iteration passes as well.
        // Later ones need the removal to start from an empty table.
        fs::remove(path);
        auto db = std::make_unique<Db>(path);
        state.ResumeTiming();
        insertRows(db->db);
    }
    state.SetItemsProcessed(state.iterations() * kRouters);
}

// Differs from BM_SqliteSave in sealing the secrets of each row, which makes it the baseline for
// the store_save ratio.
void BM_SqliteSaveEnciphering(benchmark::State& state)
{
    const std::string path = g_home + "/plain.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        auto db = std::make_unique<Db>(path);
        state.ResumeTiming();
        insertRows(db->db, true);
    }
    state.SetItemsProcessed(state.iterations() * kRouters);
}

// main names these functions as strings in AddTimeRatio, so renaming one means changing it there
// too.
BENCHMARK(BM_StoreInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFindByHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFindByHost)->Unit(benchmark::kMillisecond);
// The saves wait on the disk: three runs of each, and the medians compared.
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(3);
BENCHMARK(BM_SqliteSave)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(3);
BENCHMARK(BM_SqliteSaveEnciphering)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    std::string tmpl = (fs::temp_directory_path() / "netlattice-bench-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in place, hence the writable buffer; tmpl
    // holds the final path afterwards.
    if (!::mkdtemp(tmpl.data()))
        return 1;
    g_home = tmpl;
    ::setenv("FERRANOX_HOME", g_home.c_str(), 1);
    // copy_file does not create missing folders, so both levels are made first.
    fs::create_directories(g_home + "/system/resource");
    fs::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                  g_home + "/system/resource/netlattice.def");

    // The second benchmark is the divisor: a ratio of 0.5 means the store took half the time
    // SQLite did.
    benchsupport::AddTimeRatio("store_insert", "BM_StoreInsert", "BM_SqliteInsert");
    benchsupport::AddTimeRatio("store_find_by_host", "BM_StoreFindByHost", "BM_SqliteFindByHost");
    benchsupport::AddTimeRatio("store_save", "BM_StoreSave", "BM_SqliteSaveEnciphering");
    benchsupport::AddTimeRatio("store_save_vs_no_cipher", "BM_StoreSave", "BM_SqliteSave");
    const int rc = benchsupport::RunBenchmarksWithRatios(argc, argv, benchsupport::RunOrder::Interleaved);
    // The store is let go before its home folder is deleted.
    Netlattice::Release();
    fs::remove_all(g_home);
    return rc;
}
