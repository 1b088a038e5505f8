/*
 * Carries the store between state.json and memory. Loading makes the folder, reads under a size
 * cap and parses; saving turns the store into bytes before it hands them to the atomic writer. The
 * loaded Workspace keeps the paths that saving needs.
 */
#include "storage/workspace.hpp"

#include "platform/make_directories.hpp"
#include "storage/atomic_write.hpp"
#include "storage/optional_file.hpp"

namespace zuv::storage {
namespace {

constexpr unsigned data_folder_mode = 0700;

} // namespace

std::expected<Workspace, std::string> load_store(const std::filesystem::path& home,
                                                 const std::filesystem::path& data_dir,
                                                 std::shared_ptr<const catalog::Catalog> catalog) {
    if (auto made = platform::make_directories(data_dir, data_folder_mode); !made) {
        return std::unexpected(made.error().message());
    }
    auto bytes = read_optional_file(data_dir / store_file_name, state_file_size_limit);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    Store store;
    // Only an absent file leaves the store at its defaults. One that exists must parse, so a
    // damaged record is reported and not taken for an empty one.
    if (*bytes) {
        auto read = read_store(**bytes);
        if (!read) {
            return std::unexpected("Kurulum kaydı okunamadı: " + read.error().to_string());
        }
        store = std::move(*read);
    }
    return Workspace{home, data_dir, std::move(store), std::move(catalog)};
}

std::expected<void, std::string> save_store(const Workspace& workspace) {
    auto bytes = write_store(workspace.store);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return write_file_atomic(workspace.dataDir / store_file_name, *bytes,
                             TrustedBases{workspace.home, workspace.dataDir});
}

std::expected<Workspace, std::string>
load_workspace_snapshot(const std::filesystem::path& home, const std::filesystem::path& data_dir,
                        std::shared_ptr<const catalog::Catalog> catalog) {
    // As this is a full load, it also creates a missing data folder. The store is the snapshot's
    // own; the catalogue is shared.
    return load_store(home, data_dir, std::move(catalog));
}

} // namespace zuv::storage
