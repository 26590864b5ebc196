#pragma once
// The text cipher of stored credentials (device passwords, communities, the
// proxy password). Authenticated secret-key encryption; the cipher text is
// lower-case hex, so it holds no commas, blanks or line breaks and fits a CSV
// field or an ini value.
//
// The key is a 32-byte file (mode 0600) at the path the global settings give
// (CGlobalSet::GetKeyFilePath), by default in the system configuration
// folder. A missing key file is created with a random key. Installations that
// exchange enciphered texts must share that file. The key is read once and
// kept; after the key file or its setting changed, call ResetKey.
//
// Nothing here logs or keeps the clear text.
#include <cstddef>
#include <string>

class QXDes {
public:
    // Empty text enciphers to empty text. Empty result on failure (no key).
    static std::string SimpleEncrypt(const std::string& clear);
    // Empty result for empty, damaged, foreign or truncated cipher text.
    static std::string SimpleDecrypt(const std::string& cipher);
    // The same, telling failure apart from an empty clear text.
    static bool Encrypt(const std::string& clear, std::string& cipher);
    static bool Decrypt(const std::string& cipher, std::string& clear);
    // True for a text of the cipher text's form (hex, at least nonce and
    // tag long), whichever key made it: a reader that takes older clear
    // texts as they are tells them apart from foreign cipher text by it.
    static bool LooksEnciphered(const std::string& text);

    // The key file in use: the global setting, else the default.
    static std::string GetKeyFilePath();
    // Forgets the cached key (after the key file or its setting changed).
    static void ResetKey();
    // Changes whenever the key may have changed (ResetKey): a cipher text
    // kept from an earlier generation must be made again.
    static unsigned long long KeyGeneration();

    // A key of size bytes (16 to 64) derived from the key file's key for
    // another use; context names the use (eight characters) and id tells keys
    // of one use apart. A missing key file is not created here: a key of its
    // own would be of no use to the other installations. False (out zeroed)
    // without a key.
    static bool DeriveKey(const char (&context)[9], unsigned long long id, unsigned char* out, std::size_t size);
};
