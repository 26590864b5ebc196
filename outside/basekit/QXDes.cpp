#include "outside/basekit/QXDes.h"

#include "platform/core/FileText.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <sodium.h>

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

struct KeyCache {
    std::mutex lock;
    std::string path;
    Key key{};
    bool loaded = false;
    // Nonces are drawn from the system's generator a pool at a time: one
    // call for many texts. A forked child must not reuse its parent's pool.
    std::array<unsigned char, 256 * crypto_secretbox_NONCEBYTES> pool{};
    std::size_t poolUsed = sizeof pool;
};

void forgetPoolInChild();

KeyCache& cache()
{
    static KeyCache c = [] {
        ::pthread_atfork(nullptr, nullptr, forgetPoolInChild);
        return KeyCache{};
    }();
    return c;
}

void forgetPoolInChild()
{
    // The child runs one thread here; its next nonce comes from a fresh pool.
    cache().poolUsed = cache().pool.size();
}

// Lower-case hex; the cipher text is public, so a table serves.
void toHex(const unsigned char* bin, std::size_t n, std::string& out)
{
    static constexpr char digits[] = "0123456789abcdef";
    out.resize(n * 2);
    char* p = out.data();
    for (std::size_t i = 0; i < n; ++i) {
        *p++ = digits[bin[i] >> 4];
        *p++ = digits[bin[i] & 15];
    }
}

// The value of each hex digit, 0xff for any other character.
constexpr std::array<unsigned char, 256> kHexValues = [] {
    std::array<unsigned char, 256> v{};
    v.fill(0xff);
    for (int c = 0; c < 10; ++c) v['0' + c] = static_cast<unsigned char>(c);
    for (int c = 0; c < 6; ++c) v['a' + c] = v['A' + c] = static_cast<unsigned char>(10 + c);
    return v;
}();

// False for an odd length or a character that is no hex digit; out holds
// hex.size() / 2 bytes.
bool fromHex(const std::string& hex, unsigned char* out)
{
    if (hex.size() % 2 != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(hex.data());
    unsigned bad = 0;
    for (std::size_t i = 0, n = hex.size() / 2; i < n; ++i) {
        const unsigned hi = kHexValues[p[2 * i]], lo = kHexValues[p[2 * i + 1]];
        bad |= hi | lo;
        out[i] = static_cast<unsigned char>(hi << 4 | (lo & 15));
    }
    return bad < 16;
}

// A buffer for one box: on the stack for the short texts that secrets are.
class BoxBuffer {
public:
    explicit BoxBuffer(std::size_t size) : m_size(size)
    {
        if (size > m_local.size()) m_heap.resize(size);
    }
    ~BoxBuffer() { sodium_memzero(data(), m_size); }
    BoxBuffer(const BoxBuffer&) = delete;
    BoxBuffer& operator=(const BoxBuffer&) = delete;
    unsigned char* data() { return m_heap.empty() ? m_local.data() : m_heap.data(); }
    std::size_t size() const { return m_size; }

private:
    std::array<unsigned char, 256> m_local;
    std::vector<unsigned char> m_heap;
    std::size_t m_size;
};

bool readAll(int fd, std::string& out)
{
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > 4096)
            return false;
    }
}

// The key file holds the key as 64 hex digits (a line end may follow).
bool parseKey(const std::string& text, Key& key)
{
    std::string hex = text;
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' '))
        hex.pop_back();
    std::size_t len = 0;
    return hex.size() == key.size() * 2 &&
           sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &len, nullptr) == 0 &&
           len == key.size();
}

bool loadKeyFile(const std::string& path, Key& key, bool create = true);

bool createKeyFile(const std::string& path, Key& key)
{
    const auto slash = path.rfind('/');
    if (slash != std::string::npos)
        QXFileSystem::CreateFolder(path.substr(0, slash + 1));
    randombytes_buf(key.data(), key.size());
    char hex[crypto_secretbox_KEYBYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
    std::string text(hex);
    text += '\n';
    sodium_memzero(hex, sizeof hex);
    // The key file appears whole or not at all: a program killed while it
    // writes leaves no empty key file that would be refused ever after.
    const bool ok = platform::CreateFileText(path, text, 0600);
    const int err = errno;
    sodium_memzero(text.data(), text.size());
    if (!ok && err == EEXIST)
        return loadKeyFile(path, key);  // another program made it first
    return ok;
}

bool loadKeyFile(const std::string& path, Key& key, bool create)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return create && errno == ENOENT && createKeyFile(path, key);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
        ::fchmod(fd, 0600);  // a key file stays private to its owner
    std::string text;
    const bool ok = readAll(fd, text) && parseKey(text, key);
    sodium_memzero(text.data(), text.size());
    ::close(fd);
    return ok;
}

// A fresh nonce from the pool, refilled when spent.
void nextNonce(KeyCache& c, unsigned char* nonce)
{
    if (c.poolUsed + crypto_secretbox_NONCEBYTES > c.pool.size()) {
        randombytes_buf(c.pool.data(), c.pool.size());
        c.poolUsed = 0;
    }
    std::memcpy(nonce, c.pool.data() + c.poolUsed, crypto_secretbox_NONCEBYTES);
    sodium_memzero(c.pool.data() + c.poolUsed, crypto_secretbox_NONCEBYTES);
    c.poolUsed += crypto_secretbox_NONCEBYTES;
}

// The key, read (or created, unless create is false) once. Once loaded, a
// call neither asks the settings for the path nor touches the file system:
// the path is the one the key was read from until ResetKey, which callers use
// after the key file or its setting changed.
bool currentKey(Key& out, unsigned char* nonce = nullptr, bool create = true)
{
    KeyCache& c = cache();
    {
        std::lock_guard<std::mutex> g(c.lock);
        if (c.loaded) {
            out = c.key;
            if (nonce)
                nextNonce(c, nonce);
            return true;
        }
    }
    if (sodium_init() < 0)
        return false;
    // Asked outside the lock: the settings may decipher (the proxy password)
    // while they are read.
    const std::string path = QXDes::GetKeyFilePath();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.loaded || c.path != path) {
        sodium_memzero(c.key.data(), c.key.size());
        c.loaded = false;
        if (path.empty() || !loadKeyFile(path, c.key, create)) {
            QXLastError::SetQXError("The cipher key file cannot be read or created: " + path, -1);
            return false;
        }
        c.path = path;
        c.loaded = true;
    }
    out = c.key;
    if (nonce)
        nextNonce(c, nonce);
    return true;
}

} // namespace

std::string QXDes::GetKeyFilePath()
{
    return CGlobalSet::Instance()->GetKeyFilePath();
}

namespace {
std::atomic<unsigned long long> keyGeneration{1};
}

unsigned long long QXDes::KeyGeneration()
{
    return keyGeneration.load(std::memory_order_acquire);
}

void QXDes::ResetKey()
{
    KeyCache& c = cache();
    std::lock_guard<std::mutex> g(c.lock);
    keyGeneration.fetch_add(1, std::memory_order_acq_rel);
    sodium_memzero(c.key.data(), c.key.size());
    c.loaded = false;
    c.path.clear();
}

bool QXDes::DeriveKey(const char (&context)[9], unsigned long long id, unsigned char* out, std::size_t size)
{
    if (size < crypto_kdf_BYTES_MIN || size > crypto_kdf_BYTES_MAX)
        return false;
    sodium_memzero(out, size);
    static_assert(crypto_kdf_KEYBYTES == crypto_secretbox_KEYBYTES);
    Key key{};
    if (!currentKey(key, nullptr, false))
        return false;
    const int rc = crypto_kdf_derive_from_key(out, size, id, context, key.data());
    sodium_memzero(key.data(), key.size());
    return rc == 0;
}

bool QXDes::Encrypt(const std::string& clear, std::string& cipher)
{
    cipher.clear();
    if (clear.empty())
        return true;
    BoxBuffer box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* const nonce = box.data();
    Key key{};
    if (!currentKey(key, nonce))
        return false;
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    toHex(box.data(), box.size(), cipher);
    return true;
}

bool QXDes::Decrypt(const std::string& cipher, std::string& clear)
{
    clear.clear();
    if (cipher.empty())
        return true;
    constexpr std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (cipher.size() < overhead * 2)
        return false;
    BoxBuffer box(cipher.size() / 2);
    if (!fromHex(cipher, box.data()))
        return false;
    Key key{};
    if (!currentKey(key))
        return false;
    const unsigned char* const nonce = box.data();
    unsigned char* const sealed = box.data() + crypto_secretbox_NONCEBYTES;
    // Opened in place: the clear text takes the front of the sealed part.
    const int rc = crypto_secretbox_open_easy(sealed, sealed, box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                              key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0)
        return false;
    clear.assign(reinterpret_cast<const char*>(sealed), box.size() - overhead);
    return true;
}

bool QXDes::LooksEnciphered(const std::string& text)
{
    constexpr std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (text.size() < overhead * 2) return false;
    BoxBuffer box(text.size() / 2);
    return fromHex(text, box.data());
}

std::string QXDes::SimpleEncrypt(const std::string& clear)
{
    std::string cipher;
    return Encrypt(clear, cipher) ? cipher : std::string();
}

std::string QXDes::SimpleDecrypt(const std::string& cipher)
{
    std::string clear;
    return Decrypt(cipher, clear) ? clear : std::string();
}
