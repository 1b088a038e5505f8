#pragma once
// The files of the private reports folder: read whole, or written whole through the atomic
// writer as private files (0600, missing folders 0700).

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "reports/reports_state.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::reports {

// The file's bytes, or none when it cannot be read for any reason (missing, a folder, no
// access). No size cap: these files are the program's own, and a cap would make a long
// measurement queue read as the defaults, which the next save would then write over.
std::optional<std::string> read_private_file(const ReportsState& state, std::string_view name);

[[nodiscard]] std::expected<void, std::string>
write_private_file(const ReportsState& state, std::string_view name, std::string_view bytes);
// The same write with the bytes flushed to their temporary file, put in place by commit().
[[nodiscard]] std::expected<storage::PreparedReplacement, std::string>
prepare_private_file(const ReportsState& state, std::string_view name, std::string_view bytes);

// Deletes the file; a missing file is success, any other failure the system's text.
[[nodiscard]] std::expected<void, std::string> remove_private_file(const ReportsState& state,
                                                                   std::string_view name);

// A record read from its file in strict mode; the record's defaults when the file cannot be
// read or any of it is faulty.
template <class T>
T read_private_record(const ReportsState& state, std::string_view name) {
    const std::optional<std::string> bytes = read_private_file(state, name);
    if (!bytes) {
        return T{};
    }
    auto record = json::read<T>(*bytes);
    return record ? std::move(*record) : T{};
}

// A record written pretty with two spaces, without a line end after it.
template <class T>
[[nodiscard]] std::expected<void, std::string>
write_private_record(const ReportsState& state, std::string_view name, const T& record) {
    return write_private_file(state, name, json::dump(record, json::Style::pretty));
}

} // namespace zuv::reports
