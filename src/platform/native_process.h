#pragma once

// Process services without Qt, for the separate updater program (which must run
// from any folder without the toolkit's libraries) and for the program alike.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace flirtdex::platform::native {

// Waits until the process with this id has ended (a process that no longer
// exists, or a zombie, has ended). False when it still runs after the timeout.
[[nodiscard]] bool waitForProcessExit(std::int64_t pid, std::chrono::milliseconds timeout);

// Starts a program as an independent process (no shell, it outlives the caller)
// in the given working folder. False when it could not be started.
[[nodiscard]] bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& workingFolder);

// File name of the program's executable in the program folder.
[[nodiscard]] std::string programFileName();

// The program's arguments after its name, as UTF-8 (Windows hands argv over in
// the local code page, so there they come from the wide command line).
[[nodiscard]] std::vector<std::string> commandLineArguments(int argc, char* argv[]);

// Moves a file to a new name, replacing a file there. Windows refuses while
// another program (a virus scanner, an indexer, an editor) holds either file
// open without sharing its deletion: there the move is tried again for a few
// seconds. False with the system's error when it still failed; elsewhere a
// single rename.
[[nodiscard]] bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error);

// True when moveFile failed because another program holds a file open.
[[nodiscard]] bool heldOpen(const std::error_code& error);

// Names are compared as the file system does: without regard to case on Windows.
[[nodiscard]] bool sameName(const std::string& a, const std::string& b);

} // namespace flirtdex::platform::native
