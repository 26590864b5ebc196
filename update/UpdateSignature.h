#pragma once
// Detached Ed25519 signatures of update packs (libsodium). A pack "<name>" is
// published with "<name>.sig" beside it: the 64 signature bytes over the
// whole pack file. Key files are text: the public key as 64 hex digits, the
// secret key as 128 hex digits (written with mode 0600); white space around
// the digits is ignored.
#include <string>

namespace UpdateSignature {

inline constexpr const char* kSignatureSuffix = ".sig";
inline constexpr const char* kDefaultPublicKeyName = "update.pub";

// The public key file that the settings name ([security] UpdateKeyFile of the
// second global settings file), by default "update.pub" in the system
// configuration folder.
std::string PublicKeyFilePath();

// Writes a new key pair; false with error when a file cannot be written.
bool GenerateKeyPair(const std::string& secretKeyFile, const std::string& publicKeyFile, std::string& error);
// Writes file + ".sig" with the secret key of secretKeyFile.
bool SignFile(const std::string& secretKeyFile, const std::string& file, std::string& error);
// True when signatureFile holds a valid signature of file by the key of
// publicKeyFile; otherwise false with the reason (a missing or unreadable
// key, a missing or short signature, or a signature that does not match).
bool VerifyFile(const std::string& publicKeyFile, const std::string& file, const std::string& signatureFile,
                std::string& reason);

} // namespace UpdateSignature
