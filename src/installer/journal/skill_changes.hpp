#pragma once
// Moving skill folders through the journal: into place for an install, aside for a removal,
// between the skills folder and the data folder's `disabled` folder for a disable or enable.
// Each move is one rename that replaces nothing, with both parent folders flushed after it.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// Moves the staging folder to the record's `path` (the record carries `path` and `hash`).
// "Kurulum sırasında hedef klasör oluşturulmuş. Dosyalar korundu." when anything is at the
// path already. The staging folder is left to the caller when the move does not happen.
// `replaces`: the id of the record a repair installs this one in place of, dropped by the
// commit. Failpoint "change.skill_install".
[[nodiscard]] std::expected<void, std::string>
apply_skill_install(storage::Workspace& workspace, const storage::Installed& record,
                    const std::filesystem::path& staging,
                    std::optional<std::string> replaces = std::nullopt);

// Moves the record's folder to ".zuv-remove-" and a new UUID beside it, commits, then deletes
// the moved folder. "Skill dosyaları değişmiş. Dosyalarını korumak için kaldırma durduruldu."
// when the folder is missing, the record has no `hash` or the folder's fingerprint differs.
// Failpoint "change.skill_removal".
[[nodiscard]] std::expected<void, std::string>
apply_skill_removal(storage::Workspace& workspace, const storage::Installed& record);

struct SkillMove {
    std::filesystem::path source;
    std::filesystem::path destination;
};

// `journal` is a disable or enable of a record with a SkillChange; disable moves the record's
// `path` to the working folder, enable the working folder back to the `path` ("Invalid agent
// transaction staging path." for a move that is not that one). "Skill dosyaları değişmiş.
// Dosyalarını korumak için işlem durduruldu." when the record has no `hash` or the source's
// fingerprint is missing or differs. Failpoint "change.skill_files".
[[nodiscard]] std::expected<void, std::string>
apply_skill_files_change(storage::Workspace& workspace, const PendingChange& journal,
                         const SkillMove& move);

} // namespace zuv::installer
