#pragma once
// The engine's input as text, and as parts: the seeds of targets that take several texts at
// once write them one after the other, each part ending at a line that holds only "---8<---".

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zuv::fuzz {

inline std::string_view input_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Exactly `count` parts: missing ones are empty, and the last takes the rest of the text.
inline std::vector<std::string_view> input_parts(std::string_view text, std::size_t count) {
    constexpr std::string_view separator = "\n---8<---\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    parts.push_back(text);
    parts.resize(count);
    return parts;
}

} // namespace zuv::fuzz
