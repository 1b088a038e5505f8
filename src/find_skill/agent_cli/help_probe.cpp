#include "find_skill/agent_cli/help_probe.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <unicode/utf8.h>

#include "find_skill/unicode_text.hpp"

namespace zuv::find_skill {
namespace {

constexpr std::string_view cut_characters = ",=|[]()<>";

bool is_cut(char32_t c) {
    return (c < 0x80 && cut_characters.find(static_cast<char>(c)) != std::string_view::npos) ||
           is_white_space(c);
}

// Whether the character that ends at `end` cuts the text (true at the start).
bool cut_before(std::string_view text, std::size_t end) {
    if (end == 0) {
        return true;
    }
    auto index = static_cast<int32_t>(end);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, index, c);
    return c >= 0 && is_cut(static_cast<char32_t>(c));
}

// Whether the character that begins at `begin` cuts the text (true at the end).
bool cut_after(std::string_view text, std::size_t begin) {
    if (begin == text.size()) {
        return true;
    }
    auto index = static_cast<int32_t>(begin);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()),
            c);
    return c >= 0 && is_cut(static_cast<char32_t>(c));
}

} // namespace

std::optional<std::string> probe_help_text(const platform::AgentLaunch& launch,
                                           const std::filesystem::path& folder,
                                           std::span<const std::string_view> args) {
    std::vector<std::string> words(args.begin(), args.end());
    words.emplace_back("--help");
    const auto run = platform::run_agent_cli(launch, folder, words, help_probe_limit);
    if (!run || !run->success) {
        return std::nullopt;
    }
    return run->stdout_text + "\n" + run->stderr_text;
}

bool help_lists_flag(std::string_view text, std::string_view flag) {
    // A piece never holds a cut character, so neither can a flag that is listed.
    if (flag.empty() || std::ranges::any_of(code_points(flag), is_cut)) {
        return false;
    }
    for (std::size_t at = text.find(flag); at != std::string_view::npos;
         at = text.find(flag, at + 1)) {
        if (cut_before(text, at) && cut_after(text, at + flag.size())) {
            return true;
        }
    }
    return false;
}

} // namespace zuv::find_skill
