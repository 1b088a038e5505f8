/*
 * Parses the whole store to get one field and folds every reported failure into "system". A store
 * that is broken elsewhere, say in its history, therefore also yields "system".
 */
#include "storage/stored_theme.hpp"

#include "storage/optional_file.hpp"
#include "storage/store.hpp"

namespace zuv::storage {

std::string stored_theme_preference(const std::filesystem::path& data_dir) {
    const auto bytes = read_optional_file(data_dir / store_file_name, state_file_size_limit);
    if (!bytes || !*bytes) {
        return "system";
    }
    const auto store = read_store(**bytes);
    if (!store) {
        return "system";
    }
    const std::string& theme = store->preferences.theme;
    return theme == "light" || theme == "dark" ? theme : "system";
}

} // namespace zuv::storage
