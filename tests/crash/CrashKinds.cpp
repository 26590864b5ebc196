/*
 * Implements the kinds of file for the kill test, each with the saver and loader of the subsystem
 * that owns the format. Write puts one generation's text into many places of the file, and Read
 * collects those places again, in nearly every kind through Generations, which accepts them only
 * when they are complete and alike. Several kinds build new objects or drop a singleton before
 * reading, so that the answer comes from the disk and not from memory. MakeCrashKind picks the
 * kind by name, and the constructors prepare the paths and folders it needs.
 */
#include "CrashKind.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "netlattice/Netlattice.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "platform/core/FileText.h"
#include "platform/core/IniFile.h"
#include "platform/core/TextHelpers.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/AnalysisTask.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingTables.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/SwitchPort.h"
#include "switchfacts/VlanInfo.h"
#include "syncagent/SyncServerDatabase.h"
#include "update/QXChkUpdFacade.h"

namespace fs = std::filesystem;

std::string GenerationText(int generation) { return "g" + std::to_string(generation); }

// Accepts "g" and one to nine digits: "g12" gives 12, while "g", "12" and "g1x" give -1. The limit
// of ten characters keeps the number at 999999999 or below, which fits an int.
int GenerationOf(const std::string& text)
{
    if (text.size() < 2 || text[0] != 'g' || text.find_first_not_of("0123456789", 1) != std::string::npos ||
        text.size() > 10)
        return -1;
    return std::atoi(text.c_str() + 1);
}

namespace {

constexpr int kValues = 20;  // values per generation

// Collects the generations of the values read: one, and kValues of them.
class Generations {
public:
    // An unreadable text is counted too, but goes into the set as -1, so Result refuses it.
    void Add(const std::string& text) { m_seen.insert(GenerationOf(text)), ++m_count; }
    int Result(std::string& error) const
    {
        // The count is checked first, so that a file which lost values fails even if the rest
        // agree: 19 values of generation 7 are an error, not 7.
        if (m_count != kValues) {
            error = std::to_string(m_count) + " values read, " + std::to_string(kValues) + " written";
            return -1;
        }
        // A set of one is not enough, since twenty damaged values leave the single entry -1.
        if (m_seen.size() != 1 || *m_seen.begin() < 0) {
            error = "the values mix " + std::to_string(m_seen.size()) + " generations";
            return -1;
        }
        return *m_seen.begin();
    }

private:
    std::set<int> m_seen;
    int m_count = 0;
};

std::string Value(int i) { return "v" + std::to_string(i); }

class IniKind : public CrashKind {
public:
    explicit IniKind(const std::string& home) : m_path(home + "/settings.ini") {}
    std::string Target() const override { return m_path; }
    bool Write(int generation, std::string& error) override
    {
        platform::IniFile ini;
        ini.setString("about", "note", "written by the kill test");
        for (int i = 0; i < kValues; ++i)
            ini.setString("values", Value(i), GenerationText(generation));
        if (!ini.saveAs(m_path)) {
            error = "cannot save " + m_path;
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        platform::IniFile ini;
        if (!ini.load(m_path)) {
            error = "cannot load " + m_path;
            return -1;
        }
        Generations g;
        // A missing key is skipped and not read as its default, so the count falls short and the
        // error says how many values were found.
        for (int i = 0; i < kValues; ++i)
            if (ini.hasKey("values", Value(i)))
                g.Add(ini.getString("values", Value(i), ""));
        return g.Result(error);
    }

private:
    std::string m_path;
};

class MapKind : public CrashKind {
public:
    explicit MapKind(const std::string& home) : m_path(home + "/net.xmap") {}
    std::string Target() const override { return m_path; }
    bool Write(int generation, std::string& error) override
    {
        graphics::CNetMap map;
        for (int i = 0; i < kValues; ++i) {
            // Devices stand 40 apart and are 32 wide, so they do not overlap: the first spans 0 to
            // 32, the second 40 to 72.
            graphics::CCompDevice* d =
                map.AddDeviceComponent(graphics::GRect(40 * i, 20, 40 * i + 32, 52), 0, 1000);
            if (!d) {
                error = "no device made";
                return false;
            }
            d->SetName(GenerationText(generation));
        }
        return graphics::CMapFile::Write(m_path, map, error);
    }
    int Read(std::string& error) override
    {
        graphics::CNetMap map;
        if (!graphics::CMapFile::Read(m_path, map, error))
            return -1;
        Generations g;
        // Components that are not devices carry no generation and are passed over.
        for (std::size_t i = 0; i < map.GetCompCount(); ++i)
            if (dynamic_cast<graphics::CCompDevice*>(map.GetComp(i)))
                g.Add(map.GetComp(i)->GetName());
        return g.Result(error);
    }

private:
    std::string m_path;
};

// The ".devInfo" file of one device's access setting.
class DevInfoKind : public CrashKind {
public:
    explicit DevInfoKind(const std::string& home) : m_path(home + "/r1.devInfo") {}
    std::string Target() const override { return m_path; }
    bool Write(int generation, std::string& error) override
    {
        DeviceSetting s(nullptr);
        s.setHostName("r1");
        // The vendor holds one value and the interfaces below the other nineteen, which makes the
        // twenty that Generations expects.
        s.setVendor(GenerationText(generation));
        // The generation goes in as a bare number in the third field, the bandwidth; for
        // generation 7 the fourth interface is "Fa0/3,0,7,1,1,".
        for (int i = 0; i < kValues - 1; ++i)
            s.setInterfaceInfo("Fa0/" + std::to_string(i) + ",0," + std::to_string(generation) + ",1,1,");
        if (!s.saveFile(m_path.c_str(), false, true)) {
            error = "cannot save " + m_path + ": " + QXLastError::GetQXError()->GetStr();
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        DeviceSetting s(nullptr);
        if (!s.load(m_path.c_str(), true, true)) {
            error = "cannot load " + m_path + ": " + QXLastError::GetQXError()->GetStr();
            return -1;
        }
        Generations g;
        g.Add(s.getVendor());
        // The bandwidth gets its "g" back so that it compares with the vendor text. A negative
        // one, such as "g-1", is not a generation and fails the read.
        for (const auto& [name, i] : s.GetDeviceInterfaceSetting())
            g.Add(GenerationText(i->bandwidth));
        return g.Result(error);
    }

private:
    std::string m_path;
};

// A switch's ".confDevInfo" file in the workspace's configuration folder.
class SwitchFileKind : public CrashKind {
public:
    // Saving and loading find the file through the QXFileSystem singleton, so it has to point to
    // this workspace before either is called.
    explicit SwitchFileKind(const std::string& home) : m_workspace(home + "/ws/")
    {
        fs::create_directories(m_workspace + "Config");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(m_workspace);
    }
    // Spelled out by hand, so it has to agree with the name "s1" that Write and Read give their
    // switch.
    std::string Target() const override { return m_workspace + "Config/s1.confDevInfo"; }
    bool Write(int generation, std::string& error) override
    {
        SwitchInfo sw("s1", false);
        for (int i = 0; i < kValues; ++i) {
            auto* v = new VlanInfo();
            v->name = GenerationText(generation);
            v->vlanNumber = i + 1;
            // The switch takes the VLAN over only when it accepts it; after a refusal it still
            // belongs to this loop and is deleted here.
            if (!sw.addVlan(v, false, nullptr)) {
                delete v;
                error = "VLAN not added";
                return false;
            }
        }
        if (!sw.saveConfigFileParsed(QXFileSystem::Instance())) {
            error = "cannot save the switch file: " + QXLastError::GetQXError()->GetStr();
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        SwitchInfo sw("s1", false);
        if (!sw.loadDeviceInfo2(QXFileSystem::Instance(), false)) {
            error = "cannot load the switch file: " + QXLastError::GetQXError()->GetStr();
            return -1;
        }
        Generations g;
        for (const VlanInfo* v : sw.getVlans())
            g.Add(v->name);
        return g.Result(error);
    }

private:
    std::string m_workspace;
};

// Access settings in a database's devicesetting table, all in one
// transaction: the workspace database (the tables of switchfacts) and the
// server database (its schema).
class SettingTablesKind : public CrashKind {
public:
    // Write runs the schema function for every generation, so the function has to accept a
    // database that already has its tables.
    SettingTablesKind(std::string path, std::function<bool(CAdoSqlEx*)> schema)
        : m_path(std::move(path)), m_schema(std::move(schema))
    {
    }
    std::string Target() const override { return m_path; }
    bool ReplacedWhole() const override { return false; }
    bool Write(int generation, std::string& error) override
    {
        CAdoSqlEx db;
        // The tables are made before the transaction begins, so only the rows belong to it. A kill
        // before the first commit can leave the tables there and empty, which Read reports as 0
        // values.
        if (!db.Open(m_path) || !m_schema(&db) || !db.BeginTrans()) {
            error = "cannot open " + m_path + ": " + db.GetLastError() + QXLastError::GetQXError()->GetStr();
            return false;
        }
        for (int i = 0; i < kValues; ++i) {
            // The owner is declared before the setting, which is built on its address and so must
            // go first.
            DeviceInfo owner(1000, "d" + std::to_string(i));
            DeviceSetting s(&owner);
            s.setHostName(owner.name);
            s.setVendor(GenerationText(generation));
            if (!s.saveToDB(&db, true, false)) {
                error = "cannot save a setting: " + QXLastError::GetQXError()->GetStr();
                // One failed setting takes back the whole generation, so the previous one stays
                // complete.
                db.RollbackTrans();
                return false;
            }
        }
        // Until this commit the database still shows the previous generation in all twenty rows;
        // after it, the new one in all of them.
        if (!db.CommitTrans()) {
            error = "cannot commit: " + db.GetLastError();
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        CAdoSqlEx db;
        if (!db.Open(m_path)) {
            error = "cannot open " + m_path + ": " + db.GetLastError();
            return -1;
        }
        Generations g;
        for (int i = 0; i < kValues; ++i) {
            DeviceInfo owner(1000, "d" + std::to_string(i));
            DeviceSetting s(&owner);
            s.setHostName(owner.name);
            // A setting that is not found adds nothing, and the short count makes the read fail.
            if (s.loadDevSettingFromDB(&db))
                g.Add(s.getVendor());
        }
        return g.Result(error);
    }

private:
    std::string m_path;
    std::function<bool(CAdoSqlEx*)> m_schema;
};

// The store's folders: its definition file in the system resource folder, a
// workspace for its device-info files.
void PrepareStore(const std::string& home)
{
    fs::create_directories(home + "/system/resource");
    std::error_code ec;
    // An existing definition file is kept, so the same home can be prepared again by another
    // process, and with the error code this overload does not throw.
    fs::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                  home + "/system/resource/netlattice.def", fs::copy_options::skip_existing, ec);
    fs::create_directories(home + "/ws");
    QXFileSystem::Instance()->SetCurrentBaselineFolder(home + "/ws/");
    QXFileSystem::Instance()->SetCurrentProjectFolder(home + "/proj/");
}

// A store that loads anew from its file; null with the reason when it fails.
Netlattice* FreshStore(std::string& error)
{
    // Releasing the singleton makes the next Instance call load the file again. Pointers taken
    // from the earlier store must not be used after this.
    Netlattice::Release();
    Netlattice* s = Netlattice::Instance();
    // Instance returns a store even when loading went wrong, so the failure has to be read from
    // its last error.
    if (!s->GetLastError().empty()) {
        error = "the store does not load: " + s->GetLastError();
        return nullptr;
    }
    return s;
}

// The store file: enable passwords (secrets, so enciphered) in system
// table 104, saved with Netlattice::Save.
class StoreFileKind : public CrashKind {
public:
    // The folders and the definition file have to be in place before the first use of the store,
    // and Target already uses it.
    explicit StoreFileKind(const std::string& home) : m_home(home) { PrepareStore(home); }
    std::string Target() const override { return Netlattice::Instance()->GetStoreFile(); }
    bool ReplacedWhole() const override { return false; }
    bool Write(int generation, std::string& error) override
    {
        // Each generation starts from what is on the disk and not from the rows that the previous
        // save left in memory.
        Netlattice* s = FreshStore(error);
        if (!s)
            return false;
        CRtTable t;
        if (s->GetSystemTable(t, 104) != 1) {
            error = "no table 104";
            return false;
        }
        // Without this the rows of the previous generation would stay, and the second save would
        // hold forty.
        t.DeleteAllRecord();
        for (int i = 0; i < kValues; ++i) {
            SYSTEM_EnablePasswd row{};
            SetText(row.Password, GenerationText(generation));
            if (t.Insert(&row, 0) <= 0) {
                error = "row not inserted";
                return false;
            }
        }
        if (!s->Save()) {
            error = "cannot save the store: " + s->GetLastError();
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        Netlattice* s = FreshStore(error);
        if (!s)
            return -1;
        std::vector<SYSTEM_EnablePasswd> rows;
        // Read through the store's own query, which gives the passwords in clear, as the
        // comparison with "g<generation>" needs.
        s->GetPossibleEnablePasswd(rows);
        Generations g;
        for (const SYSTEM_EnablePasswd& r : rows)
            g.Add(r.Password);
        return g.Result(error);
    }

private:
    std::string m_home;
};

// A router's device-info file of the store (Netlattice::SaveDeviceInfo).
class StoreDeviceInfoKind : public CrashKind {
public:
    explicit StoreDeviceInfoKind(const std::string& home) { PrepareStore(home); }
    std::string Target() const override
    {
        // The path depends on the router's record, so asking for the target may add the router
        // first; without a record the path is empty.
        std::string error;
        LATQ_Router* r = Record(error);
        return r ? Netlattice::Instance()->GetDeviceInfoFilePath(*r) : std::string();
    }
    bool Write(int generation, std::string& error) override
    {
        LATQ_Router* r = Record(error);
        if (!r)
            return false;
        const std::string text = GenerationText(generation);
        // The same text goes into six separate fields, so a record put together from two saves
        // shows two different texts.
        SetText(r->Alias, text);
        SetText(r->Vendor, text);
        SetText(r->Model, text);
        SetText(r->ExtText8, text);
        SetText(r->ExtText16, text);
        SetText(r->ExtText20, text);
        r->Modified = 1;
        Netlattice::Instance()->SaveDeviceInfo(r);
        return true;
    }
    int Read(std::string& error) override
    {
        LATQ_Router* r = Record(error);
        if (!r)
            return -1;
        if (!Netlattice::Instance()->LoadDeviceInfo(r, true)) {
            error = "the device-info file does not load";
            return -1;
        }
        // Six texts of one record stand for the twenty values of the others.
        std::set<std::string> texts{r->Alias, r->Vendor, r->Model, r->ExtText8, r->ExtText16, r->ExtText20};
        // The set must have shrunk to one text, and that text must be a generation: six empty
        // fields are alike as well, but are refused.
        if (texts.size() != 1 || GenerationOf(*texts.begin()) < 0) {
            error = "the record mixes generations";
            return -1;
        }
        return GenerationOf(*texts.begin());
    }

private:
    // The router "edge1" in a store that holds nothing else.
    LATQ_Router* Record(std::string& error) const
    {
        Netlattice* s = Netlattice::Instance();
        // Writer and reader both need this record to find the file, so it is looked up first and
        // added only when the store lacks it.
        if (LATQ_Router* r = s->FindRouter("edge1", false))
            return r;
        if (!s->AddRouter("edge1", "edge1.config", 2, {}, {}, {}) || !s->FindRouter("edge1", false)) {
            error = "the router is not added";
            return nullptr;
        }
        return s->FindRouter("edge1", false);
    }
};

// An analysis result file (SaveResultFile).
class ResultFileKind : public CrashKind {
public:
    explicit ResultFileKind(const std::string& home) : m_path(home + "/result.xml") {}
    std::string Target() const override { return m_path; }
    bool Write(int generation, std::string& error) override
    {
        CAnalysisProcess process;
        // The table number 4 has to be the same here, in SaveResultFile and in the check of Read,
        // because LoadResult returns the number of the table it has filled.
        CAnalysisResult& t = *process.Table(4);
        t.taskName = "kill test";
        t.columns = {"Name", "Value"};
        for (int i = 0; i < kValues; ++i) {
            auto row = std::make_unique<CResultRow>();
            row->cells = {Value(i), GenerationText(generation)};
            t.AddRow(std::move(row));
        }
        if (!SaveResultFile(4, m_path, process)) {
            error = "cannot save " + m_path;
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        CAnalysisProcess process;
        if (process.LoadResult(m_path.c_str()) != 4) {
            error = "the result file does not load";
            return -1;
        }
        const CAnalysisResult& t = *process.Table(4);
        Generations g;
        // A row without exactly two cells is left out, which lowers the count and fails the read.
        for (int i = 0; i < t.GetRowCount(); ++i)
            if (t.GetRow(i)->cells.size() == 2)
                g.Add(t.GetRow(i)->cells[1]);
        return g.Result(error);
    }

private:
    std::string m_path;
};

// An analysis task file.
class TaskFileKind : public CrashKind {
public:
    explicit TaskFileKind(const std::string& home) : m_path(home + "/check.analysistask") {}
    std::string Target() const override { return m_path; }
    bool Write(int generation, std::string& error) override
    {
        AnalysisTask t("check", resultdiff::TASKTYPE_IMPACT, QXGuid2());
        // The description is the first of the twenty values, and the elements below are the other
        // nineteen.
        t.SetDescription(GenerationText(generation));
        // The suffix keeps the names of one generation distinct, such as "g7/v0" and "g7/v1"; Read
        // cuts each at the slash to get "g7" back.
        for (int i = 0; i < kValues - 1; ++i)
            t.AddElement(resultdiff::BLOCKTYPE_TARGETS, 3, GenerationText(generation) + "/" + Value(i));
        t.SetFullName(m_path);
        if (!t.Save()) {
            error = "cannot save " + m_path + ": " + t.GetLastErrorText();
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        AnalysisTask t("check", resultdiff::TASKTYPE_IMPACT, QXGuid2());
        t.SetFullName(m_path);
        if (!t.Load()) {
            error = "the task file does not load: " + t.GetLastErrorText();
            return -1;
        }
        Generations g;
        g.Add(t.GetDescription());
        AnalysisTask::Elements elements;
        t.GetElements(resultdiff::BLOCKTYPE_TARGETS, elements);
        // The elements are grouped by type, so the names of every group are gathered; Write uses
        // the single type 3.
        for (const auto& [type, names] : elements)
            for (const std::string& n : names)
                g.Add(n.substr(0, n.find('/')));
        return g.Result(error);
    }

private:
    std::string m_path;
};

// The cipher's key file, made anew before each generation: it must always
// be missing or whole. A side file records which generation made it.
class KeyFileKind : public CrashKind {
public:
    explicit KeyFileKind(const std::string& home) : m_side(home + "/key-generation.txt") {}
    std::string Target() const override { return QXDes::GetKeyFilePath(); }
    bool Write(int generation, std::string& error) override
    {
        std::error_code ec;
        // The file has to go and the key in memory has to be forgotten, or Encrypt would go on
        // with the old key and make no new file.
        fs::remove(QXDes::GetKeyFilePath(), ec);
        QXDes::ResetKey();
        std::string cipher;
        if (!QXDes::Encrypt("probe", cipher)) {
            error = "no key file made at " + QXDes::GetKeyFilePath();
            return false;
        }
        // Written last, so a kill between the two steps leaves the new key beside the older
        // number. With key 7 made and the side file still at 6, Read returns 6.
        return platform::ReplaceFileText(m_side, GenerationText(generation), &error);
    }
    int Read(std::string& error) override
    {
        // Forgets the key in memory so that the test below depends on the file. A missing file is
        // allowed, as Encrypt then makes one; a damaged one must show up as a failed round trip.
        QXDes::ResetKey();
        std::string cipher, clear;
        if (!QXDes::Encrypt("probe", cipher) || !QXDes::Decrypt(cipher, clear) || clear != "probe") {
            error = "the key file " + QXDes::GetKeyFilePath() + " is refused";
            return -1;
        }
        std::string text;
        if (!platform::ReadFileText(m_side, text) || GenerationOf(text) < 0) {
            error = "the side file is damaged";
            return -1;
        }
        return GenerationOf(text);
    }

private:
    std::string m_side;
};

// A service pack installed over an installation: the kill comes while its
// files are copied in; the next start (RecoverInstall) must leave every file
// of the installation from one pack or the other.
class UpdateInstallKind : public CrashKind {
public:
    explicit UpdateInstallKind(const std::string& home) : m_root(home + "/install/"), m_updates(m_root + "Updates/")
    {
        fs::create_directories(m_updates);
        fs::create_directories(m_root + "bin");
    }
    std::string Target() const override { return m_root + File(0); }
    bool ReplacedWhole() const override { return false; }
    bool Write(int generation, std::string& error) override
    {
        std::error_code ec;
        // Clears the previous pack, so that sp1 holds files of this generation only.
        fs::remove_all(m_updates + "sp1", ec);
        for (int i = 0; i < kValues; ++i) {
            const std::string path = m_updates + "sp1/" + File(i);
            // Every fourth file lies one folder deeper, for example lib/f3.dat beside f4.dat, so
            // the parent is made for each path.
            fs::create_directories(fs::path(path).parent_path(), ec);
            if (!platform::ReplaceFileText(path, GenerationText(generation), &error))
                return false;
        }
        // Tells the facade that one unpacked pack, the folder sp1 below the update folder, is
        // waiting. It is written after the pack's files, so Update finds them complete.
        if (!platform::ReplaceFileText(m_updates + QXChkUpdFacade::kLocalIni,
                                       "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp1\r\n", &error))
            return false;
        QXChkUpdFacade facade;
        Bind(facade);
        if (!facade.Update()) {
            error = "the pack was not installed";
            return false;
        }
        return true;
    }
    int Read(std::string& error) override
    {
        QXChkUpdFacade facade;
        Bind(facade);
        // Does what the next program start would do, and has to come before the files are read,
        // since the kill may have left the copy half done.
        facade.RecoverInstall();
        Generations g;
        for (int i = 0; i < kValues; ++i) {
            std::string text;
            // A file that is missing after the recovery is not counted, so the total falls below
            // twenty and the read fails.
            if (platform::ReadFileText(m_root + File(i), text))
                g.Add(text);
            // A leftover part copy fails the read even if all the installed files agree, because
            // recovery has to tidy up as well.
            if (fs::exists(m_root + File(i) + ".update-part")) {
                error = "a part copy was left beside " + File(i);
                return -1;
            }
        }
        return g.Result(error);
    }

private:
    // Most files at the top, some in a folder the first pack creates.
    static std::string File(int i) { return (i % 4 == 3 ? "lib/f" : "f") + std::to_string(i) + ".dat"; }
    // Write and Read bind their facades to the same three folders, so the recovery looks where the
    // interrupted installation worked.
    void Bind(QXChkUpdFacade& facade) const
    {
        facade.programFolder = m_root + "bin/";
        facade.SetTargetDir(m_root);
        facade.SetUpdateDir(m_updates);
    }
    // The order matters: members are initialised as declared, and the constructor builds m_updates
    // from m_root.
    std::string m_root, m_updates;
};

} // namespace

// These names must match the branches of MakeCrashKind, which returns null for any other.
std::vector<std::string> CrashKindNames()
{
    return {"ini", "xmap", "devinfo", "confdevinfo", "workspacedb", "serverdb", "store", "storedevinfo", "result",
            "task", "keyfile", "updateinstall"};
}

// Making a kind has side effects: several constructors create folders and set the current
// workspace in the QXFileSystem singleton, so a kind made later in the same process can redirect
// an earlier one.
std::unique_ptr<CrashKind> MakeCrashKind(const std::string& name, const std::string& home)
{
    if (name == "ini")
        return std::make_unique<IniKind>(home);
    if (name == "xmap")
        return std::make_unique<MapKind>(home);
    if (name == "devinfo")
        return std::make_unique<DevInfoKind>(home);
    if (name == "confdevinfo")
        return std::make_unique<SwitchFileKind>(home);
    if (name == "workspacedb")
        return std::make_unique<SettingTablesKind>(home + "/workspace.db", &DeviceSettingTables::Create);
    if (name == "serverdb")
        return std::make_unique<SettingTablesKind>(home + "/server.db", &SyncServerDatabase::CreateSchema);
    if (name == "store")
        return std::make_unique<StoreFileKind>(home);
    if (name == "storedevinfo")
        return std::make_unique<StoreDeviceInfoKind>(home);
    if (name == "result")
        return std::make_unique<ResultFileKind>(home);
    if (name == "task")
        return std::make_unique<TaskFileKind>(home);
    if (name == "updateinstall")
        return std::make_unique<UpdateInstallKind>(home);
    if (name == "keyfile")
        return std::make_unique<KeyFileKind>(home);
    return nullptr;
}
