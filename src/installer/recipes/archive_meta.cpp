/*
 * Finds the version a zip archive states about itself, working on the archive bytes in memory.
 * Entries are walked in index order up to the first with the exact name; its head is read, and the
 * text must then pass as UTF-8, as a JSON object and as a string member. A miss at any step ends
 * in the same empty result, so the caller can't tell an absent file from a damaged one.
 */
#include "installer/recipes/archive_meta.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "installer/archive/zip_reader.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::installer {
namespace {

// The first meta_read_limit bytes of the entry, or none on a read error.
std::optional<std::string> read_head(ZipEntryStream& stream) {
    std::string bytes;
    std::array<char, 16'384> buffer{};
    while (bytes.size() < meta_read_limit) {
        // The last request is cut to what is left of the limit, so a longer entry ends at exactly
        // 65,536 bytes, for example after four full reads of 16,384.
        const std::size_t wanted = std::min(buffer.size(), meta_read_limit - bytes.size());
        auto got = stream.read(std::span<char>(buffer.data(), wanted));
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        bytes.append(buffer.data(), *got);
    }
    return bytes;
}

} // namespace

std::optional<std::string> archive_meta_version(std::string_view archive) {
    auto reader = ZipReader::open(archive);
    if (!reader) {
        return std::nullopt;
    }
    for (std::uint64_t index = 0; index < reader->entry_count(); ++index) {
        auto entry = reader->entry(index);
        // An unreadable entry is skipped like one of another name. Once the name matches, every
        // path returns, so a later duplicate is not looked at.
        if (!entry || entry->raw_name != "_meta.json") {
            continue;
        }
        auto stream = reader->open_entry(index);
        if (!stream) {
            return std::nullopt;
        }
        const auto bytes = read_head(*stream);
        if (!bytes || !text::is_well_formed_utf8(*bytes)) {
            return std::nullopt;
        }
        // The false argument turns parse exceptions off; bad JSON comes back as a discarded value
        // instead.
        const nlohmann::json meta = nlohmann::json::parse(*bytes, nullptr, false);
        if (meta.is_discarded() || !meta.is_object()) {
            return std::nullopt;
        }
        const auto version = meta.find("version");
        if (version == meta.end() || !version->is_string()) {
            return std::nullopt;
        }
        return version->get<std::string>();
    }
    return std::nullopt;
}

} // namespace zuv::installer
