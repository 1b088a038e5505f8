/*
 * Gets a project folder from the given dialog and writes the choice as JSON. Cancelling is an
 * ordinary result, written as null, while a path that JSON cannot hold is an error.
 */
#include "find_skill/picker/folder_picker.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "json/writer.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {

std::optional<std::filesystem::path> pick_project_folder(const FolderDialog& dialog) {
#ifdef ZUV_TEST_HOOKS
    if (const char* preset = std::getenv("ZUV_TEST_PICKED_FOLDER"); preset != nullptr) {
        if (*preset == '\0') {
            return std::nullopt;
        }
        return std::filesystem::path(preset);
    }
#endif
    // An empty function would throw when called, so a missing dialog counts as cancelled.
    if (!dialog) {
        return std::nullopt;
    }
    return dialog();
}

std::expected<std::string, std::string>
folder_choice_json(const std::optional<std::filesystem::path>& folder) {
    if (!folder) {
        return std::string("null");
    }
    const std::string& text = folder->native();
    // Tested before the JSON value is made, since a JSON string has to be valid Unicode.
    if (!text::is_well_formed_utf8(text)) {
        return std::unexpected(std::string(invalid_folder_text));
    }
    return json::dump(nlohmann::json(text));
}

} // namespace zuv::find_skill
