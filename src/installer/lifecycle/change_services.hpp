#pragma once
// What a removal or a switch uses besides the workspace: the created-files list and the
// recovery of an interrupted change that every body runs first.

#include "installer/recipes/install_item_body.hpp"
#include "storage/created/created_files.hpp"

namespace zuv::installer {

struct ChangeServices {
    storage::CreatedFiles& created;
    PendingChangeRecovery recover; // empty: nothing to recover
};

// The recovery first; its error ends the body unchanged.
[[nodiscard]] inline std::expected<void, std::string>
recover_first(const PendingChangeRecovery& recover, storage::Workspace& workspace) {
    if (!recover) {
        return {};
    }
    return recover(workspace);
}

} // namespace zuv::installer
