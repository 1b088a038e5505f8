/*
 * Builds the null-terminated argument array that execv wants and reports errno as text if the call
 * comes back.
 */
#include "platform/process_replace.hpp"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace zuv::platform {

std::string replace_process(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments) {
    // Copied because execv takes pointers to non-const characters; the copies must outlive argv,
    // which only points into them.
    std::vector<std::string> owned = arguments;
    if (owned.empty()) {
        owned.push_back(program.string());
    }
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (std::string& argument : owned) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return std::error_code(errno, std::generic_category()).message();
}

} // namespace zuv::platform
