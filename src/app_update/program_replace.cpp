#include "app_update/program_replace.hpp"

#include <array>
#include <system_error>

#include <fmt/format.h>

#include "platform/durable_file.hpp"
#include "platform/system_random.hpp"

namespace zuv::app_update {
namespace {

constexpr unsigned program_mode = 0755;

// ".{program}.update-{16 hex digits}" beside the program file.
std::expected<std::filesystem::path, std::string>
new_file_beside(const std::filesystem::path& program_file) {
    std::array<unsigned char, 8> random{};
    if (auto filled = platform::fill_system_random(random); !filled) {
        return std::unexpected("no random name for the new program file: " +
                               filled.error().message());
    }
    std::string suffix;
    for (const unsigned char byte : random) {
        suffix += fmt::format("{:02x}", byte);
    }
    return program_file.parent_path() /
           fmt::format(".{}.update-{}", program_file.filename().string(), suffix);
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
    if (auto mode = file.set_mode(program_mode); !mode) {
        return mode;
    }
    if (auto synced = file.sync(); !synced) {
        return synced;
    }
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

} // namespace zuv::app_update
