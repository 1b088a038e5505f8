#pragma once
// What `open_source` and `open_folder` open for an id: a site page or a catalogue item's
// source, and one of the program's folders or an agent's root folder.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalog/catalog_state.hpp"
#include "storage/folders.hpp"

namespace zuv::app {

inline constexpr char agent_missing_text[] = "Ajan bulunamadı.";
inline constexpr char folder_missing_text[] = "Klasör henüz oluşturulmamış.";

// "website", "website:abonelik" and "website:kutuphane" (compared exactly) are the site's
// pages; any other id is a catalogue item, whose `source` is the link.
[[nodiscard]] std::expected<std::string, std::string>
source_link(const catalog::CatalogState& catalogs, const std::string& site_url,
            std::string_view id);

// "backups" and "app" are folders of the data folder; any other id is an agent's root
// folder, or agent_missing_text. The folder must be an existing directory (links followed),
// else folder_missing_text.
[[nodiscard]] std::expected<std::filesystem::path, std::string>
existing_folder(const storage::Folders& state, std::string_view id);

} // namespace zuv::app
