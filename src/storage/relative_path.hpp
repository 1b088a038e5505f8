#pragma once
// Judging a relative path taken from outside (archive entries, recipe folders, journal
// entries, repository trees) before it is joined onto a folder of our choosing.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::storage {

// Accepts "/"-separated plain components only; anything else is refused with
// "Güvensiz dosya yolu.". Names Windows cannot hold are refused too: files written here may
// travel there. Joins nothing.
[[nodiscard]] std::expected<void, std::string> validate_relative_path(std::string_view text);

} // namespace zuv::storage
