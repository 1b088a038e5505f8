#include "find_skill/health/probe_writable.hpp"

#include <array>
#include <string_view>
#include <system_error>

#include "platform/exclusive_file.hpp"
#include "platform/system_random.hpp"

namespace zuv::find_skill {
namespace {

constexpr std::string_view name_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t name_length = 6;

} // namespace

std::string random_probe_name() {
    std::array<unsigned char, name_length> bytes{};
    std::string name(probe_prefix);
    if (!platform::fill_system_random(bytes)) {
        // A taken name only costs another attempt, so a weak name is no harm here.
        bytes.fill(0);
    }
    for (const unsigned char byte : bytes) {
        // 62 letters: 256 % 62 leaves a slight bias, which names of a file that lives for a
        // moment can bear.
        name += name_letters[byte % name_letters.size()];
    }
    return name;
}

bool probe_writable(const std::filesystem::path& folder,
                    const std::function<std::string()>& next_name) {
    for (int attempt = 0; attempt < probe_name_attempts; ++attempt) {
        const std::filesystem::path probe = folder / next_name();
        const auto created = platform::create_new_empty_file(probe);
        if (created) {
            std::error_code ignored;
            std::filesystem::remove(probe, ignored);
            return true;
        }
        if (created.error() != std::errc::file_exists) {
            return false;
        }
    }
    return false;
}

} // namespace zuv::find_skill
