// Opening an agent's JSON-format configuration for layout-keeping edits.

#include "installer/config_edit/json_config.hpp"

#include "text/white_space.hpp"

namespace zuv::installer {

std::expected<json::JsoncDocument, json::Error> open_json_config(agents::AgentFormat format,
                                                                 std::string_view text) {
    const json::ParseOptions options =
        format == agents::AgentFormat::opencode ? json::relaxed() : json::strict();
    // Blank text holds no JSON value, so the reader would refuse it; "{}" gives the edits a root
    // object to add members to. Text with any content is opened as it stands.
    return json::JsoncDocument::open(text::is_blank_text(text) ? std::string_view("{}\n") : text,
                                     options);
}

} // namespace zuv::installer
