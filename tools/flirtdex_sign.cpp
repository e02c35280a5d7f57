// flirtdex_sign: key pairs and package signatures for the update server.
//
//   flirtdex_sign keygen PRIVATE.pem       writes a new private key (mode 600) and
//                                          prints the public key for the build setting
//   flirtdex_sign pubkey PRIVATE.pem       prints the public key of a private key
//   flirtdex_sign sign PRIVATE.pem FILE…   writes FILE.sig beside every FILE
//   flirtdex_sign verify PUBLIC FILE…      checks FILE.sig of every FILE
#include "package_signing.h"

#include "core/package_signature.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

using namespace flirtdex;

namespace {

// An empty file yields an empty vector; failing to open the file is what throws.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::filesystem::path& path)
{
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a full disk may show up only at the flush. Testing the stream before
    // it could miss that.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

int usage()
{
    std::cerr << "usage: flirtdex_sign keygen PRIVATE.pem | pubkey PRIVATE.pem | sign PRIVATE.pem FILE... | "
                 "verify PUBLIC_KEY FILE...\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return usage();
    try {
        const std::string& command = args[0];
        if (command == "keygen" && args.size() == 2) {
            // Tested before a pair is generated, since overwriting a private key would lose the
            // means to sign for its public key.
            if (std::filesystem::exists(args[1]))
                throw std::runtime_error(args[1] + " exists already; refusing to overwrite a key");
            const signing::KeyPair pair = signing::generateKeyPair();
            writeText(args[1], pair.privateKeyPem);
            std::filesystem::permissions(args[1], std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            // Standard output carries just the public key, so it can be captured directly.
            std::cout << pair.publicKeyBase64 << '\n';
            return 0;
        }
        if (command == "pubkey" && args.size() == 2) {
            std::cout << signing::publicKeyOf(readText(args[1])) << '\n';
            return 0;
        }
        if (command == "sign" && args.size() >= 3) {
            // The key is read once for the whole list. A file that cannot be read or signed throws
            // and ends the run, while signatures already written remain.
            const std::string key = readText(args[1]);
            for (std::size_t i = 2; i < args.size(); ++i)
                writeText(args[i] + ".sig", signing::sign(key, readBytes(args[i])));
            return 0;
        }
        if (command == "verify" && args.size() >= 3) {
            // A bad signature is remembered and the loop goes on: with the second of three files
            // bad, three results are printed and the status is 1. An unreadable file or .sig
            // throws instead and stops the loop.
            int status = 0;
            for (std::size_t i = 2; i < args.size(); ++i) {
                const auto data = readBytes(args[i]);
                // The second argument is the Base64 public key itself, not the name of a file
                // holding it.
                const bool ok = signature::verify(args[1], data.data(), data.size(), readText(args[i] + ".sig"));
                std::cout << args[i] << (ok ? ": OK\n" : ": BAD SIGNATURE\n");
                status = ok ? status : 1;
            }
            return status;
        }
    } catch (const std::exception& error) {
        std::cerr << "flirtdex_sign: " << error.what() << '\n';
        return 1;
    }
    // Reached by unknown commands and wrong argument counts: "sign KEY" without a file passes the
    // first size check but matches no branch.
    return usage();
}
