#pragma once
// The two documents compiled into the program: the catalogue archive and the built-in picks,
// byte for byte as they stand in the repository's data folder.

#include <string_view>

namespace zuv::catalog {

std::string_view embedded_catalog_document();
std::string_view embedded_picks_document();

} // namespace zuv::catalog
