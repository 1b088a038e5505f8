#pragma once
// The loaded store with what is needed to save it, and the locked slot that holds the one
// workspace the changing commands share.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "storage/guarded.hpp"
#include "storage/store.hpp"

namespace zuv::catalog {
struct Catalog;
} // namespace zuv::catalog

namespace zuv::storage {

struct Workspace {
    std::filesystem::path home;
    std::filesystem::path dataDir; // state.json lives here
    Store store;
    std::shared_ptr<const catalog::Catalog> catalog;
};

// Creates the data folder (0700) when missing and reads state.json there: a missing file is
// the empty store with the default preferences (nothing is written); an unreadable one fails
// with "Kurulum kaydı okunamadı: " and the reader's error; other failures with the system's
// text.
[[nodiscard]] std::expected<Workspace, std::string>
load_store(const std::filesystem::path& home, const std::filesystem::path& data_dir,
           std::shared_ptr<const catalog::Catalog> catalog);

// Replaces state.json whole with the workspace's store; after a failure the old file stands.
[[nodiscard]] std::expected<void, std::string> save_store(const Workspace& workspace);

// A fresh copy of what state.json holds now, for a command that only reads; it neither looks
// at nor locks the workspace slot, and is never saved.
[[nodiscard]] std::expected<Workspace, std::string>
load_workspace_snapshot(const std::filesystem::path& home, const std::filesystem::path& data_dir,
                        std::shared_ptr<const catalog::Catalog> catalog);

// Empty until the first overview fills it.
using WorkspaceSlot = Guarded<std::optional<Workspace>>;

inline constexpr std::string_view workspace_poisoned_text = "Could not access workspace data.";
inline constexpr std::string_view workspace_empty_text =
    "Load the workspace before changing agent files or preferences.";

// Runs `body(Workspace&)`, which returns a std::expected<T, std::string>, under the slot's
// lock; fails with the poisoned or the empty slot's text instead.
template <typename Body>
auto with_workspace(WorkspaceSlot& slot, Body&& body) -> std::invoke_result_t<Body&&, Workspace&> {
    using Result = std::invoke_result_t<Body&&, Workspace&>;
    auto held = slot.lock();
    if (!held) {
        return Result(std::unexpect, std::string(workspace_poisoned_text));
    }
    std::optional<Workspace>& workspace = **held;
    if (!workspace) {
        return Result(std::unexpect, std::string(workspace_empty_text));
    }
    return std::forward<Body>(body)(*workspace);
}

} // namespace zuv::storage
