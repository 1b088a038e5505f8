#pragma once
// The texts of calls that fail outside their body's own errors.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dispatch/command_table.hpp"

namespace zuv::dispatch {

// A body that threw: "task {n} panicked with message \"{what}\"" on the pool ("command {name}
// panicked ..." on the window thread). The rejection value follows the command's error form:
// a site error `internal` with code "task" for site commands, the text otherwise.
nlohmann::json panic_rejection(const CommandEntry& command, std::uint64_t task,
                               std::optional<std::string_view> what);

// A shared state the body asks for that is not registered.
std::string state_missing_text(std::string_view command);

// A body that needs the calling window when the call has none.
std::string window_missing_text(std::string_view command);

} // namespace zuv::dispatch
