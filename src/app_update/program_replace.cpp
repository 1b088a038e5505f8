/*
 * Replaces a program file by writing the new bytes to a hidden, randomly named file in the same
 * folder and then putting that file in the old one's place. Content, mode, flush and close all
 * come before the replacement, so a failed write leaves the existing program as it was. After a
 * failed write or replacement the new file is removed again. A run that was cut short can leave
 * one behind; its name follows a fixed pattern, by which the cleanup function finds it later.
 */
#include "app_update/program_replace.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "platform/durable_file.hpp"
#include "platform/system_random.hpp"

namespace zuv::app_update {
namespace {

constexpr unsigned program_mode = 0755;
constexpr std::size_t random_bytes = 8;
// Two hex digits for each random byte, so 8 bytes give 16 digits.
constexpr std::size_t suffix_digits = random_bytes * 2;

// ".{program}.update-": what the new program file's name begins with.
std::string staged_prefix(const std::filesystem::path& program_file) {
    return fmt::format(".{}.update-", program_file.filename().string());
}

// Whether `name` is the prefix followed by exactly the digits of the random suffix.
bool is_staged_name(std::string_view name, std::string_view prefix) {
    // The length must match exactly: for a program named "app" the prefix ".app.update-" has 12
    // characters, so only names of 28 pass. This keeps the cleanup away from other files that
    // merely begin alike.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + suffix_digits) {
        return false;
    }
    return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
        // Lower case only, as new_file_beside writes the digits.
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// ".{program}.update-{16 hex digits}" beside the program file.
std::expected<std::filesystem::path, std::string>
new_file_beside(const std::filesystem::path& program_file) {
    std::array<unsigned char, random_bytes> random{};
    if (auto filled = platform::fill_system_random(random); !filled) {
        return std::unexpected("no random name for the new program file: " +
                               filled.error().message());
    }
    std::string name = staged_prefix(program_file);
    for (const unsigned char byte : random) {
        // Padded to two digits, so that the byte 10 becomes "0a" and not "a"; a shorter suffix
        // would not be recognised by is_staged_name.
        name += fmt::format("{:02x}", byte);
    }
    return program_file.parent_path() / name;
}

std::string folder_refused_text(const std::filesystem::path& folder, const std::error_code& error) {
    return fmt::format("The program folder {} does not take the new program file: {}.",
                       folder.string(), error.message());
}

std::expected<void, std::error_code> write_program(platform::DurableFile& file,
                                                   std::string_view bytes) {
    if (auto written = file.write_all(bytes); !written) {
        return written;
    }
    // The mode given at creation can be narrowed by the process's umask, so it is set again on the
    // open file.
    if (auto mode = file.set_mode(program_mode); !mode) {
        return mode;
    }
    // Flushed before the caller renames the file, so that the program's name does not come to
    // stand for content that has not reached the disk.
    if (auto synced = file.sync(); !synced) {
        return synced;
    }
    // A failed close counts as a failed write, and the caller then drops the file.
    return file.close();
}

} // namespace

std::expected<void, std::string> replace_program_file(const std::filesystem::path& program_file,
                                                      std::string_view bytes) {
    const std::filesystem::path folder = program_file.parent_path();
    auto staged = new_file_beside(program_file);
    if (!staged) {
        return std::unexpected(std::move(staged.error()));
    }
    auto file = platform::DurableFile::create_new(*staged, program_mode);
    if (!file) {
        return std::unexpected(folder_refused_text(folder, file.error()));
    }
    // Defined once the file exists. An error of the removal is dropped, so that the caller gets
    // the failure that led to it.
    const auto drop_staged = [&] {
        std::error_code ignored;
        std::filesystem::remove(*staged, ignored);
    };
    if (auto written = write_program(*file, bytes); !written) {
        drop_staged();
        return std::unexpected(folder_refused_text(folder, written.error()));
    }
    if (auto replaced = platform::replace_file(*staged, program_file); !replaced) {
        drop_staged();
        return std::unexpected(fmt::format("The program file {} cannot be replaced: {}.",
                                           program_file.string(), replaced.error().message()));
    }
    // The new program is in place; a folder that cannot be flushed only leaves the rename to
    // the file system's own time.
    (void)platform::sync_directory(folder);
    return {};
}

// Must not run while replace_program_file works on the same program: the file being written there
// matches the pattern and would be removed.
void remove_staged_program_files(const std::filesystem::path& program_file) {
    const std::string prefix = staged_prefix(program_file);
    std::error_code error;
    std::filesystem::directory_iterator entry(program_file.parent_path(), error);
    // A folder that cannot be opened or read further ends the pass without a report; what is left
    // waits for the next call.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!is_staged_name(entry->path().filename().string(), prefix)) {
            continue;
        }
        // The entry itself, not what a link of that name points to.
        std::error_code status_error;
        if (!std::filesystem::is_regular_file(entry->symlink_status(status_error))) {
            continue;
        }
        std::error_code ignored;
        // One file that cannot be removed does not keep the others from being tried.
        std::filesystem::remove(entry->path(), ignored);
    }
}

} // namespace zuv::app_update
