// The journaled edit of an agent's MCP configuration file.

#include "installer/config_edit/write_mcp_config.hpp"

#include <filesystem>
#include <iostream>
#include <optional>

#include "installer/backups/config_backup.hpp"
#include "installer/backups/prune_backups.hpp"
#include "installer/config_edit/config_file.hpp"
#include "installer/config_edit/created_config.hpp"
#include "installer/config_edit/merge_mcp_entry.hpp"
#include "installer/fingerprint/content_digest.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "installer/journal/config_change.hpp"
#include "installer/journal/journaled_change.hpp"
#include "platform/failpoints.hpp"
#include "storage/created/mcp_only_config.hpp"

namespace zuv::installer {
namespace {

// Remove and disable edit the file in the same way; they differ in decide_outcome(), where only
// remove looks at the created-files list.
bool takes_out(ActivityAction action) {
    return action == ActivityAction::remove || action == ActivityAction::disable;
}

// What the file is to hold after the edit (none: deleted), and whether the created-files
// entry goes.
struct Outcome {
    // No value means that the file is deleted; an empty string would be a file without content.
    std::optional<std::string> content;
    bool forget_created = false;
};

Outcome decide_outcome(storage::CreatedFiles& created, const std::filesystem::path& path,
                       const agents::Agent& agent, ActivityAction action, std::string new_text) {
    if (action != ActivityAction::remove) {
        return {std::move(new_text), false};
    }
    const std::optional<storage::CreatedFile> entry = created.find_created_file(path);
    // The restored state replaces the merged text entirely. When `before` is empty the file goes
    // away, and in both cases its entry has done its work.
    if (const auto restore = created_file_to_restore(entry, agent, new_text)) {
        return {restore->before, true};
    }
    if (entry) {
        // Worked out before new_text is moved into the result. The entry stays while the file
        // holds nothing but MCP configuration, and goes once there is other content in it.
        const bool only_mcp =
            storage::config_holds_only_mcp(created_check_format(agent.format), new_text, true);
        return {std::move(new_text), !only_mcp};
    }
    return {std::move(new_text), false};
}

} // namespace

std::expected<void, std::string>
write_mcp_config(storage::Workspace& workspace, storage::CreatedFiles& created,
                 const storage::Installed& record, const agents::Agent& agent,
                 ActivityAction action, std::optional<std::string> replaces, std::time_t now) {
    const storage::TrustedBases bases = trusted_bases(workspace);
    // The record's path is checked before anything is read from it or written to it.
    if (auto checked = check_install_path(record, agent, bases); !checked) {
        return std::unexpected(checked.error());
    }
    const std::filesystem::path path(record.path);
    // Two layers: an error means that the read failed, an empty optional that there is no file. A
    // missing file is merged as empty text, gets no backup and leaves the change's `before` unset.
    auto bytes = read_config_file(path);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (*bytes) {
        if (auto utf8 = check_config_utf8(**bytes); !utf8) {
            return std::unexpected(utf8.error());
        }
    }
    if (platform::failpoint_fires("mcp_config.read")) {
        return std::unexpected(std::string("failpoint mcp_config.read"));
    }
    if (!record.key) {
        return std::unexpected(std::string(missing_mcp_key_text));
    }
    if (!record.config) {
        return std::unexpected(std::string(missing_mcp_record_text));
    }
    // A view into `bytes`, which must therefore stay unchanged until the function ends.
    const std::string_view text = *bytes ? std::string_view(**bytes) : std::string_view();
    auto new_text = merge_mcp_entry(text, agent, *record.key, *record.config, takes_out(action),
                                    record.createdMap);
    if (!new_text) {
        return std::unexpected(new_text.error());
    }
    // new_text is moved from here on; only `outcome` holds the text to write.
    const Outcome outcome = decide_outcome(created, path, agent, action, std::move(*new_text));

    // The backup takes the bytes that were read, not a fresh copy of the file, so it matches the
    // digest in the journal. If it fails, the edit stops before the file is touched.
    if (*bytes) {
        auto backup = write_config_backup(workspace.dataDir, bases, agent.id, path, **bytes, now);
        if (!backup) {
            return std::unexpected(backup.error());
        }
        prune_config_backups(workspace.dataDir, now);
    }

    // An unset digest stands for a file that does not exist: no `before` when the edit creates it,
    // no `after` when it deletes it.
    ConfigChange change;
    if (*bytes) {
        change.before = sha256_hex(**bytes);
    }
    if (outcome.content) {
        change.after = sha256_hex(*outcome.content);
    }
    auto journal = build_pending_change(action, record, Change(change), std::move(replaces));
    if (!journal) {
        return std::unexpected(journal.error());
    }
    // What the file must still hold when the change is applied; none when it was absent at the
    // read. Both views point into `bytes` and `outcome`, which outlive the call.
    std::optional<std::string_view> expected;
    if (*bytes) {
        expected = **bytes;
    }
    std::optional<std::string_view> content;
    if (outcome.content) {
        content = *outcome.content;
    }
    if (auto applied = apply_config_change(workspace, *journal, path, expected, content);
        !applied) {
        return std::unexpected(applied.error());
    }

    // Done only after the file has been changed, so a failed edit keeps its entry. A failure here
    // is just reported: the edit is already in place, and an error result would tell the caller
    // otherwise.
    if (outcome.forget_created) {
        auto forgotten = platform::failpoint_fires("mcp_config.forget")
                             ? std::expected<void, std::string>(
                                   std::unexpect, std::string("failpoint mcp_config.forget"))
                             : created.forget_created_file(path);
        if (!forgotten) {
            std::cerr << "ZUV skills could not update its created-files list: " << forgotten.error()
                      << "\n";
        }
    }
    return {};
}

} // namespace zuv::installer
