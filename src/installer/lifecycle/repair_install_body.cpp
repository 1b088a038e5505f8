/*
 * Checks that an install is really gone and then hands over to the ordinary install with the old
 * record's id. The record, its state, the item and the path are judged first, then the disk or the
 * configuration is looked at, and nothing is written by this code itself before install_item_body,
 * apart from what the recovery does.
 */
#include "installer/lifecycle/repair_install_body.hpp"

#include "agents/agent_config.hpp"
#include "base/try.hpp"
#include "installer/config_edit/config_file.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/lifecycle/change_services.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/record_mcp_entry.hpp"
#include "platform/entry_info.hpp"
#include "storage/optional_file.hpp"

namespace zuv::installer {
namespace {

// Success means the path is empty; finding anything there, even a plain file, is the refusal.
std::expected<void, std::string> require_missing_skill(const storage::Installed& record) {
    auto existing = platform::entry_info(record.path);
    if (existing) {
        return std::unexpected(std::string(skill_present_text));
    }
    // Just "no such file" proves the folder missing. Another error, such as a denied permission,
    // leaves open whether something is there, so it ends the repair.
    if (existing.error() != std::errc::no_such_file_or_directory) {
        return std::unexpected(existing.error().message());
    }
    return {};
}

std::expected<void, std::string> require_missing_entry(const storage::Installed& record,
                                                       const agents::Agent& agent) {
    const std::optional<std::string> bytes =
        ZUV_TRY(read_config_file(record.path));
    // The view points into `bytes`, which has to live as long as `text` is used. A missing file
    // becomes an empty text and takes the same way through the parser as an empty file.
    const std::string_view text = bytes ? std::string_view(*bytes) : std::string_view();
    ZUV_TRY(check_config_utf8(text));
    const agents::AgentConfig config = ZUV_TRY(agents::parse_agent_config(agent, text));
    if (find_record_mcp_entry(config, agent, record.key.value_or(""))) {
        return std::unexpected(std::string(mcp_present_text));
    }
    return {};
}

} // namespace

std::expected<storage::Installed, std::string>
repair_install_body(storage::Workspace& workspace, const InstallServices& services,
                    std::string_view record_id, const catalog::Item& item,
                    std::optional<bool> verified, const ProgressCallback& progress) {
    ZUV_TRY(recover_first(services.recover, workspace));
    const storage::Installed record = ZUV_TRY(find_install_record(workspace.store, record_id));
    if (record.disabled) {
        return std::unexpected(std::string(repair_of_disabled_text));
    }
    // Without this the old record would be dropped in favour of an install of some other item.
    if (item.id != record.itemId) {
        return std::unexpected(std::string(repair_item_mismatch_text));
    }
    const agents::Agent agent = ZUV_TRY(find_record_agent(workspace.home, record));
    ZUV_TRY(check_install_path(record, agent, trusted_bases(workspace)));
    if (record.type == "skill") {
        ZUV_TRY(require_missing_skill(record));
    } else {
        ZUV_TRY(require_missing_entry(record, agent));
    }
    // The last argument makes this a replacement: it names the record that the install's commit
    // drops.
    return install_item_body(workspace, services, item, record.agentId, verified, progress,
                             record.id);
}

} // namespace zuv::installer
