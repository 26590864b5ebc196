#pragma once
// The transfer's wire format, used by both ends.
//
// The receiver speaks first: kMagic and a random challenge. The sender then
// opens an enciphered stream (libsodium secretstream, the up key): its
// header, then frames, each a 4-byte big-endian length and one sealed
// message. The first message is the file header (the challenge echoed, the
// sender's user and host, the file's name, size and kind); the data follow
// in chunks, the last one tagged final. The receiver answers on a stream of
// its own (the down key): a reply after the header (accepted or refused,
// with a reason) and a final reply once the file is stored. The echoed
// challenge keeps a recorded transfer from being played again, and the
// sender's stream header echoed in each reply ties the answers to this
// transfer. A peer without the installation's key cannot open a single frame.
#include <array>
#include <cstdint>
#include <string>

#include <sodium.h>

namespace peerlink {

inline constexpr char kMagic[4] = {'F', 'X', 'P', '1'};
inline constexpr std::size_t kChallengeBytes = 32;
inline constexpr std::size_t kGreetingBytes = sizeof kMagic + kChallengeBytes;
inline constexpr std::size_t kStreamHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr std::size_t kSealBytes = crypto_secretstream_xchacha20poly1305_ABYTES;
inline constexpr std::size_t kMaxFrameBytes = kChunkBytes + kSealBytes;
// A header or reply is small; the longest name or reason is cut to this.
inline constexpr std::size_t kMaxTextBytes = 1024;

using TransferKey = std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES>;

// The two keys of a transfer: up seals what the sender sends, down what the
// receiver answers.
struct TransferKeys {
    TransferKey up{};
    TransferKey down{};
    // From the installation's key file; false when there is none.
    static bool FromInstallation(TransferKeys& keys);
    // Random keys (another installation, in tests).
    static TransferKeys Random();
};

// One direction's sealing stream.
class SealStream {
public:
    // Starts the stream; header receives what the other end needs first.
    void Init(const TransferKey& key, std::string& header);
    std::string Seal(const std::string& plain, bool final);

private:
    crypto_secretstream_xchacha20poly1305_state m_state{};
};

// One direction's opening stream.
class OpenStream {
public:
    bool Init(const TransferKey& key, const std::string& header);
    // False for a frame that does not open with the key (or is out of order).
    bool Open(const std::string& sealed, std::string& plain, bool& final);

private:
    crypto_secretstream_xchacha20poly1305_state m_state{};
};

// The length prefix before a sealed message.
std::string Frame(const std::string& sealed);
// Takes one whole frame off the front of buffer. Answers 1 with the frame, 0
// when more bytes are needed, -1 for a length over kMaxFrameBytes.
int TakeFrame(std::string& buffer, std::string& sealed);

struct FileHeader {
    std::string challenge;
    std::string user;
    std::string host;
    std::string name;
    std::uint64_t size = 0;
    std::int32_t kind = -1;

    std::string Encode() const;
    bool Decode(const std::string& data);
};

struct Reply {
    enum Status : std::uint8_t { kAccepted = 0, kRefused = 1 };
    std::string senderHeader;   // the sender's stream header, echoed
    std::uint8_t status = kAccepted;
    std::string reason;

    std::string Encode() const;
    bool Decode(const std::string& data);
};

} // namespace peerlink
