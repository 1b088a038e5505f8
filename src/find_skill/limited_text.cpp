/*
 * Reads a file in chunks into memory, stopping one byte past the limit, and hands it over only if
 * it is short enough and valid UTF-8.
 */
#include "find_skill/limited_text.hpp"

#include <array>

#include "platform/regular_file.hpp"
#include "storage/linked_target.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {

std::optional<std::string> read_text_limited(const std::filesystem::path& path, std::size_t limit) {
    if (!storage::refuse_linked_target(path, {})) {
        return std::nullopt;
    }
    auto reader = platform::RegularFileReader::open(path);
    if (!reader) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 65536> buffer{};
    while (text.size() <= limit) {
        // The extra byte tells a full file from a longer one: with a limit of 65,536 the second
        // read asks for 1 byte, and getting it means refusal. The room is at least 1, so a read of
        // 0 means the end.
        const std::size_t room = std::min(buffer.size(), limit + 1 - text.size());
        const auto got = reader->read(std::span(buffer.data(), room));
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        text.append(buffer.data(), *got);
    }
    if (text.size() > limit || !text::is_well_formed_utf8(text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace zuv::find_skill
