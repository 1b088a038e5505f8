// The checks of a downloaded skill archive, over any bytes. Input: the GitHub recipe's
// `directory` (empty: the ClawHub check), then after a "---8<---" line the archive's bytes.
//
// Properties: nothing is written (the working folder's entries keep their names, sizes and
// times, and no durable step is logged); a refusal is one non-empty line of text; an accepted
// archive gives exactly its skill's entries, in archive order, each as libzip reads it, and
// they keep the rules, written here a second time: the name is UTF-8 or code page 437 (through
// iconv), the path passes validate_relative_path, no entry is a link, FIFO, device or socket
// by its Unix mode, no two paths are equal in ICU's lower case (UTF-16) and none is a folder of
// another, no file exceeds 20 MiB nor all of them 80 MiB, and SKILL.md is at the top.

#include "installer/archive/archive_check.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <iconv.h>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <zip.h>

#include "platform/durable_log.hpp"
#include "storage/relative_path.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

namespace fs = std::filesystem;

// 20 x 1,048,576 bytes for one file and 80 x 1,048,576 for all of them; a size equal to its limit
// still passes.
constexpr std::uint64_t file_limit = 20'971'520;
constexpr std::uint64_t total_limit = 83'886'080;

// UTF-16 of valid UTF-8, none for anything else.
std::optional<std::u16string> utf16_of(std::string_view text) {
    // Two passes: the first has no buffer and only measures, so for non-empty text an overflow
    // status is the expected answer and not a failure. Malformed UTF-8 gives another error and
    // ends here.
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return std::nullopt;
    }
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    // ICU calls do nothing when the status they get is already a failure, so the overflow from
    // measuring must be cleared.
    status = U_ZERO_ERROR;
    // The buffer has no room for a terminator; ICU reports that as a warning, which U_FAILURE does
    // not count.
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()),
                  &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return out;
}

// Serves a failure message only. Its input is cut just before a '/', so no surrogate pair is
// split.
std::string utf8_of(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()),
                &status);
    return out;
}

// Code page 437 through glibc's converter.
std::string from_cp437(std::string_view raw) {
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    expect(converter != reinterpret_cast<iconv_t>(-1), "iconv knows code page 437");
    std::string in(raw);
    // A code page 437 character takes at most three bytes in UTF-8, so four for each input byte
    // cannot run out.
    std::string out(raw.size() * 4 + 4, '\0');
    char* from = in.data();
    std::size_t from_left = in.size();
    char* to = out.data();
    std::size_t to_left = out.size();
    const std::size_t done = iconv(converter, &from, &from_left, &to, &to_left);
    iconv_close(converter);
    expect(done != static_cast<std::size_t>(-1), "every byte is a code page 437 character");
    // to_left is the unused rest. For the single byte 0x82 (é) the buffer has 8 bytes, 6 stay
    // unused and 2 are kept.
    out.resize(out.size() - to_left);
    return out;
}

// The bytes alone decide, not the archive's encoding flag: whatever is valid UTF-8 stays as it is.
// "caf" followed by 0x82 is not valid, so it becomes "café".
std::string name_text(std::string_view raw) {
    return utf16_of(raw) ? std::string(raw) : from_cp437(raw);
}

std::u16string lower(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    // Lower case can be longer than its source: U+0130 turns into "i" and a combining dot, two
    // units from one.
    std::u16string out(text.size() * 3 + 4, u'\0');
    // The empty locale is ICU's root, so the result does not depend on the machine's language;
    // under Turkish rules "I" would become a dotless i.
    const int32_t length = u_strToLower(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                        static_cast<int32_t>(text.size()), "", &status);
    expect(U_SUCCESS(status), "ICU lower-cases the path");
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// The mode rule: a Unix type only from Unix, or from a system other than DOS with high bits.
bool special_type(std::uint8_t system, std::uint32_t attributes) {
    if (attributes == 0 || system == ZIP_OPSYS_DOS) {
        return false;
    }
    // The Unix mode sits in the upper 16 bits. Attributes 0xA1FF0000 give 0120777, whose type bits
    // 0120000 mean a symbolic link.
    const std::uint32_t high = attributes >> 16;
    if (system != ZIP_OPSYS_UNIX && high == 0) {
        return false;
    }
    const std::uint32_t type = high & 0170000;
    // In order: link, FIFO, character device, block device, socket. Regular files (0100000),
    // folders (0040000) and a mode without type bits pass.
    return type == 0120000 || type == 0010000 || type == 0020000 || type == 0060000 ||
           type == 0140000;
}

// The path is relative to the skill's folder. The index is the entry's place in the whole archive,
// which differs from its place in this list once an entry is skipped.
struct Expected {
    std::string path;
    zip_uint64_t index;
};

// The entries that belong to the skill, by the layout's rule.
std::vector<Expected> skill_entries(zip_t* archive, const std::optional<std::string>& directory) {
    std::vector<Expected> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // Raw asks libzip for the stored bytes without its own conversion, leaving the choice of
        // encoding to name_text.
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        expect(raw != nullptr, "an accepted archive's names can be read");
        const std::string_view stored(raw);
        // A name ending in either kind of slash is a folder entry and yields no file.
        if (!stored.empty() && (stored.back() == '/' || stored.back() == '\\')) {
            continue;
        }
        const std::string name = name_text(stored);
        if (!directory) {
            // The whole name is compared, so "docs/_meta.json" is still taken.
            if (name != "_meta.json") {
                entries.push_back({name, index});
            }
            continue;
        }
        const std::size_t slash = name.find('/');
        // An entry beside the top folder cannot belong to the skill.
        if (slash == std::string::npos) {
            continue;
        }
        const std::string below = name.substr(slash + 1);
        // The closing slash keeps "skills/pdf" from matching "skills/pdf-tools/a.md"; "." stands
        // for everything below the top folder.
        const std::string prefix = *directory == "." ? "" : *directory + "/";
        if (below.starts_with(prefix)) {
            entries.push_back({below.substr(prefix.size()), index});
        }
    }
    return entries;
}

std::string content_of(zip_t* archive, zip_uint64_t index) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    expect(file != nullptr, "an accepted entry opens again");
    std::string content;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        expect(got >= 0, "an accepted entry reads again");
        // Stops within one buffer of passing the limit, at 21,037,056 bytes at most. Content cut
        // off there is still longer than the limit, so it cannot equal a file that keeps it.
        if (got == 0 || content.size() > file_limit) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    return content;
}

// Opens the archive again and works out the expected entries on its own, then compares them with
// `files` one by one.
void check_accepted(std::string_view bytes, const std::optional<std::string>& directory,
                    const std::vector<installer::ArchiveFile>& files) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller, so they must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    expect(archive != nullptr, "an accepted archive opens again");
    zip_error_fini(&error);

    const std::vector<Expected> entries = skill_entries(archive, directory);
    // Equal counts come first because the loop below uses one index for both lists.
    expect(entries.size() == files.size(), "exactly the skill's entries are taken", [&] {
        return std::to_string(entries.size()) + " entries, " + std::to_string(files.size()) +
               " files";
    });
    // Lower-cased paths of the files seen so far, and of each folder above them. Two sets are
    // needed to find a clash whichever entry comes first.
    std::set<std::u16string> files_lower;
    std::set<std::u16string> folders_lower;
    std::uint64_t total = 0;
    bool skill_file = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const installer::ArchiveFile& file = files[i];
        expect(file.path == entries[i].path, "the files come in archive order",
               [&] { return file.path + " / " + entries[i].path; });
        expect(storage::validate_relative_path(file.path).has_value(), "a taken path is safe");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        expect(zip_file_get_external_attributes(archive, entries[i].index, 0, &system,
                                                &attributes) == 0,
               "attributes read");
        expect(!special_type(system, attributes), "no link, FIFO, device or socket is taken");
        zip_stat_t stat;
        expect(zip_stat_index(archive, entries[i].index, 0, &stat) == 0, "entries stat");
        // Both the size the archive states and the size actually taken are held to the limit.
        expect(stat.size <= file_limit && file.bytes.size() <= file_limit,
               "no file is over the limit");
        expect(file.bytes == content_of(archive, entries[i].index),
               "a file's bytes are the entry's content");
        total += file.bytes.size();
        // The exact spelling with no folder before it; "docs/SKILL.md" or "skill.md" does not
        // count.
        skill_file = skill_file || file.path == "SKILL.md";

        const std::optional<std::u16string> path = utf16_of(file.path);
        expect(path.has_value(), "a taken path is UTF-8");
        const std::u16string lowered = lower(*path);
        // Covers a file that comes after the folder of its name: "docs/a.md" puts "docs" among the
        // folders, so a later file "Docs" fails.
        expect(!files_lower.contains(lowered) && !folders_lower.contains(lowered),
               "no two paths are equal in lower case, nor a file a folder of another",
               [&] { return file.path; });
        // Visits each folder above the file: "a/b/c.md" gives "a", then "a/b". This covers the
        // other order, a file "docs" followed by "Docs/a.md".
        for (std::size_t slash = lowered.find(u'/'); slash != std::u16string::npos;
             slash = lowered.find(u'/', slash + 1)) {
            const std::u16string folder = lowered.substr(0, slash);
            expect(!files_lower.contains(folder), "no file is a folder of another",
                   [&] { return file.path + " under " + utf8_of(folder); });
            folders_lower.insert(folder);
        }
        // Added after the file's own checks, or it would clash with itself.
        files_lower.insert(lowered);
    }
    expect(total <= total_limit, "all files together keep the total limit");
    expect(skill_file, "an accepted archive has SKILL.md at the top");
    // Closes without writing anything, and frees the source the archive took over.
    zip_discard(archive);
}

// The names, sizes and times of the entries directly in a folder.
std::set<std::string> folder_picture(const fs::path& folder) {
    std::set<std::string> picture;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Does not follow links, so a link is not mistaken for the regular file it points to.
        const auto status = entry.symlink_status();
        std::string line = entry.path().filename().string();
        if (status.type() == fs::file_type::regular) {
            line += " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count());
        }
        picture.insert(std::move(line));
    }
    return picture;
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    // Taken once, at the first input, and used for each later one.
    static const std::filesystem::path working = std::filesystem::current_path();
    const auto parts = fuzz::input_parts(fuzz::input_text(data, size), 2);
    // An empty first part means no directory, which picks the ClawHub check here and the matching
    // layout in skill_entries.
    const std::optional<std::string> directory =
        parts[0].empty() ? std::nullopt : std::optional<std::string>(parts[0]);
    const std::string_view archive = parts[1];

    // Both the picture and the log start right before the check and are compared right after it,
    // ahead of the verdict, so a refused archive must leave no trace either.
    const std::set<std::string> before = fuzz::folder_picture(working);
#ifdef ZUV_TEST_HOOKS
    platform::start_durable_log();
#endif
    const auto checked = directory ? installer::check_repo_archive(archive, *directory)
                                   : installer::check_clawhub_archive(archive);
#ifdef ZUV_TEST_HOOKS
    fuzz::expect(platform::take_durable_log().empty(), "a check makes no durable step");
#endif
    fuzz::expect(fuzz::folder_picture(working) == before, "a check writes no file");

    if (!checked) {
        // On a refusal only the message is checked; the remaining rules apply to accepted
        // archives.
        fuzz::expect(!checked.error().empty() && checked.error().find('\n') == std::string::npos,
                     "a refusal is one line of text", [&] { return checked.error(); });
        return 0;
    }
    fuzz::check_accepted(archive, directory, *checked);
    return 0;
}
