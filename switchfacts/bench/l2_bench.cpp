// Saving and loading a layer-2 model of 2,000 switches (48 ports and 20 VLANs
// each) through the l2switch tables and through ".confDevInfo" files, beside
// plain SQLite inserts and selects of the same rows in one transaction (the
// plain ways encipher and decipher the same communities).
// Besides the switches/s and rows/s counters, every run through the model
// measures the plain SQLite work once more on its own data and prints
// "x_plain": how many times longer the model's way takes. The table runs
// repeat three times; their ratio lines give the median.
#include <benchmark/benchmark.h>

#include "platform/core/benchsupport/BenchRatio.h"
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/IdManager.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"

namespace {

constexpr int kSwitches = 2000;
constexpr int kPorts = 48;
constexpr int kVlans = 20;
constexpr int kFirstVlan = 10;
constexpr double kRows = kSwitches * (1.0 + kPorts + kVlans);

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A temporary home with an open workspace, its database and the l2 tables.
class Workspace {
public:
    Workspace()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "switchfacts-l2bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        CL2InfoAccess::Destroy();
        QXDes::ResetKey();
        IdManager::reset();
        folder = home + "/workspace/";
        std::filesystem::create_directories(folder + "DeviceInfo");
        std::filesystem::create_directories(folder + "Config");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(folder);
        if (!db.Open(folder + "workspace.db") || !CL2InfoAccess::CreateTables(&db))
            std::abort();
        info.SetAdoDB(&db);
        info.SetFolder(folder);
        SetCurrBaselineInfo(&info);
    }
    ~Workspace()
    {
        SetCurrBaselineInfo(nullptr);
        db.Close();
        CL2InfoAccess::Destroy();
        std::filesystem::remove_all(home);
    }

    void emptyTables()
    {
        db.ExecuteScript("DELETE FROM l2switchport; DELETE FROM l2switchvlan; DELETE FROM l2switchinfo;");
    }

    QXFileSystem* fileSystem() const { return QXFileSystem::Instance(); }

    std::string home, folder;
    CAdoSqlEx db;
    QXBaselineInfo info;
};

std::string switchName(int i)
{
    return "access-sw-" + std::to_string(i);
}

// The model's switches by name (getSwitchs lists only those whose
// configuration file is there, and the bench writes none).
std::vector<SwitchInfo*> switchesOf(const Switchfacts& model)
{
    std::vector<SwitchInfo*> out;
    for (int i = 0; i < kSwitches; ++i)
        if (SwitchInfo* sw = model.getOriginalSwitch(switchName(i)))
            out.push_back(sw);
    return out;
}

std::string portName(int k)
{
    return "GigabitEthernet1/0/" + std::to_string(k + 1);
}

// Ports 1-46 are access ports spread over the VLANs, 47 and 48 trunks that
// carry them all; each VLAN lists its access ports and the trunks.
std::unique_ptr<Switchfacts> makeModel()
{
    auto model = std::make_unique<Switchfacts>();
    for (int i = 0; i < kSwitches; ++i) {
        auto sw = std::make_unique<SwitchInfo>(switchName(i), false);
        sw->subType = 1009;
        sw->setSnmpString("public", "private");
        sw->setIosVersion("15.2(7)E4");
        sw->description = "floor " + std::to_string(i % 40);
        sw->setManagementIP("10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1",
                            "255.255.255.0");
        std::vector<std::set<std::string>> members(kVlans);
        for (int k = 0; k < kPorts; ++k) {
            auto p = std::make_unique<SwitchPort>(portName(k));
            p->status = "connected";
            p->speedText = "1000";
            p->duplex = 2;
            p->description = "desk " + std::to_string(k + 1);
            p->setStpStatus("forwarding$");
            if (k >= kPorts - 2) {
                p->mode = "trunk";
                p->trunkEncapsulation = "dot1q";
                p->addVlanRange(kFirstVlan, kFirstVlan + kVlans - 1);
                p->addExcludeVlanRange(1002, 1005);
                for (auto& m : members)
                    m.insert(p->name);
            } else {
                p->belongedVlans.insert(kFirstVlan + k % kVlans);
                members[k % kVlans].insert(p->name);
            }
            if (sw->addSwitchPort(p.get(), false, nullptr))
                p.release();
        }
        for (int v = 0; v < kVlans; ++v) {
            auto vlan = std::make_unique<VlanInfo>("vlan" + std::to_string(kFirstVlan + v));
            vlan->vlanNumber = kFirstVlan + v;
            vlan->vlanType = "enet";
            vlan->mtu = 1500;
            vlan->said = 100000 + kFirstVlan + v;
            vlan->vlanStatus = "active";
            vlan->memberNames = members[v];
            if (sw->addVlan(vlan.get(), false, nullptr))
                vlan.release();
        }
        if (model->addSwitch(sw.get(), false, false, false))
            sw.release();
    }
    return model;
}

// True when the model holds every switch with all its ports and VLANs.
bool complete(const Switchfacts& model)
{
    const std::vector<SwitchInfo*> switches = switchesOf(model);
    if (switches.size() != static_cast<std::size_t>(kSwitches))
        return false;
    for (SwitchInfo* sw : switches)
        if (sw->getPorts().size() != kPorts || sw->getVlanTable().size() != kVlans)
            return false;
    return true;
}

// Skips the run with the reason; the caller leaves its loop.
void fail(benchmark::State& state, const std::string& what)
{
    const QXError* error = QXLastError::GetQXError();
    state.SkipWithError((what + (error ? ": " + error->GetStr() : std::string())).c_str());
}

// The allocator merges the blocks a freed model leaves at its next large
// request: done here, untimed with the freeing it belongs to, rather than
// in the next timed load.
void settleFreedMemory()
{
    void* block = std::malloc(64 * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

void rate(benchmark::State& state)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["switches/s"] = benchmark::Counter(kSwitches * n, benchmark::Counter::kIsRate);
    state.counters["rows/s"] = benchmark::Counter(kRows * n, benchmark::Counter::kIsRate);
}

// --- plain SQLite: the same rows, values ready, one prepared statement per
// table, one transaction ---

struct Value {
    bool isText;
    long long number;
    std::string text;
};
using Row = std::vector<Value>;
Value num(long long n) { return {false, n, {}}; }
Value txt(std::string s) { return {true, 0, std::move(s)}; }

struct PlainRows {
    std::vector<std::string> names;
    std::vector<Row> switches, ports, vlans;
};

PlainRows plainRowsOf(Switchfacts& model)
{
    PlainRows r;
    std::string ro, rw;
    QXDes::Encrypt("public", ro);
    QXDes::Encrypt("private", rw);
    for (SwitchInfo* sw : switchesOf(model)) {
        r.names.push_back(sw->name);
        r.switches.push_back({txt(sw->name), txt(sw->configFileName), txt(sw->managementIpText),
                              txt(sw->getManagementIpMask()), num(sw->mainType), num(sw->subType),
                              num(sw->isIOSSwitch), txt(sw->iosVersion), txt(ro), txt(rw), txt(sw->description),
                              num(sw->flags.getFlags())});
        for (auto& [n, p] : sw->getPorts())
            r.ports.push_back({txt(sw->name), txt(p->name), txt(p->status), txt(p->speedText), num(p->duplex),
                               txt(p->mode), txt(p->trunkEncapsulation), txt(p->getStpStatus()),
                               txt(p->getAllVlansString()), txt(p->description), num(p->flags.getFlags()),
                               num(p->channelGroupMode), txt(p->channelGroupName), txt(p->getExcludeVlansString())});
        for (VlanInfo* v : sw->getVlans()) {
            std::string members;
            for (const auto& m : v->memberNames)
                members += (members.empty() ? "" : ",") + m;
            r.vlans.push_back({txt(sw->name), num(v->vlanNumber), txt(v->vlanType), num(v->mtu), txt(v->vlanStatus),
                               txt(members), num(v->parentVlan), txt(v->vlanMode), num(v->said), txt(v->description),
                               num(v->flags.getFlags())});
        }
    }
    return r;
}

const char* const kInsertSwitch =
    "INSERT INTO l2switchinfo (devicename, devicealias, managementip, managementmask, switchtype, subtype,"
    " isiosswitch, ios_version, snmpro, snmprw, description, usermodifed) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
const char* const kInsertPort =
    "INSERT INTO l2switchport (switchname, portname, status, speed, duplex, portmode, trunkencapsulation,"
    " stpstatus, vlans, description, usermodifed, channelgroupmode, channelgroupname, exclude_vlans)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char* const kInsertVlan =
    "INSERT INTO l2switchvlan (switchname, vlannumber, vlantype, mtu, vlanstatus, switchports, parentvlan,"
    " vlanmode, said, description, usermodifed) VALUES (?,?,?,?,?,?,?,?,?,?,?)";

bool insertAll(sqlite3* db, const char* sql, const std::vector<Row>& rows)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const int at = static_cast<int>(c) + 1;
            if (row[c].isText)
                sqlite3_bind_text(st, at, row[c].text.c_str(), static_cast<int>(row[c].text.size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(st, at, row[c].number);
        }
        ok = sqlite3_step(st) == SQLITE_DONE && ok;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok;
}

bool plainInsert(sqlite3* db, const PlainRows& rows)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const bool ok = insertAll(db, kInsertSwitch, rows.switches) && insertAll(db, kInsertPort, rows.ports) &&
                    insertAll(db, kInsertVlan, rows.vlans);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// The columns of a statement's result that hold enciphered communities.
std::vector<int> communityColumns(sqlite3_stmt* st)
{
    std::vector<int> out;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const std::string name = sqlite3_column_name(st, c);
        if (name == "snmpro" || name == "snmprw")
            out.push_back(c);
    }
    return out;
}

// Every column of a query's rows; how many rows it gave.
long long readAll(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    long long rows = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return rows;
}

// What the light load reads before any switch is completed: the major
// columns of every switch and the name of every port, in name order.
const char* const kMajorSwitches =
    "SELECT id,devicename,switchtype,subtype,isiosswitch,managementip,managementmask,devicealias FROM l2switchinfo";
const char* const kPortNames = "SELECT switchname,portname,id FROM l2switchport ORDER BY switchname,portname";

// Reads every column of every row the loader reads, by the same queries:
// the switch list, then each switch's row, ports and VLANs. The communities
// are deciphered, as the loader must (the cost of that rule, measured apart).
// With light, the list is the light load's, and every port's name is read
// before the switches are, as a light load and its completion read them.
long long plainSelect(sqlite3* db, bool light)
{
    long long rows = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* one[3] = {};
    if (light)
        rows += readAll(db, kPortNames);
    sqlite3_prepare_v2(db, light ? kMajorSwitches : "SELECT devicename FROM l2switchinfo", -1, &list, nullptr);
    const int nameColumn = light ? 1 : 0;
    sqlite3_prepare_v2(db, "SELECT * FROM l2switchinfo WHERE devicename=?", -1, &one[0], nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM l2switchport WHERE switchname=?", -1, &one[1], nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM l2switchvlan WHERE switchname=?", -1, &one[2], nullptr);
    const std::vector<int> secrets = communityColumns(one[0]);
    std::string clear;
    while (sqlite3_step(list) == SQLITE_ROW) {
        if (light)
            for (int c = 0; c < sqlite3_column_count(list); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(list, c));
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, nameColumn));
        for (sqlite3_stmt* st : one) {
            sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                if (st == one[0])
                    for (int c : secrets)
                        if (const unsigned char* text = sqlite3_column_text(st, c)) {
                            QXDes::Decrypt(reinterpret_cast<const char*>(text), clear);
                            benchmark::DoNotOptimize(clear.data());
                        }
            }
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt* st : one)
        sqlite3_finalize(st);
    sqlite3_finalize(list);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return rows;
}

// A second connection to the workspace database for the plain work.
class PlainConnection {
public:
    explicit PlainConnection(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            std::abort();
    }
    ~PlainConnection() { sqlite3_close(m_db); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The plain engine's time is the median of three runs, as ours is the
// mean of three rounds: one run alone is at the mercy of a busy machine.
double medianOfThree(const std::function<double()>& run)
{
    double t[3] = {run(), run(), run()};
    std::sort(t, t + 3);
    return t[1];
}

double plainInsertSeconds(Workspace& ws, const PlainRows& rows)
{
    return medianOfThree([&] {
        ws.emptyTables();
        PlainConnection plain(ws.db.GetPath());
        return secondsOf([&] { plainInsert(plain.get(), rows); });
    });
}

double plainSelectSeconds(Workspace& ws, const PlainRows& rows, bool light = false)
{
    ws.emptyTables();
    PlainConnection plain(ws.db.GetPath());
    plainInsert(plain.get(), rows);
    return medianOfThree([&] { return secondsOf([&] { plainSelect(plain.get(), light); }); });
}

void ratio(benchmark::State& state, const char* name, double ownSeconds, double plainSeconds)
{
    if (plainSeconds > 0 && state.iterations() > 0) {
        const double x = ownSeconds / static_cast<double>(state.iterations()) / plainSeconds;
        state.counters["x_plain"] = x;
        benchsupport::AddRatioValue(name, x);
    }
}

// --- through the tables ---

bool saveAll(Workspace& ws, const std::vector<SwitchInfo*>& switches)
{
    bool ok = ws.db.BeginTrans();
    for (SwitchInfo* sw : switches)
        ok = ok && CL2InfoAccess::Instance()->SaveSwitchInfo(sw, false, &ws.db) != 0;
    return ws.db.CommitTrans() && ok;
}

void BM_L2SaveThroughTables(benchmark::State& state)
{
    Workspace ws;
    std::unique_ptr<Switchfacts> model = makeModel();
    const std::vector<SwitchInfo*> switches = switchesOf(*model);
    double own = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ws.emptyTables();
        state.ResumeTiming();
        bool ok = false;
        own += secondsOf([&] { ok = saveAll(ws, switches); });
        if (!ok) {
            fail(state, "save failed");
            break;
        }
    }
    rate(state);
    ratio(state, "l2_save_tables", own, plainInsertSeconds(ws, plainRowsOf(*model)));
}

// Every port and VLAN changed: rows found by their key and updated, beside
// the plain insert of the same rows.
void BM_L2ResaveThroughTables(benchmark::State& state)
{
    Workspace ws;
    std::unique_ptr<Switchfacts> model = makeModel();
    const std::vector<SwitchInfo*> switches = switchesOf(*model);
    if (!saveAll(ws, switches)) {
        fail(state, "first save failed");
        return;
    }
    double own = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (SwitchInfo* sw : switches) {
            sw->flags.modified = true;
            for (auto& [n, p] : sw->getPorts())
                p->setDuplex(p->duplex == 2 ? 1 : 2);
            for (VlanInfo* v : sw->getVlans())
                v->flags.modified = true;
        }
        state.ResumeTiming();
        bool ok = false;
        own += secondsOf([&] { ok = saveAll(ws, switches); });
        if (!ok) {
            fail(state, "save failed");
            break;
        }
    }
    rate(state);
    ratio(state, "l2_resave_tables", own, plainInsertSeconds(ws, plainRowsOf(*model)));
}

// The plain engine's rows in a database file of their own beside the
// workspace's, with the same tables, for a plain run timed right after each
// of ours: a busy spell of the machine then slows both sides alike.
class PlainCopy {
public:
    PlainCopy(const Workspace& ws, const PlainRows& rows)
    {
        const std::string path = ws.home + "/plain.db";
        CAdoSqlEx tables;
        if (!tables.Open(path) || !CL2InfoAccess::CreateTables(&tables))
            std::abort();
        tables.Close();
        m_connection = std::make_unique<PlainConnection>(path);
        plainInsert(m_connection->get(), rows);
    }
    sqlite3* get() const { return m_connection->get(); }

private:
    std::unique_ptr<PlainConnection> m_connection;
};

// Loads the tables into a fresh model each round: fully, or lightly and
// then completing every switch the way a look-up does. Each round is
// followed by the plain engine reading the same rows (for the light way
// also those the light load reads first).
void loadThroughTables(benchmark::State& state, bool lazy)
{
    Workspace ws;
    std::unique_ptr<Switchfacts> source = makeModel();
    if (!saveAll(ws, switchesOf(*source))) {
        fail(state, "first save failed");
        return;
    }
    const PlainCopy plain(ws, plainRowsOf(*source));
    source.reset();
    settleFreedMemory();
    double own = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto model = std::make_unique<Switchfacts>();
        bool ok = false;
        own += secondsOf([&] {
            CL2InfoAccess* access = CL2InfoAccess::Instance();
            ok = ws.db.BeginTrans();
            if (!lazy) {
                ok = ok && access->LoadSwitchInfo(model.get(), &ws.db) != 0;
            } else {
                ok = ok && access->LoadL2MajorInfo(model.get(), &ws.db) != 0;
                for (SwitchInfo* sw : switchesOf(*model))
                    ok = ok && sw->load(ws.fileSystem(), model.get(), &ws.db);
            }
            ok = ws.db.CommitTrans() && ok;
        });
        if (!ok) {
            fail(state, "load failed");
            break;
        }
        state.PauseTiming();
        ok = complete(*model);
        model.reset();
        settleFreedMemory();
        plainSeconds += secondsOf([&] { plainSelect(plain.get(), lazy); });
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the model came back incomplete");
            break;
        }
    }
    rate(state);
    if (state.iterations() > 0)
        state.counters["plain_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
    ratio(state, lazy ? "l2_load_tables_lazy" : "l2_load_tables", own,
          plainSeconds / static_cast<double>(state.iterations()));
}

void BM_L2LoadThroughTables(benchmark::State& state)
{
    loadThroughTables(state, false);
}

void BM_L2LazyLoadThroughTables(benchmark::State& state)
{
    loadThroughTables(state, true);
}

// --- through ".confDevInfo" files (no database) ---

void BM_L2SaveThroughFiles(benchmark::State& state)
{
    Workspace ws;
    ws.info.SetAdoDB(nullptr);
    std::unique_ptr<Switchfacts> model = makeModel();
    double own = 0;
    for (auto _ : state) {
        bool ok = false;
        own += secondsOf([&] { ok = model->saveToFiles(ws.fileSystem()); });
        if (!ok) {
            fail(state, "save failed");
            break;
        }
    }
    rate(state);
    ws.info.SetAdoDB(&ws.db);
    ratio(state, "l2_save_files", own, plainInsertSeconds(ws, plainRowsOf(*model)));
}

void BM_L2LoadThroughFiles(benchmark::State& state)
{
    Workspace ws;
    ws.info.SetAdoDB(nullptr);
    std::unique_ptr<Switchfacts> source = makeModel();
    if (!source->saveToFiles(ws.fileSystem())) {
        fail(state, "first save failed");
        return;
    }
    double own = 0;
    for (auto _ : state) {
        auto model = std::make_unique<Switchfacts>();
        own += secondsOf([&] { model->loadFromFiles(ws.fileSystem()); });
        state.PauseTiming();
        const bool ok = complete(*model);
        model.reset();
        state.ResumeTiming();
        if (!ok) {
            fail(state, "the model came back incomplete");
            break;
        }
    }
    rate(state);
    ws.info.SetAdoDB(&ws.db);
    ratio(state, "l2_load_files", own, plainSelectSeconds(ws, plainRowsOf(*source)));
}

// --- the engine's own speed ---

void BM_L2PlainSQLiteInsert(benchmark::State& state)
{
    Workspace ws;
    const PlainRows rows = plainRowsOf(*makeModel());
    PlainConnection plain(ws.db.GetPath());
    for (auto _ : state) {
        state.PauseTiming();
        ws.emptyTables();
        state.ResumeTiming();
        if (!plainInsert(plain.get(), rows)) {
            state.SkipWithError(sqlite3_errmsg(plain.get()));
            break;
        }
    }
    rate(state);
}

void BM_L2PlainSQLiteSelect(benchmark::State& state)
{
    Workspace ws;
    const PlainRows rows = plainRowsOf(*makeModel());
    PlainConnection plain(ws.db.GetPath());
    plainInsert(plain.get(), rows);
    for (auto _ : state) {
        if (plainSelect(plain.get(), false) != static_cast<long long>(kRows)) {
            state.SkipWithError("select found other rows");
            break;
        }
    }
    rate(state);
}

} // namespace

BENCHMARK(BM_L2SaveThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_L2ResaveThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_L2PlainSQLiteInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_L2LoadThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_L2LazyLoadThroughTables)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_L2PlainSQLiteSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_L2SaveThroughFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_L2LoadThroughFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
