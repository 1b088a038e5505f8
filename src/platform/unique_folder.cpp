#include "platform/unique_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/unique_fd.hpp"

namespace zuv::platform {
namespace {

// The process's umask as the kernel reports it; umask(2) itself cannot be read without
// setting it, which would race with other threads creating files.
std::optional<mode_t> current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:")) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(line.c_str() + 6, &end, 8);
            if (end == line.c_str() + 6 || value > 0777) {
                return std::nullopt;
            }
            return static_cast<mode_t>(value);
        }
    }
    return std::nullopt;
}

} // namespace

std::expected<std::filesystem::path, std::error_code>
make_unique_folder(const std::filesystem::path& parent, std::string_view prefix) {
    std::string name_template = (parent / std::string(prefix)).native() + "XXXXXX";
    if (::mkdtemp(name_template.data()) == nullptr) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    std::filesystem::path folder(std::move(name_template));
    // Without a readable umask the folder keeps mkdtemp's private bits.
    if (const std::optional<mode_t> mask = current_umask()) {
        auto fd = open_descriptor(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        std::error_code failed = fd ? std::error_code() : fd.error();
        if (fd && ::fchmod(fd->get(), 0777 & ~*mask) != 0) {
            failed = std::error_code(errno, std::system_category());
        }
        if (failed) {
            // The caller never learns the name: the empty folder must not stay.
            (void)::rmdir(folder.c_str());
            return std::unexpected(failed);
        }
    }
    return folder;
}

} // namespace zuv::platform
