/*
 * Keeps the update record as a JSON file. Reading gives none alike for a missing, oversized or
 * malformed file, while saving reports the text of the step that failed. A save writes a temporary
 * file and then swaps it in, so a failed write leaves the previous record in place.
 */
#include "app_update/update_record.hpp"

#include <system_error>

#include "json/record.hpp"
#include "platform/bounded_read.hpp"
#include "storage/temporary_sibling.hpp"

namespace zuv::app_update {
namespace {

// Twenty attempts with their notes stay far below this.
constexpr std::size_t record_size_limit = 4 * 1024 * 1024;

std::unexpected<std::string> system_failure(const std::error_code& error) {
    return std::unexpected(error.message());
}

} // namespace

std::optional<Record> parse_update_record(std::string_view text) {
    auto record = json::read<Record>(text, json::strict());
    if (!record) {
        return std::nullopt;
    }
    return std::move(*record);
}

std::optional<Record> read_update_record(const std::filesystem::path& data_dir) {
    auto text = platform::read_file_bounded(data_dir / update_record_name, record_size_limit);
    if (!text) {
        return std::nullopt;
    }
    return parse_update_record(*text);
}

std::expected<void, std::string> save_update_record(const std::filesystem::path& path,
                                                    const Record& record) {
    const std::string text = json::dump(record, json::Style::pretty);
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder. The
    // temporary file lies in the target's own folder because a rename does not work across file
    // systems.
    auto file = storage::TemporarySibling::create(folder.empty() ? "." : folder, 0644);
    if (!file) {
        return std::unexpected(std::move(file.error()));
    }
    if (auto written = file->file().write_all(text); !written) {
        return system_failure(written.error());
    }
    // Synced before the rename, since a crash could otherwise leave the final name on incomplete
    // data.
    if (auto synced = file->file().sync(); !synced) {
        return system_failure(synced.error());
    }
    if (auto renamed = file->replace(path); !renamed) {
        return system_failure(renamed.error());
    }
    return {};
}

} // namespace zuv::app_update
