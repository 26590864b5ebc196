/*
 * Creates Ed25519 key pairs, signs files and verifies them with libsodium. Keys are stored as hex
 * text and go through readKey(), while signatures are raw bytes of a fixed length. Functions that
 * can fail return false and put the cause in the caller's string. Signing and verifying read the
 * whole file into memory, and buffers that held a secret key are wiped after use.
 */
#include "update/UpdateSignature.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/core/FileText.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool sodiumReady(std::string& error)
{
    // A function-local static, so libsodium is set up once even when threads arrive together.
    // sodium_init() gives 1 when it was already set up, which is fine too; only a negative value
    // is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        error = "libsodium could not be set up";
    return ok;
}

std::string toHex(const unsigned char* bytes, std::size_t n)
{
    // sodium_bin2hex() also writes a terminating zero, hence the extra byte, which is cut off
    // again afterwards.
    std::string hex(n * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, n);
    hex.resize(n * 2);
    return hex;
}

// The key of a key file: exactly size bytes in hex, white space around them.
bool readKey(const std::string& path, std::vector<unsigned char>& key, std::size_t size, std::string& error)
{
    // key has exactly size bytes on success. On a bad key it is zeroed, so no part of a secret key
    // stays in it.
    if (!sodiumReady(error))
        return false;
    std::string text;
    if (!platform::ReadFileText(path, text)) {
        error = "cannot read the key file " + path;
        return false;
    }
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    key.assign(size, 0);
    std::size_t got = 0;
    const char* end = nullptr;
    // Because end is passed, sodium_hex2bin() stops at a character that is not hex without
    // failing. The count catches that: a stray letter after 10 good digits gives got 5, not 32.
    if (e - b != size * 2
        || sodium_hex2bin(key.data(), size, text.data() + b, e - b, nullptr, &got, &end) != 0 || got != size) {
        sodium_memzero(key.data(), key.size());
        error = "the key file " + path + " does not hold a key of " + std::to_string(size) + " bytes";
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& data, mode_t mode, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // The mode given to open() applies only to a new file and is reduced by the umask. fchmod()
    // sets it for an existing file too, before any key byte is written.
    bool ok = fd >= 0 && ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    // write() may take only part of the data or be interrupted by a signal, so the loop goes on
    // from done until everything is out.
    while (ok && done < data.size()) {
        const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        if (ok)
            done += static_cast<std::size_t>(w);
    }
    if (!ok)
        error = "cannot write " + path + ": " + std::strerror(errno);
    // Some write errors show only at close(), so its failure counts as well, unless an earlier
    // error is already reported.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

} // namespace

namespace UpdateSignature {

std::string PublicKeyFilePath()
{
    const std::string set = CGlobalSet::Instance()->GetSecondConf()->GetStringValue("security", "UpdateKeyFile", "");
    // The folder and the default name are joined without a separator, so the folder has to end
    // with one.
    return set.empty() ? QXFileSystem::GetSystemConfFolder() + kDefaultPublicKeyName : set;
}

bool GenerateKeyPair(const std::string& secretKeyFile, const std::string& publicKeyFile, std::string& error)
{
    if (!sodiumReady(error))
        return false;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    std::string secret = toHex(sk, sizeof sk) + "\n";
    sodium_memzero(sk, sizeof sk);
    // The secret key is written first, and if that fails the public key file is not touched. If
    // only the second write fails, the secret key file stays behind.
    const bool ok = writeFile(secretKeyFile, secret, 0600, error)
                    && writeFile(publicKeyFile, toHex(pk, sizeof pk) + "\n", 0644, error);
    sodium_memzero(secret.data(), secret.size());
    return ok;
}

bool SignFile(const std::string& secretKeyFile, const std::string& file, std::string& error)
{
    std::vector<unsigned char> sk;
    if (!readKey(secretKeyFile, sk, crypto_sign_SECRETKEYBYTES, error))
        return false;
    std::string data;
    if (!platform::ReadFileText(file, data)) {
        // The key is already loaded here, so this early return has to wipe it too.
        sodium_memzero(sk.data(), sk.size());
        error = "cannot read " + file;
        return false;
    }
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), sk.data());
    sodium_memzero(sk.data(), sk.size());
    return writeFile(file + kSignatureSuffix, signature, 0644, error);
}

bool VerifyFile(const std::string& publicKeyFile, const std::string& file, const std::string& signatureFile,
                std::string& reason)
{
    std::vector<unsigned char> pk;
    if (!readKey(publicKeyFile, pk, crypto_sign_PUBLICKEYBYTES, reason))
        return false;
    std::string signature;
    if (!platform::ReadFileText(signatureFile, signature)) {
        reason = "no signature " + signatureFile;
        return false;
    }
    // The verify call takes no length and reads crypto_sign_BYTES, so a shorter string would be
    // read past its end. The match is exact: 64 bytes and a newline make 65 and are refused.
    if (signature.size() != crypto_sign_BYTES) {
        reason = "the signature " + signatureFile + " is not " + std::to_string(crypto_sign_BYTES) + " bytes long";
        return false;
    }
    std::string data;
    if (!platform::ReadFileText(file, data)) {
        reason = "cannot read " + file;
        return false;
    }
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                    reinterpret_cast<const unsigned char*>(data.data()), data.size(), pk.data())
        != 0) {
        reason = "the signature " + signatureFile + " does not match the pack and the key " + publicKeyFile;
        return false;
    }
    reason.clear();
    return true;
}

} // namespace UpdateSignature
