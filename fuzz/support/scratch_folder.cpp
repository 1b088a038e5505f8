/*
 * Picks a base folder, has mkdtemp create a uniquely named folder in it, and deletes that folder
 * with all its contents in the destructor.
 */
#include "support/scratch_folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zuv::fuzz {
namespace {

std::filesystem::path base_folder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

} // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = (base_folder() / "zuv-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("zuv fuzz: cannot make a scratch folder");
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // The overload with an error code is used because a destructor must not throw; a failed
    // removal is ignored.
    std::filesystem::remove_all(path_, error);
}

} // namespace zuv::fuzz
