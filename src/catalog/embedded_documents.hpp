#pragma once
// The documents compiled into the program: the catalogue archive, the built-in picks and the
// editorial summaries, byte for byte as they stand in the repository's data folder.

#include <string_view>

namespace zuv::catalog {

std::string_view embedded_catalog_document();
std::string_view embedded_picks_document();
std::string_view embedded_editorial_summaries_document();

} // namespace zuv::catalog
