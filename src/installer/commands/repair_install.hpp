#pragma once
// The `repair_install` command: the record found in a fresh snapshot of state.json and its
// catalogue entry looked up outside the lock, the entry's live record refreshed and its pin
// checked as for an install, then the repair under the workspace lock with the install's
// progress events. No hook runs.

#include <expected>
#include <string>
#include <string_view>

#include "installer/commands/install_item.hpp"
#include "storage/install_records.hpp"

namespace zuv::installer {

// The snapshot's reading error, "Kurulum kaydı bulunamadı." (also when the catalogue holds the
// item), a turned-off record's refusal and find_catalog_entry's text all come before any
// request or change; then refresh_and_check_pin and repair_install_body.
[[nodiscard]] std::expected<storage::Installed, std::string>
repair_install(const InstallCommandSources& sources, std::string_view record_id);

} // namespace zuv::installer
