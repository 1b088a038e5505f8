/*
 * Supplies the one guarded step that run_journaled_change carries out between writing the journal
 * and committing. The step compares the file with what the caller last saw, then writes or deletes
 * it. An error from it means the file is as before and the journal is dropped, so once the file
 * has changed only a FileChangeDone may be returned.
 */
#include "installer/journal/config_change.hpp"

#include "installer/journal/journaled_change.hpp"
#include "platform/durable_file.hpp"
#include "platform/entry_removal.hpp"
#include "platform/failpoints.hpp"
#include "storage/atomic_write.hpp"
#include "storage/optional_file.hpp"

namespace zuv::installer {
namespace {

constexpr char changed_elsewhere_text[] =
    "Ayar dosyası başka bir uygulama tarafından değiştirildi. Tekrar deneyin.";

std::expected<FileChangeDone, std::string> unchanged(std::string text) {
    return std::unexpected(std::move(text));
}

} // namespace

std::expected<void, std::string> apply_config_change(storage::Workspace& workspace,
                                                     const PendingChange& journal,
                                                     const std::filesystem::path& path,
                                                     std::optional<std::string_view> expected,
                                                     std::optional<std::string_view> content) {
    const storage::TrustedBases bases = trusted_bases(workspace);
    // The lambda captures by reference, which holds because the frame calls it before returning.
    return run_journaled_change(
        workspace, journal, [&]() -> std::expected<FileChangeDone, std::string> {
            if (auto safe = storage::refuse_linked_target(path, bases); !safe) {
                return unchanged(std::move(safe.error()));
            }
            // Read inside the step, after the journal is on disk, to keep the time between the
            // comparison and the write short.
            auto current = storage::read_optional_file(path, storage::no_size_limit);
            if (!current) {
                return unchanged(std::move(current.error()));
            }
            // Presence is compared first, so both sides hold a value when the texts are compared.
            // With `expected` none and a file now there, true != false refuses the change; an
            // empty `expected` still requires a file.
            if (current->has_value() != expected.has_value() ||
                (expected && **current != *expected)) {
                return unchanged(changed_elsewhere_text);
            }
            if (platform::failpoint_fires("change.config")) {
                return unchanged("failpoint change.config");
            }
            // Empty content is not the same as none: it writes an empty file, while none deletes
            // the file.
            if (content) {
                if (auto written = storage::write_file_atomic(path, *content, bases); !written) {
                    return unchanged(std::move(written.error()));
                }
            } else if (auto removed = platform::remove_file(path); !removed) {
                return unchanged(removed.error().message());
            }
            // The new state of the file is in place and stands; only its folder's flush is
            // left.
            if (auto synced = platform::sync_directory(path.parent_path()); !synced) {
                return FileChangeDone{synced.error().message()};
            }
            return FileChangeDone{};
        });
}

} // namespace zuv::installer
