// Between MCP entries and Codex's TOML values.

#include "installer/config_edit/toml_values.hpp"

namespace zuv::installer {

toml::array json_strings_to_toml(const nlohmann::json& array) {
    toml::array out;
    if (!array.is_array()) {
        return out;
    }
    for (const nlohmann::json& item : array) {
        // get<std::string>() throws for another kind of value, so the kind is tested first.
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        }
    }
    return out;
}

bool toml_args_match(const nlohmann::json& entry, const toml::array& args) {
    if (!entry.is_object()) {
        return false;
    }
    const auto expected = entry.find("args");
    // An entry without an `args` array matches nothing, not even an empty TOML array. The equal
    // sizes are also what keeps the iterator below within `args`.
    if (expected == entry.end() || !expected->is_array() || expected->size() != args.size()) {
        return false;
    }
    auto arg = args.begin();
    for (const nlohmann::json& wanted : *expected) {
        const auto* text = (arg++)->as_string();
        if (text == nullptr || !wanted.is_string() ||
            text->get() != wanted.get_ref<const std::string&>()) {
            return false;
        }
    }
    return true;
}

} // namespace zuv::installer
