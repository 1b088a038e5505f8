#include "installer/lifecycle/repair_install_body.hpp"

#include <iostream>

#include "agents/agent_config.hpp"
#include "base/try.hpp"
#include "installer/config_edit/config_file.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/lifecycle/change_services.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/record_mcp_entry.hpp"
#include "platform/entry_info.hpp"
#include "platform/failpoints.hpp"
#include "storage/optional_file.hpp"

namespace zuv::installer {
namespace {

std::expected<void, std::string> require_missing_skill(const storage::Installed& record) {
    auto existing = platform::entry_info(record.path);
    if (existing) {
        return std::unexpected(std::string(skill_present_text));
    }
    if (existing.error() != std::errc::no_such_file_or_directory) {
        return std::unexpected(existing.error().message());
    }
    return {};
}

std::expected<void, std::string> require_missing_entry(const storage::Installed& record,
                                                       const agents::Agent& agent) {
    const std::optional<std::string> bytes =
        ZUV_TRY(read_config_file(record.path, storage::state_file_size_limit));
    const std::string_view text = bytes ? std::string_view(*bytes) : std::string_view();
    ZUV_TRY(check_config_utf8(text));
    const agents::AgentConfig config = ZUV_TRY(agents::parse_agent_config(agent, text));
    if (find_record_mcp_entry(config, agent, record.key.value_or(""))) {
        return std::unexpected(std::string(mcp_present_text));
    }
    return {};
}

// The old record back at the end of the list; the install's failure stays the answer.
void restore_record(storage::Workspace& workspace, storage::Installed record) {
    workspace.store.installed.push_back(std::move(record));
    auto saved = platform::failpoint_fires("repair.restore")
                     ? std::expected<void, std::string>(std::unexpect,
                                                        std::string("failpoint repair.restore"))
                     : storage::save_store(workspace);
    if (!saved) {
        std::cerr << "ZUV skills could not restore an install record: " << saved.error() << '\n';
    }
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

    storage::Store kept = workspace.store;
    std::erase_if(workspace.store.installed,
                  [&](const storage::Installed& stored) { return stored.id == record.id; });
    if (auto saved = storage::save_store(workspace); !saved) {
        workspace.store = std::move(kept);
        return std::unexpected(std::move(saved.error()));
    }
    auto installed =
        install_item_body(workspace, services, item, record.agentId, verified, progress);
    if (!installed) {
        restore_record(workspace, record);
    }
    return installed;
}

} // namespace zuv::installer
