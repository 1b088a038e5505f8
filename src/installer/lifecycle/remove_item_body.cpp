/*
 * Removes an install in a fixed order: recovery, record, agent, turning on if disabled, the
 * removal, then the tidying of folders. An error in any step before the tidying ends the body
 * there, so each step builds on the success of those before it.
 */
#include "installer/lifecycle/remove_item_body.hpp"

#include <filesystem>
#include <iostream>

#include "base/try.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/journal/skill_changes.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/switch_install_enabled.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

// By the time this runs the install is gone, so a failure is written out and not returned; an
// error here would make a finished removal look failed.
void tidy_created_folders(storage::CreatedFiles& created, const storage::Installed& record) {
    auto tidied =
        platform::failpoint_fires("remove.tidy")
            ? std::expected<void, std::string>(std::unexpect, std::string("failpoint remove.tidy"))
            : created.remove_created_dirs(std::filesystem::path(record.path).parent_path());
    if (!tidied) {
        std::cerr << "ZUV skills could not tidy agent folders: " << tidied.error() << '\n';
    }
}

} // namespace

std::expected<void, std::string> remove_item_body(storage::Workspace& workspace,
                                                  const ChangeServices& services,
                                                  std::string_view id) {
    ZUV_TRY(recover_first(services.recover, workspace));
    storage::Installed record = ZUV_TRY(find_install_record(workspace.store, id));
    const agents::Agent agent = ZUV_TRY(find_record_agent(workspace.home, record));
    // The removal works on the record's own path, and a disabled skill's folder does not lie
    // there. When the removal after this fails, the install stays turned on.
    if (record.disabled) {
        ZUV_TRY(switch_install_enabled(workspace, services.created, record, agent, true));
        // The stored record as the enable left it.
        record = ZUV_TRY(find_install_record(workspace.store, id));
    }
    if (record.type == "skill") {
        ZUV_TRY(apply_skill_removal(workspace, record));
    } else {
        ZUV_TRY(
            write_mcp_config(workspace, services.created, record, agent, ActivityAction::remove));
    }
    tidy_created_folders(services.created, record);
    return {};
}

} // namespace zuv::installer
