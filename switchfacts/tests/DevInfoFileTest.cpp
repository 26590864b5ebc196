/*
 * Checks where a device setting is stored and found again: in the database while it is open,
 * otherwise in a .devInfo file in the workspace folder. The fixture supplies the database, the
 * folder and the sample files, and a test closes the database when it wants the file path taken.
 * The cases also cover file naming, failed writes, loading with and without a file, and wiping the
 * credentials from a stored file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "WorkspaceFixture.h"

namespace {

using DevInfoFileTest = WorkspaceFixture;

// Parses the file directly, without load() or the database, so a test sees what the file itself
// says. A refused text gives a null pointer.
std::unique_ptr<DeviceSetting> readFile(DeviceInfo& owner, const std::string& path)
{
    auto s = std::make_unique<DeviceSetting>(&owner);
    std::istringstream in(WorkspaceFixture::Read(path));
    if (!s->loadFromString(in, false))
        return nullptr;
    return s;
}

TEST_F(DevInfoFileTest, SaveUsesTheDatabaseFirstAndTheFileWhenItCannot)
{
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setUserName("admin");
    s.setPassWord("secret");
    ASSERT_TRUE(s.save(nullptr, false)) << LastError();
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&db, "r1"));
    EXPECT_FALSE(std::filesystem::exists(DevInfoFolder() + "r1.devInfo"));
    EXPECT_FALSE(s.isModified());

    // With the database closed the same call falls back to the file. The vendor is changed first
    // because the earlier save cleared the modified flag, and an unmodified setting writes
    // nothing.
    CloseDatabase();
    s.setVendor("Cisco");
    ASSERT_TRUE(s.save(nullptr, false)) << LastError();
    const std::string file = Read(DevInfoFolder() + "r1.devInfo");
    EXPECT_EQ(file.rfind("version,201\n", 0), 0u);
    EXPECT_EQ(file.find("secret"), std::string::npos);
    EXPECT_FALSE(s.isModified());

    // Nothing modified: nothing written, still true.
    std::filesystem::remove(DevInfoFolder() + "r1.devInfo");
    EXPECT_TRUE(s.save(nullptr, false));
    EXPECT_FALSE(std::filesystem::exists(DevInfoFolder() + "r1.devInfo"));

    // With saving switched off, a changed setting reports false instead of the true that an
    // unchanged one gets.
    s.setNeedSave(false);
    s.setVendor("x");
    EXPECT_FALSE(s.save(nullptr, false));
}

TEST_F(DevInfoFileTest, ADeviceNameNeverLeavesTheFolder)
{
    CloseDatabase();
    ConfDeviceInfo d(1000, "../../escaped");
    DeviceSetting s(&d);
    s.setVendor("v");
    ASSERT_TRUE(s.save(nullptr, false)) << LastError();
    EXPECT_FALSE(std::filesystem::exists(home + "/escaped.devInfo"));
    // Each slash becomes an underscore while the dots stay, so "../../escaped" turns into one
    // plain file name.
    EXPECT_TRUE(std::filesystem::exists(DevInfoFolder() + ".._.._escaped.devInfo"));

    std::string path;
    ASSERT_TRUE(DeviceSetting::devInfoPath(DevInfoFolder(), "..", path));
    // The name ".." followed by ".devInfo" gives three dots in a row, which is an ordinary file
    // name and not a parent folder.
    EXPECT_EQ(path, DevInfoFolder() + "...devInfo");
}

TEST_F(DevInfoFileTest, AFailedWriteKeepsTheOldFile)
{
    CloseDatabase();
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setVendor("Good");
    ASSERT_TRUE(s.save(nullptr, false));
    const std::string before = Read(DevInfoFolder() + "r1.devInfo");
    // The comma makes the writer refuse the text. The file must keep its old bytes, and the
    // setting must stay modified so that a later save still has something to write.
    s.setVendor("Bad,Vendor");
    EXPECT_FALSE(s.save(nullptr, false));
    EXPECT_EQ(Read(DevInfoFolder() + "r1.devInfo"), before);
    EXPECT_TRUE(s.isModified());
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DevInfoFolder()), {}), 1);

    // A folder that cannot be written gives false.
    ::chmod(DevInfoFolder().c_str(), 0500);
    // This value can be written, so a failure now comes from the folder and not from the comma
    // above.
    s.setVendor("Other");
    // Root ignores the permission bits, so the check would not hold for it.
    if (::geteuid() != 0) {
        EXPECT_FALSE(s.save(nullptr, false));
        EXPECT_FALSE(LastError().empty());
    }
    ::chmod(DevInfoFolder().c_str(), 0700);
}

TEST_F(DevInfoFileTest, LoadWithoutAFileCompletesFromTheDevice)
{
    ConfDeviceInfo d(1000, "r1");
    d.confSnmpRO = "conf-ro";
    DeviceSetting s(&d);
    // The missing file is reported as false, yet the gaps are filled from the device and the
    // setting counts as loaded, which is why the second load gives true.
    EXPECT_FALSE(s.load(nullptr, false, false));
    EXPECT_FALSE(LastError().empty());
    EXPECT_EQ(s.getSnmpRO(), "conf-ro");
    EXPECT_TRUE(s.isLoadedFromStore());
    EXPECT_TRUE(s.load(nullptr, false, false));
}

TEST_F(DevInfoFileTest, LoadFindsTheFileByNameOrConfigurationFileAndCopiesItIntoTheDatabase)
{
    // The file carries the configuration file's name, so a search by the device name r1 alone
    // would not find it.
    Write(DevInfoFolder() + "r1.cfg.devInfo", Fixture("v120.devInfo"));
    ConfDeviceInfo d(1000, "r1");
    d.configFileName = "r1.cfg";
    DeviceSetting s(&d);
    ASSERT_TRUE(s.load(nullptr, false, false)) << LastError();
    EXPECT_EQ(s.getUserName(), "u120");
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&db, "r1"));

    // A fresh setting on a plain device has no file name to go by, so these values can come only
    // from the database copy.
    DeviceInfo other(1000, "r1");
    DeviceSetting fromDB(&other);
    ASSERT_TRUE(fromDB.loadDevSettingFromDB(&db)) << LastError();
    EXPECT_EQ(fromDB.getPassWord(), "p120");
    EXPECT_EQ(fromDB.getProxy(), "jump1");
}

TEST_F(DevInfoFileTest, EraseClearsUserNameAndPasswordInEveryVersion)
{
    for (const char* name : {"v100.devInfo", "v101.devInfo", "v110.devInfo", "v120.devInfo", "v200.devInfo",
                             "v201.devInfo"}) {
        const std::string path = DevInfoFolder() + name;
        Write(path, Fixture(name));
        DeviceInfo owner(1000, "dev");
        const auto before = readFile(owner, path);
        ASSERT_TRUE(before) << name;
        // If the sample had no user name, the empty one found after erasing would prove nothing.
        ASSERT_FALSE(before->getUserName().empty()) << name;

        ASSERT_TRUE(DeviceSetting::eraseUsernamePW(path.c_str())) << name << ": " << LastError();
        const auto after = readFile(owner, path);
        ASSERT_TRUE(after) << name << ": " << LastError();
        EXPECT_EQ(after->getUserName(), "") << name;
        EXPECT_EQ(after->getPassWord(), "") << name;
        // The file keeps its own layout version; erasing does not upgrade it. The enable password
        // and the community string also stay.
        EXPECT_EQ(after->getCurVersion(), before->getCurVersion()) << name;
        EXPECT_EQ(after->getEnablePW(), before->getEnablePW()) << name;
        EXPECT_EQ(after->getSnmpRO(), before->getSnmpRO()) << name;
        EXPECT_EQ(after->getHostName(), before->getHostName()) << name;
        EXPECT_EQ(after->getInterfaceInfo(), before->getInterfaceInfo()) << name;
        // Nothing went into the database.
        EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&db, "dev")) << name;
    }
    EXPECT_FALSE(DeviceSetting::eraseUsernamePW((DevInfoFolder() + "missing.devInfo").c_str()));
    // A text that cannot be parsed must be refused before anything is written, so its bytes stay
    // as they were.
    const std::string junk = DevInfoFolder() + "junk.devInfo";
    Write(junk, "version,201\n1,2,3\n");
    EXPECT_FALSE(DeviceSetting::eraseUsernamePW(junk.c_str()));
    EXPECT_EQ(Read(junk), "version,201\n1,2,3\n");
}

} // namespace
