// flirtdex_updater PID PACKAGE PROGRAM_FOLDER DATA_FOLDER TOKEN PUBLISHED_AT
//
// Started by the program as an independent process right before it ends: waits
// for the program to end, installs the package, records it in
// update_state.json and starts the program again. On failure the old program
// stays as it was and is started again; the reason is printed.
#include "installer.h"

#include "platform/native_process.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifndef FLIRTDEX_UPDATER_PUBLIC_KEY
#error "FLIRTDEX_UPDATER_PUBLIC_KEY must name the Base64 Ed25519 key of the update packages"
#endif

using namespace flirtdex;
namespace fs = std::filesystem;

namespace {

constexpr auto waitLimit = std::chrono::seconds(60);

bool restartProgram(const fs::path& programFolder)
{
    return platform::native::startProgram(programFolder / platform::native::programFileName(), {}, programFolder);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args = platform::native::commandLineArguments(argc, argv);
    long long pid = 0;
    if (args.size() != 6
        || std::from_chars(args[0].data(), args[0].data() + args[0].size(), pid).ec != std::errc()
        || pid <= 0) {
        std::cerr << "Aufruf: flirtdex_updater PROZESS-ID PAKET PROGRAMMORDNER DATENORDNER TOKEN ZEITPUNKT\n";
        return 2;
    }
    updater::Request request{fs::u8path(args[1]), fs::u8path(args[2]), fs::u8path(args[3]), args[4], args[5],
                             FLIRTDEX_UPDATER_PUBLIC_KEY};

    std::cout << "Warte, bis Kavalor Flirtdex beendet ist …" << std::endl;
    if (!platform::native::waitForProcessExit(pid, waitLimit)) {
        std::cerr << "Update fehlgeschlagen: Kavalor Flirtdex läuft noch. Es wurde nichts verändert." << std::endl;
        return 1;
    }
    int status = 0;
    try {
        std::cout << "Update wird installiert …" << std::endl;
        updater::install(request);
        std::cout << "Update installiert." << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "Update fehlgeschlagen: " << error.what()
                  << " Die bisherige Version bleibt unverändert." << std::endl;
        status = 1;
    }
    if (!restartProgram(request.programFolder)) {
        std::cerr << "Kavalor Flirtdex konnte nicht neu gestartet werden. Bitte starte es selbst." << std::endl;
        return 1;
    }
    return status;
}
