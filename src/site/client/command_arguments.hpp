#pragma once
// The argument types site commands take for their shared kinds of argument. The dispatcher
// reads them by key (an absent key or null is none; any other JSON type fails the call with
// the argument error before the job starts):
//   FlagArgument    a JSON boolean ("newest", "team")
//   PageArgument    a JSON integer of 0 to 4,294,967,295 ("page"); the command checks its range
//   NumberArgument  a signed 64-bit JSON integer ("after", "before", "message")

#include <cstdint>
#include <optional>

namespace zuv::site {

using FlagArgument = std::optional<bool>;
using PageArgument = std::optional<std::uint32_t>;
using NumberArgument = std::optional<std::int64_t>;

} // namespace zuv::site
