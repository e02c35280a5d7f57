/*
 * Installs a signed update package over the program folder, so that it either succeeds as a whole
 * or is undone as far as possible. install() checks the signature over the bytes in memory,
 * Package checks every entry name and unpacks into a staging folder, and Replacement moves the
 * files into place while the old ones go to a backup folder. The state file is written last,
 * inside the same protected step, so a failure there also brings the old files back. Expected
 * problems are thrown as InstallError with a German text for the user.
 */
#include "installer.h"

#include "core/package_signature.h"
#include "platform/native_process.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <vector>

namespace flirtdex::updater {

namespace fs = std::filesystem;

namespace {

// The user's data. safeEntryPath() refuses any package entry that would lie in this folder.
constexpr char dataFolderName[] = "portable_data";
constexpr char stateFileName[] = "update_state.json";
// The folders of the toolkit's libraries, plugins and QML modules. A package
// that brings one brings it whole: a file of the old one that the package
// lacks goes too, so no library or plugin of the old version stays beside the
// new ones and gets loaded.
constexpr std::array<const char*, 3> wholeFolders{"lib", "plugins", "qml"};

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InstallError("Die Datei " + path.string() + " konnte nicht gelesen werden.");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unlike path::string(), which uses the system's own encoding on Windows, this gives UTF-8
// everywhere.
std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Moves a file into place or aside. A file another program holds open gets a
// few seconds to be let go (Windows), then the user is told what to do.
void move(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (platform::native::moveFile(from, to, error))
        return;
    if (platform::native::heldOpen(error))
        throw InstallError("Die Datei " + utf8(from) + " wird von einem anderen Programm benutzt und kann "
                           "nicht ersetzt werden. Schließe das Programm und starte das Update erneut.");
    // Any other error keeps its type here; install() turns it into an InstallError that begins
    // with "Dateifehler".
    throw fs::filesystem_error("rename", from, to, error);
}

std::int64_t microsSinceEpoch()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch()).count();
}

// Microseconds of an ISO 8601 UTC text "YYYY-MM-DDTHH:MM:SS[.fraction]Z".
std::optional<std::int64_t> parseUtc(const std::string& text)
{
    static const std::regex pattern(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?Z$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day day{year(std::stoi(match[1])), month(unsigned(std::stoi(match[2]))),
                             std::chrono::day(unsigned(std::stoi(match[3])))};
    // The pattern only counts digits, so a date such as 2024-02-30 gets this far and is refused
    // here.
    if (!day.ok())
        return std::nullopt;
    std::string fraction = match[7].matched ? match[7].str() : std::string();
    // Brings the fraction to exactly six digits, which are microseconds: "25" becomes "250000",
    // "123456789" becomes "123456", and a missing fraction becomes "000000".
    fraction.resize(6, '0');
    const auto at = sys_days(day) + hours(std::stoi(match[4])) + minutes(std::stoi(match[5]))
                    + seconds(std::stoi(match[6])) + microseconds(std::stoll(fraction));
    return duration_cast<microseconds>(at.time_since_epoch()).count();
}

std::string formatUtc(std::int64_t micros)
{
    using namespace std::chrono;
    const sys_time<microseconds> at{microseconds(micros)};
    // Splits the time into a whole day and the rest of that day; the rest is cut to milliseconds.
    // So 1714588205250999 becomes "2024-05-01T18:30:05.250Z".
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<milliseconds>(at - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()), int(time.subseconds().count()));
    return text;
}

// The checked relative path of one entry, or an InstallError.
fs::path safeEntryPath(const std::string& name, bool& isFolder)
{
    // Only builds the error; the throw stands at each check, where the reader sees that the
    // function ends.
    const auto refuse = [&name](const std::string& why) {
        return InstallError("Das Update enthält den unzulässigen Eintrag \"" + name + "\" (" + why + ").");
    };
    if (name.empty())
        throw refuse("leerer Name");
    if (name.front() == '/' || name.front() == '\\')
        throw refuse("absoluter Pfad");
    // Refused anywhere in the name, not just after a drive letter, because Windows gives a colon a
    // meaning inside file names as well.
    if (name.find(':') != std::string::npos)
        throw refuse("Laufwerksbuchstabe oder Doppelpunkt");
    // Windows would treat a backslash as a separator, but the split below knows only the slash, so
    // a ".." between backslashes would go unnoticed.
    if (name.find('\\') != std::string::npos)
        throw refuse("Backslash");
    // ZIP archives mark a folder by a slash at the end of its name.
    isFolder = name.back() == '/';
    fs::path relative;
    std::size_t start = 0;
    // Takes the name apart at the slashes and builds the path anew from the accepted parts:
    // "lib//./a.so" becomes lib/a.so. A ".." is refused even where it would stay inside, as in
    // "a/../b".
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            throw refuse("\"..\"");
        // Only the first real part is compared, by the platform's rule for equal names.
        // "./portable_data/x" is refused too, because the skipped "." leaves the path empty, while
        // "lib/portable_data" passes.
        if (relative.empty() && platform::native::sameName(part, dataFolderName))
            throw refuse("Datenordner");
        relative /= fs::u8path(part);
    }
    // Reached by names made only of skipped parts, such as "./".
    if (relative.empty())
        throw refuse("leerer Pfad");
    return relative;
}

struct Entry {
    zip_uint64_t index;
    fs::path relative;
    bool folder;
    // Empty when the archive gives no usable Unix mode; unpack() then leaves the permissions the
    // new file was created with.
    std::optional<fs::perms> mode;
};

std::vector<Entry> checkedEntries(zip_t* archive)
{
    // All entries are checked before the first one is unpacked, so one bad name stops the update
    // before any file is written.
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw bytes of the name, without libzip converting them, so the checks see exactly
        // what the archive holds.
        const char* rawName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!rawName)
            throw InstallError("Das Update-Archiv ist beschädigt.");
        const std::string name = rawName;
        bool folder = false;
        Entry entry{zip_uint64_t(i), safeEntryPath(name, folder), folder, std::nullopt};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // The upper 16 bits are the Unix mode. For 0100755 the type is 0100000, a regular
            // file, and the permissions are 0755. The type 0120000 is a symbolic link, which could
            // lead later entries out of the folder.
            const unsigned mode = attributes >> 16;
            const unsigned type = mode & 0170000;
            if (type == 0120000)
                throw InstallError("Das Update enthält den unzulässigen Eintrag \"" + name + "\" (Verknüpfung).");
            if (type != 0 && type != 0100000 && type != 0040000)
                throw InstallError("Das Update enthält den unzulässigen Eintrag \"" + name + "\" (Sonderdatei).");
            // A type of 0 means that the archive gives permissions without a file type. The mask
            // turns 0104777 into 0755.
            if (type == 0100000 || (type == 0 && !folder))
                entry.mode = fs::perms(mode & 0755);  // no set-id bits, nothing writable for others
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        throw InstallError("Das Update-Archiv ist leer.");
    return entries;
}

void unpack(zip_t* archive, const std::vector<Entry>& entries, const fs::path& staging)
{
    std::vector<char> buffer(1 << 16);
    for (const Entry& entry : entries) {
        const fs::path target = staging / entry.relative;
        if (entry.folder) {
            fs::create_directories(target);
            continue;
        }
        // An archive need not list its folders, so the parents are created for each file.
        fs::create_directories(target.parent_path());
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), &zip_fclose);
        if (!file)
            throw InstallError("Der Eintrag " + entry.relative.string() + " des Updates ist nicht lesbar.");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        zip_int64_t got = 0;
        while ((got = zip_fread(file.get(), buffer.data(), buffer.size())) > 0)
            out.write(buffer.data(), std::streamsize(got));
        if (got < 0)  // includes a wrong checksum at the end of the entry
            throw InstallError("Der Eintrag " + entry.relative.string() + " des Updates ist beschädigt.");
        // A failed write leaves the stream in its error state, so this one check also covers all
        // writes in the loop above.
        if (!out.flush())
            throw InstallError("Die Datei " + target.string() + " konnte nicht geschrieben werden.");
        out.close();
        // The owner can read and write the file in any case: 0555 becomes 0755.
        if (entry.mode)
            fs::permissions(target, *entry.mode | fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Moves the unpacked files into the program folder, remembering each step so
// that a failure can put everything back.
class Replacement {
public:
    // Nothing is touched until apply(). After a failure in it or in a later step the caller has to
    // call rollBack() while the backup folder still exists.
    Replacement(fs::path programFolder, fs::path staging, fs::path backup)
        : _program(std::move(programFolder)), _staging(std::move(staging)), _backup(std::move(backup))
    {
    }

    void apply()
    {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(_staging); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_regular_file())
                files.push_back(fs::relative(it->path(), _staging));
        }
        // moveAwayFilesNotIn() also needs this order, because it looks files up by binary search.
        std::sort(files.begin(), files.end());  // the same order on every system
        for (const char* folder : wholeFolders) {
            if (fs::is_directory(_staging / folder))
                moveAwayFilesNotIn(files, folder);
        }
        for (const fs::path& relative : files) {
            const fs::path target = _program / relative;
            createFolders(target.parent_path());
            // Looks at the entry itself and follows no link, so a symbolic link in the file's
            // place is refused below like a folder would be.
            const fs::file_status status = fs::symlink_status(target);
            if (fs::exists(status)) {
                if (!fs::is_regular_file(status))
                    throw InstallError("Im Programmordner steht " + target.string() + " im Weg.");
                const fs::path saved = _backup / relative;
                fs::create_directories(saved.parent_path());
                // A new file without its own mode keeps the old file's permissions.
                fs::permissions(_staging / relative, status.permissions(), fs::perm_options::replace);
                move(target, saved);
                // Noted only after the move has succeeded, so rollBack() undoes just what was
                // done. If placing the new file fails next, the old one is already on this list
                // and comes back.
                _moved.push_back({target, saved});
            }
            move(_staging / relative, target);
            _placed.push_back(target);
        }
    }

    void rollBack() noexcept
    {
        std::error_code ignored;
        // The new files go first, which frees the names the old files return to. Errors are
        // ignored so that one stuck file doesn't keep the others from being put back.
        for (auto it = _placed.rbegin(); it != _placed.rend(); ++it)
            fs::remove(*it, ignored);
        for (auto it = _moved.rbegin(); it != _moved.rend(); ++it)
            fs::rename(it->second, it->first, ignored);
        // createFolders() notes a parent before its child, so going backwards removes the inner
        // folder first.
        for (auto it = _createdFolders.rbegin(); it != _createdFolders.rend(); ++it)
            fs::remove(*it, ignored);  // only removes it when empty
    }

private:
    // Moves every file below the program's folder that is not among the
    // package's (sorted) files into the backup, to be put back on failure.
    void moveAwayFilesNotIn(const std::vector<fs::path>& packaged, const fs::path& folder)
    {
        // A folder the program doesn't have yet has nothing to clear, and one that is itself a
        // link is left alone.
        if (!fs::is_directory(fs::symlink_status(_program / folder)))
            return;
        // Collected first and moved afterwards, because changing a folder while iterating over it
        // may skip or repeat entries.
        std::vector<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(_program / folder); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = fs::relative(it->path(), _program);
            // A link counts as a file, even one that points to a folder. Real folders are passed
            // over and stay, even when they end up empty. With lib/a.so.1 installed and only
            // lib/a.so.2 packaged, lib/a.so.1 is moved away.
            if (it->is_symlink() || !it->is_directory()) {
                if (!std::binary_search(packaged.begin(), packaged.end(), relative))
                    stale.push_back(relative);
            }
        }
        std::sort(stale.begin(), stale.end());
        for (const fs::path& relative : stale) {
            const fs::path saved = _backup / relative;
            fs::create_directories(saved.parent_path());
            move(_program / relative, saved);
            _moved.push_back({_program / relative, saved});
        }
    }

    void createFolders(const fs::path& folder)
    {
        // Climbs until it meets a folder that exists. For a missing x/y it creates and notes x,
        // then x/y; folders that were there before are never noted, so rollBack() leaves them.
        if (folder == _program || fs::is_directory(folder))
            return;
        createFolders(folder.parent_path());
        fs::create_directory(folder);
        _createdFolders.push_back(folder);
    }

    fs::path _program;
    fs::path _staging;
    fs::path _backup;
    std::vector<std::pair<fs::path, fs::path>> _moved;  // original place, saved place
    std::vector<fs::path> _placed;
    std::vector<fs::path> _createdFolders;
};

// The replaced files of an earlier update that could not all be removed at its
// end: Windows deletes no program that still runs (another instance, a copy
// started from the old folder). They go now, as far as they can.
void removeLeftovers(const fs::path& programFolder)
{
    std::error_code error;
    // The names are gathered before anything is deleted, so the iteration isn't disturbed. The two
    // prefixes are the ones install() gives its folders.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(programFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = utf8(it->path().filename());
        if (it->is_directory(error) && (name.starts_with("update_backup_") || name.starts_with("update_staging_")))
            leftovers.push_back(it->path());
    }
    for (const fs::path& folder : leftovers)
        fs::remove_all(folder, error);
}

void writeState(const Request& request)
{
    const fs::path path = request.dataFolder / stateFileName;
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    {
        std::ifstream in(path);
        if (in) {
            // Parsing without exceptions: a damaged file gives a value that is no object, and the
            // state starts afresh. Otherwise the other keys of the old file are kept.
            auto old = nlohmann::ordered_json::parse(in, nullptr, false);
            if (old.is_object())
                state = std::move(old);
        }
    }
    // A server clock ahead of ours must not make the same package look newer.
    std::int64_t installedAt = microsSinceEpoch();
    // Takes the later of the two times. With our clock at 12:00 and a package published at 12:05,
    // 12:05 is stored; a time that cannot be parsed leaves our own clock's.
    if (const auto published = parseUtc(request.publishedAt); published && *published > installedAt)
        installedAt = *published;
    state["lastInstalledToken"] = request.token;
    state["lastInstalledAt"] = formatUtc(installedAt);

    fs::create_directories(request.dataFolder);
    // Written beside the old file first, so the old state stays untouched until the new text is
    // complete.
    const fs::path temporary = request.dataFolder / (std::string(stateFileName) + ".new");
    {
        // The block closes the stream before the move, as Windows doesn't normally rename a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state.dump(2) << '\n';
        if (!out.flush())
            throw InstallError("update_state.json konnte nicht geschrieben werden.");
    }
    move(temporary, path);
}

} // namespace

struct Package::Archive {
    // Discarding closes the archive without writing anything back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip{nullptr, &zip_discard};
    std::vector<Entry> entries;
};

// The bytes are not copied, so the caller must keep them unchanged for as long as the Package
// lives.
Package::Package(const std::uint8_t* bytes, std::size_t size) : _archive(std::make_unique<Archive>())
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes, size, 0, &error);
    // Asks libzip for extra consistency checks on opening; an archive that fails them counts as
    // unreadable.
    zip_t* raw = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!raw) {
        // An opened archive takes over the source, but after a failed opening it still belongs to
        // the caller and has to be freed here.
        if (source)
            zip_source_free(source);
        throw InstallError("Das Update ist kein lesbares ZIP-Archiv.");
    }
    // Handed over before the entries are checked, so the archive is also released when
    // checkedEntries() throws.
    _archive->zip.reset(raw);
    _archive->entries = checkedEntries(raw);
}

// Defined here because Archive is a complete type only in this file, which deleting it requires.
Package::~Package() = default;

void Package::unpack(const fs::path& staging) const
{
    // The full name is needed, since the member function hides the free one of the same name.
    flirtdex::updater::unpack(_archive->zip.get(), _archive->entries, staging);
}

std::string utcNow()
{
    return formatUtc(microsSinceEpoch());
}

void install(const Request& request)
{
    const std::vector<std::uint8_t> bytes = readBytes(request.package);
    fs::path signaturePath = request.package;
    // Appends to the whole name: "app.zip" becomes "app.zip.sig".
    signaturePath += ".sig";
    if (!fs::exists(signaturePath))
        throw InstallError("Die Signatur des Updates fehlt.");
    const std::vector<std::uint8_t> signatureBytes = readBytes(signaturePath);
    if (!signature::verify(request.publicKey, bytes.data(), bytes.size(),
                           std::string(signatureBytes.begin(), signatureBytes.end())))
        throw InstallError("Die Signatur des Updates ist ungültig.");

    // The archive is read from the verified bytes in memory, never again from disk.
    Package package(bytes.data(), bytes.size());

    // Comes after the signature and the entries have been checked, so a refused package changes
    // nothing in the program folder.
    removeLeftovers(request.programFolder);
    const std::string stamp = std::to_string(microsSinceEpoch());
    // Both folders lie inside the program folder because rollBack() uses plain renaming, which
    // works only within one file system. The time in the name keeps them apart from leftovers that
    // could not be deleted.
    const fs::path staging = request.programFolder / ("update_staging_" + stamp);
    const fs::path backup = request.programFolder / ("update_backup_" + stamp);
    std::error_code ignored;
    Replacement replacement(request.programFolder, staging, backup);
    try {
        fs::create_directory(staging);
        package.unpack(staging);
        replacement.apply();
        // Its last step moves the state file into place and nothing after it can fail the update,
        // so the state never names a package that was rolled back.
        writeState(request);
    } catch (const std::exception& failure) {
        // Must come before the backup is deleted, which holds the only copies of the old files.
        replacement.rollBack();
        fs::remove_all(staging, ignored);
        fs::remove_all(backup, ignored);
        // An InstallError already carries a text for the user and passes on unchanged; other
        // exceptions are wrapped.
        if (dynamic_cast<const InstallError*>(&failure))
            throw;
        throw InstallError(std::string("Dateifehler: ") + failure.what());
    }
    // The update is already complete here, so a file that cannot be deleted is no failure;
    // removeLeftovers() tries again at the next update.
    fs::remove_all(staging, ignored);
    fs::remove_all(backup, ignored);
}

} // namespace flirtdex::updater
