/*
 * Reads, replaces and deletes single files by their name within the private reports folder.
 * Writing has two halves: prepare_private_file makes the replacement ready and commit() puts it in
 * place. write_private_file runs both in a row, while a caller such as prepare_outbox passes the
 * prepared replacement on and leaves the commit to others.
 */
#include "reports/private_file.hpp"

#include <system_error>

#include "storage/atomic_write.hpp"
#include "storage/optional_file.hpp"

namespace zuv::reports {

std::optional<std::string> read_private_file(const ReportsState& state, std::string_view name) {
    auto bytes = storage::read_optional_file(state.privateDir / name, storage::no_size_limit);
    if (!bytes) {
        return std::nullopt;
    }
    // A missing file is a successful read with an empty inner optional, so it too comes out as
    // none.
    return std::move(*bytes);
}

std::expected<storage::PreparedReplacement, std::string>
prepare_private_file(const ReportsState& state, std::string_view name, std::string_view bytes) {
    // The data folder is the program's own; links below it are refused.
    const storage::TrustedBases bases{.home = {}, .data_dir = state.privateDir.parent_path()};
    return storage::prepare_file_replacement(state.privateDir / name, bytes, bases,
                                             storage::NewFileAccess::Private);
}

std::expected<void, std::string> write_private_file(const ReportsState& state,
                                                    std::string_view name, std::string_view bytes) {
    auto prepared = prepare_private_file(state, name, bytes);
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    // commit() is called on the moved value: a prepared replacement is used up by it.
    return std::move(*prepared).commit();
}

std::expected<void, std::string> remove_private_file(const ReportsState& state,
                                                     std::string_view name) {
    std::error_code error;
    std::filesystem::remove(state.privateDir / name, error);
    // The standard call already treats a missing file as no error; this test also accepts a system
    // that reports it as one.
    if (error && error != std::errc::no_such_file_or_directory) {
        return std::unexpected(error.message());
    }
    return {};
}

} // namespace zuv::reports
