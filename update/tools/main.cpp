// update-sign: key pairs and pack signatures for the operator of an update
// server.
//   update-sign keygen <secret key file> <public key file>
//   update-sign sign <secret key file> <pack>...      writes <pack>.sig
//   update-sign verify <public key file> <pack>...    checks <pack>.sig
#include "update/UpdateSignature.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fputs("usage: update-sign keygen <secret key file> <public key file>\n"
               "       update-sign sign <secret key file> <pack>...\n"
               "       update-sign verify <public key file> <pack>...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    std::string error;
    if (command == "keygen") {
        if (argc != 4)
            return usage();
        if (!UpdateSignature::GenerateKeyPair(argv[2], argv[3], error)) {
            std::fprintf(stderr, "update-sign: %s\n", error.c_str());
            return 1;
        }
        std::printf("Secret key: %s (keep it off the update server)\nPublic key: %s (install it as %s)\n", argv[2],
                    argv[3], UpdateSignature::kDefaultPublicKeyName);
        return 0;
    }
    if (command != "sign" && command != "verify")
        return usage();
    if (argc < 4)
        return usage();
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string pack = argv[i];
        const bool ok = command == "sign"
                            ? UpdateSignature::SignFile(argv[2], pack, error)
                            : UpdateSignature::VerifyFile(argv[2], pack, pack + UpdateSignature::kSignatureSuffix, error);
        if (ok) {
            std::printf("%s: %s\n", pack.c_str(), command == "sign" ? "signed" : "good signature");
        } else {
            std::fprintf(stderr, "update-sign: %s: %s\n", pack.c_str(), error.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
