/*
 * Builds the journal of one agent change and converts it to JSON text and back. The text written
 * here is what recovery later parses to finish or drop an interrupted change, so the writer
 * rejects anything that is not UTF-8 instead of handing out a journal that could not be read
 * again. Reading and writing the journal file itself is left to the callers.
 */
#include "installer/journal/pending_change.hpp"

#include <utility>

#include "installer/records/now_text.hpp"
#include "json/record.hpp"
#include "platform/uuid.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::installer {
namespace {

constexpr std::size_t journal_max_depth = 128;
constexpr char invalid_path_text[] = "path contains invalid UTF-8 characters";

} // namespace

std::filesystem::path pending_change_path(const std::filesystem::path& data_dir) {
    return data_dir / pending_change_file_name;
}

std::expected<PendingChange, std::string>
build_pending_change(ActivityAction action, const storage::Installed& record, Change change,
                     std::optional<std::string> replaces) {
    // Recovery looks for this id in the history to tell whether the change was already committed,
    // so each journal needs a fresh one.
    auto activity_id = platform::new_uuid_v4();
    if (!activity_id) {
        return std::unexpected(std::move(activity_id.error()));
    }
    return PendingChange{.action = action,
                         .activity_id = std::move(*activity_id),
                         .at = now_text(),
                         .record = record,
                         .change = std::move(change),
                         .replaces = std::move(replaces)};
}

std::expected<std::string, std::string> pending_change_json(const PendingChange& journal) {
    // For a configuration edit this is null and only the record's path is checked. Testing the
    // paths before the dump gives them their own message, apart from the general one below.
    const auto* skill = std::get_if<SkillChange>(&journal.change);
    if (!text::is_well_formed_utf8(journal.record.path) ||
        (skill != nullptr && !text::is_well_formed_utf8(skill->working))) {
        return std::unexpected(std::string(invalid_path_text));
    }
    std::string out = json::dump(journal);
    // Every other text came from JSON or from the program; a journal the reader would refuse
    // is never written.
    if (!text::is_well_formed_utf8(out)) {
        return std::unexpected(std::string("journal contains invalid UTF-8 text"));
    }
    return out;
}

std::expected<PendingChange, std::string> read_pending_change(std::string_view bytes) {
    auto journal = json::read<PendingChange>(bytes, json::strict(journal_max_depth));
    if (!journal) {
        return std::unexpected(journal.error().to_string());
    }
    return std::move(*journal);
}

} // namespace zuv::installer
