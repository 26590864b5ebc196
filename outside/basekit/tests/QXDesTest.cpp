/*
 * Tests the encryption of stored passwords together with the key file it depends on. The key is
 * loaded, or created if its file is absent, at first use and then stays in memory until ResetKey.
 * Its path comes from the KeyFile setting, or else is ferranox.key in the system configuration
 * folder. Tests that swap the key therefore change the file or the setting first and reset
 * afterwards.
 */
#include "outside/basekit/QXDes.h"

#include <sys/stat.h>

#include "FerranoxHomeFixture.h"

namespace {

using QXDesTest = FerranoxHomeFixture;

TEST_F(QXDesTest, RoundTripsWithoutCommasOrLineBreaks)
{
    // The length 8 is given because a plain literal would end at the nul byte: 3 letters, the nul
    // and 4 more.
    for (const std::string& clear : std::vector<std::string>{"cisco", "p,a,s,s", "line\r\nbreak", std::string("nul\0byte", 8),
                                    std::string(3000, 'x'), std::string("\xE4\xB8\xAD")}) {
        const std::string cipher = QXDes::SimpleEncrypt(clear);
        ASSERT_FALSE(cipher.empty());
        // With only hexadecimal digits in it, the cipher text can stand in an ini line or a
        // comma-separated list without quoting.
        EXPECT_EQ(cipher.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(cipher.find(clear), std::string::npos);
        EXPECT_EQ(QXDes::SimpleDecrypt(cipher), clear);
    }
    EXPECT_EQ(QXDes::SimpleEncrypt(""), "");
    EXPECT_EQ(QXDes::SimpleDecrypt(""), "");
    // A fresh nonce each time: the same text never enciphers the same way.
    EXPECT_NE(QXDes::SimpleEncrypt("same"), QXDes::SimpleEncrypt("same"));
}

TEST_F(QXDesTest, TheKeyFileIsCreatedPrivateAndSharedByItsPath)
{
    const std::string keyPath = QXDes::GetKeyFilePath();
    EXPECT_EQ(keyPath, QXFileSystem::GetSystemConfFolder() + "ferranox.key");
    const std::string cipher = QXDes::SimpleEncrypt("community");
    struct stat st {};
    ASSERT_EQ(::stat(keyPath.c_str(), &st), 0);
    // The mask drops the file type bits; what remains is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another installation with a copy of the key file deciphers the text ...
    const std::string copy = home + "/copy/ferranox.key";
    Write(copy, Read(keyPath));
    Write(QXFileSystem::GetSystemConfFolder() + "fix_Graphics.ini", "[security]\nKeyFile=" + copy + "\n");
    // Both caches have to go: the settings object, so that the new KeyFile entry is read, and the
    // loaded key, which would otherwise still be the old one.
    CGlobalSet::Destroy();
    QXDes::ResetKey();
    EXPECT_EQ(QXDes::GetKeyFilePath(), copy);
    EXPECT_EQ(QXDes::SimpleDecrypt(cipher), "community");

    // ... one with another key does not.
    std::filesystem::remove(copy);
    QXDes::ResetKey();
    // The failed attempt itself creates the new key, as the next check shows.
    EXPECT_EQ(QXDes::SimpleDecrypt(cipher), "");
    EXPECT_TRUE(std::filesystem::exists(copy));  // a new random key was made
}

TEST_F(QXDesTest, TheLoadedKeyIsKeptUntilReset)
{
    const std::string keyPath = QXDes::GetKeyFilePath();
    const std::string cipher = QXDes::SimpleEncrypt("community");
    ASSERT_FALSE(cipher.empty());

    // Once loaded, the cipher touches neither the key file nor the settings.
    std::filesystem::remove(keyPath);
    const std::string moved = home + "/moved/ferranox.key";
    Write(QXFileSystem::GetSystemConfFolder() + "fix_Graphics.ini", "[security]\nKeyFile=" + moved + "\n");
    // The path follows the new setting at once, while the key in memory stays in use.
    EXPECT_EQ(QXDes::GetKeyFilePath(), moved);
    EXPECT_EQ(QXDes::SimpleDecrypt(cipher), "community");
    EXPECT_EQ(QXDes::SimpleDecrypt(QXDes::SimpleEncrypt("again")), "again");
    EXPECT_FALSE(std::filesystem::exists(keyPath));
    EXPECT_FALSE(std::filesystem::exists(moved));

    // After a reset the configured path counts.
    QXDes::ResetKey();
    // The reset makes this call look at the new path, where a fresh key is created that cannot
    // open the old text.
    EXPECT_EQ(QXDes::SimpleDecrypt(cipher), "");
    EXPECT_TRUE(std::filesystem::exists(moved));
}

TEST_F(QXDesTest, DamagedCipherTextFailsCleanly)
{
    const std::string cipher = QXDes::SimpleEncrypt("enable-secret");
    std::string flipped = cipher;
    // Replaces the last digit by one that is certain to differ, so length and alphabet stay valid
    // and only the content is wrong.
    flipped[flipped.size() - 1] = flipped.back() == '0' ? '1' : '0';
    const std::string cases[] = {
        cipher.substr(0, cipher.size() - 2),  // truncated
        cipher.substr(0, 10),                 // far too short
        cipher + "0",                         // odd length
        flipped,                              // tampered
        "zz" + cipher.substr(2),              // not hex
        "plaintext-from-an-old-file",
    };
    for (const std::string& bad : cases) {
        // Filled beforehand to show that a failed Decrypt empties its output instead of leaving
        // old text behind.
        std::string clear = "untouched";
        EXPECT_FALSE(QXDes::Decrypt(bad, clear)) << bad;
        EXPECT_EQ(clear, "");
        EXPECT_EQ(QXDes::SimpleDecrypt(bad), "");
    }
}

TEST_F(QXDesTest, ABrokenKeyFileRefusesToEncipher)
{
    Write(QXFileSystem::GetSystemConfFolder() + "ferranox.key", "not a key\n");
    std::string cipher = "x";
    EXPECT_FALSE(QXDes::Encrypt("secret", cipher));
    EXPECT_EQ(cipher, "");
    EXPECT_EQ(QXDes::SimpleEncrypt("secret"), "");
    // An unusable key file is left as it is, unlike an absent one, which is created. Replacing it
    // would make everything enciphered with it unreadable for good.
    EXPECT_EQ(Read(QXFileSystem::GetSystemConfFolder() + "ferranox.key"), "not a key\n");
}

} // namespace
