#include "reports/private_file.hpp"

#include "storage/atomic_write.hpp"
#include "storage/optional_file.hpp"

namespace zuv::reports {

std::optional<std::string> read_private_file(const ReportsState& state, std::string_view name) {
    auto bytes =
        storage::read_optional_file(state.privateDir / name, storage::state_file_size_limit);
    if (!bytes) {
        return std::nullopt;
    }
    return std::move(*bytes);
}

std::expected<void, std::string> write_private_file(const ReportsState& state,
                                                    std::string_view name, std::string_view bytes) {
    // The data folder is the program's own; links below it are refused.
    const storage::TrustedBases bases{.home = {}, .data_dir = state.privateDir.parent_path()};
    return storage::write_file_atomic(state.privateDir / name, bytes, bases,
                                      storage::NewFileAccess::Private);
}

} // namespace zuv::reports
