#pragma once
// Replacing or deleting an agent's configuration file through the journal.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "installer/journal/pending_change.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// `journal` holds a ConfigChange about the record whose `path` is `path`. The file must still
// hold `expected` (none: still missing), else "Ayar dosyası başka bir uygulama tarafından
// değiştirildi. Tekrar deneyin."; then `content` replaces it through write_file_atomic, or
// none deletes it, and its folder is flushed. Runs in the journal's frame
// (run_journaled_change). Failpoint "change.config".
[[nodiscard]] std::expected<void, std::string>
apply_config_change(storage::Workspace& workspace, const PendingChange& journal,
                    const std::filesystem::path& path, std::optional<std::string_view> expected,
                    std::optional<std::string_view> content);

} // namespace zuv::installer
