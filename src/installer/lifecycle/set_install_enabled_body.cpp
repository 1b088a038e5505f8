/*
 * Brings one install into the asked state and answers with its record; recovery comes before the
 * lookup, so the state compared is the recovered one.
 */
#include "installer/lifecycle/set_install_enabled_body.hpp"

#include "base/try.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/switch_install_enabled.hpp"

namespace zuv::installer {

std::expected<storage::Installed, std::string>
set_install_enabled_body(storage::Workspace& workspace, const ChangeServices& services,
                         std::string_view id, bool enabled) {
    ZUV_TRY(recover_first(services.recover, workspace));
    storage::Installed record = ZUV_TRY(find_install_record(workspace.store, id));
    // The two flags are opposites, so unequal means nothing to do: `disabled` false with `enabled`
    // true returns here, true with true goes on.
    if (record.disabled != enabled) {
        return record;
    }
    const agents::Agent agent = ZUV_TRY(find_record_agent(workspace.home, record));
    ZUV_TRY(switch_install_enabled(workspace, services.created, record, agent, enabled));
    record.disabled = !enabled;
    return record;
}

} // namespace zuv::installer
