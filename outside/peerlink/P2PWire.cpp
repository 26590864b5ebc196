/*
 * Converts the transfer's keys, messages and frames to wire bytes and back. Outgoing, a FileHeader
 * or Reply is encoded, sealed by a SealStream and given its length by Frame; incoming, TakeFrame
 * cuts a frame off the buffer, OpenStream opens it and Decode reads it through a Reader. A stream
 * must be initialised first and its state moves on with each message, so messages have to be
 * opened in the order they were sealed. Encode and Decode name the same fields in the same order
 * and must change together.
 */
#include "outside/peerlink/P2PWire.h"

#include "outside/basekit/QXDes.h"

#include <stdexcept>

namespace peerlink {

namespace {

constexpr char kKeyContext[9] = "peerlink";

void putU32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void putText(std::string& out, const std::string& text)
{
    // Cut by bytes to the limit that Reader::Text enforces, since a longer text would make the
    // other end reject the whole message.
    const std::string cut = text.substr(0, kMaxTextBytes);
    putU32(out, static_cast<std::uint32_t>(cut.size()));
    out += cut;
}

// Reads from data at pos; every read fails once the data run out.
class Reader {
public:
    explicit Reader(const std::string& data) : m_data(data) {}
    bool U32(std::uint32_t& v)
    {
        // m_pos never passes the size, so this unsigned subtraction cannot wrap.
        if (m_data.size() - m_pos < 4)
            return false;
        v = 0;
        // Most significant byte first, as putU32 writes it: 00 00 01 02 gives 258.
        for (int i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(m_data[m_pos++]);
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint32_t n = 0;
        // The length comes from the peer, so it is held against both the limit and the bytes left
        // before anything is copied.
        if (!U32(n) || n > kMaxTextBytes || m_data.size() - m_pos < n)
            return false;
        text = m_data.substr(m_pos, n);
        m_pos += n;
        return true;
    }
    bool Byte(std::uint8_t& b)
    {
        if (m_pos >= m_data.size())
            return false;
        b = static_cast<std::uint8_t>(m_data[m_pos++]);
        return true;
    }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    const std::string& m_data;
    std::size_t m_pos = 0;
};

} // namespace

bool TransferKeys::FromInstallation(TransferKeys& keys)
{
    // The numbers 1 and 2 tell the two derivations apart. When the second fails, up may already be
    // filled, so keys count only on true.
    return QXDes::DeriveKey(kKeyContext, 1, keys.up.data(), keys.up.size()) &&
           QXDes::DeriveKey(kKeyContext, 2, keys.down.data(), keys.down.size());
}

TransferKeys TransferKeys::Random()
{
    TransferKeys keys;
    // sodium_init answers 1 when the library is already running; only a negative value is a
    // failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    crypto_secretstream_xchacha20poly1305_keygen(keys.up.data());
    crypto_secretstream_xchacha20poly1305_keygen(keys.down.data());
    return keys;
}

void SealStream::Init(const TransferKey& key, std::string& header)
{
    unsigned char h[kStreamHeaderBytes];
    crypto_secretstream_xchacha20poly1305_init_push(&m_state, h, key.data());
    header.assign(reinterpret_cast<const char*>(h), sizeof h);
}

std::string SealStream::Seal(const std::string& plain, bool final)
{
    // The sealed form is longer by a fixed kSealBytes, so a full chunk of 65536 bytes becomes
    // 65553.
    std::string out(plain.size() + kSealBytes, '\0');
    unsigned long long n = 0;
    crypto_secretstream_xchacha20poly1305_push(
        &m_state, reinterpret_cast<unsigned char*>(out.data()), &n,
        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nullptr, 0,
        final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool OpenStream::Init(const TransferKey& key, const std::string& header)
{
    return header.size() == kStreamHeaderBytes &&
           crypto_secretstream_xchacha20poly1305_init_pull(
               &m_state, reinterpret_cast<const unsigned char*>(header.data()), key.data()) == 0;
}

bool OpenStream::Open(const std::string& sealed, std::string& plain, bool& final)
{
    // Without this check the subtraction below would wrap to a huge size. A sealed empty message
    // is exactly kSealBytes long and passes.
    if (sealed.size() < kSealBytes)
        return false;
    plain.assign(sealed.size() - kSealBytes, '\0');
    unsigned long long n = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&m_state, reinterpret_cast<unsigned char*>(plain.data()), &n,
                                                   &tag, reinterpret_cast<const unsigned char*>(sealed.data()),
                                                   sealed.size(), nullptr, 0) != 0) {
        plain.clear();
        return false;
    }
    plain.resize(static_cast<std::size_t>(n));
    final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    return true;
}

std::string Frame(const std::string& sealed)
{
    std::string out;
    out.reserve(4 + sealed.size());
    putU32(out, static_cast<std::uint32_t>(sealed.size()));
    out += sealed;
    return out;
}

int TakeFrame(std::string& buffer, std::string& sealed)
{
    if (buffer.size() < 4)
        return 0;
    std::uint32_t n = 0;
    Reader(buffer).U32(n);
    // Judged before the body is waited for, so an oversized length ends the matter at once and the
    // buffer does not grow towards it.
    if (n > kMaxFrameBytes)
        return -1;
    // The buffer stays untouched, length included, so the caller can append more bytes and call
    // again.
    if (buffer.size() - 4 < n)
        return 0;
    sealed = buffer.substr(4, n);
    buffer.erase(0, 4 + n);
    return 1;
}

std::string FileHeader::Encode() const
{
    std::string out;
    putText(out, challenge);
    putText(out, user);
    putText(out, host);
    putText(out, name);
    // The 64-bit size travels as two halves, high first: 5368709120 (5 GiB) is sent as 1 and
    // 1073741824.
    putU32(out, static_cast<std::uint32_t>(size >> 32));
    putU32(out, static_cast<std::uint32_t>(size & 0xffffffffu));
    // A kind of -1 goes out as ffffffff, and the cast in Decode turns it back into -1.
    putU32(out, static_cast<std::uint32_t>(kind));
    return out;
}

bool FileHeader::Decode(const std::string& data)
{
    Reader r(data);
    std::uint32_t hi = 0, lo = 0, k = 0;
    // Bytes left over after the last field also fail the decode. On false some fields may already
    // be overwritten, so the header must not be used.
    if (!r.Text(challenge) || !r.Text(user) || !r.Text(host) || !r.Text(name) || !r.U32(hi) || !r.U32(lo) ||
        !r.U32(k) || !r.AtEnd())
        return false;
    size = static_cast<std::uint64_t>(hi) << 32 | lo;
    kind = static_cast<std::int32_t>(k);
    return true;
}

std::string Reply::Encode() const
{
    std::string out;
    putText(out, senderHeader);
    out.push_back(static_cast<char>(status));
    putText(out, reason);
    return out;
}

bool Reply::Decode(const std::string& data)
{
    Reader r(data);
    return r.Text(senderHeader) && r.Byte(status) && r.Text(reason) && r.AtEnd();
}

} // namespace peerlink
