/*
 * Moves pick records between JSON and memory. Reading and both text writers go through the schema
 * declared for PickInfo, while pick_info_to_value builds an nlohmann value by hand with the small
 * helpers here. A field added to the schema therefore has to be added to that hand-built form as
 * well, or the two outputs drift apart.
 */
#include "catalog/pick_info.hpp"

#include <nlohmann/json.hpp>

namespace zuv::catalog {
namespace {

nlohmann::json text_value(const Text& text) {
    return nlohmann::json{{"en", text.en}, {"tr", text.tr}};
}

nlohmann::json plain_value(const Plain& plain) {
    return nlohmann::json{{"what", plain.what},
                          {"use", plain.use},
                          {"does", json_array_from_strings(plain.does)},
                          {"ask", plain.ask}};
}

nlohmann::json step_value(const SetupStep& step) {
    return nlohmann::json{{"agent", step.agent},
                          {"name", step.name},
                          {"command", step.command},
                          {"note", text_value(step.note)}};
}

} // namespace

// A record is read into a local value first, so a failure partway leaves the caller's pick
// untouched. A null differs: pick is cleared before the literal itself is consumed.
bool read_pick_info(json::Reader& reader, Boxed<PickInfo>& pick) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::null) {
        pick.reset();
        return reader.read_null();
    }
    PickInfo value;
    if (!json::read_into(reader, value)) {
        return false;
    }
    pick = std::move(value);
    return true;
}

void write_pick_info(const PickInfo& pick, std::string& out) {
    json::write(pick, out);
}

void write_pick_info(const PickInfo& pick, json::Writer& writer) {
    json::write(writer, pick);
}

nlohmann::json pick_info_to_value(const PickInfo& pick) {
    nlohmann::json setup = nlohmann::json::array();
    for (const SetupStep& step : pick.setup) {
        setup.push_back(step_value(step));
    }
    nlohmann::json value = nlohmann::json::object();
    value["id"] = pick.id;
    value["label"] = text_value(pick.label);
    // An absent count becomes an explicit null, so the key is present either way, as in the
    // schema's output.
    value["skills"] = pick.skills ? nlohmann::json(*pick.skills) : nlohmann::json(nullptr);
    value["agents"] = json_array_from_strings(pick.agents);
    value["summary"] = text_value(pick.summary);
    value["pitch"] = text_value(pick.pitch);
    value["about"] =
        nlohmann::json{{"en", plain_value(pick.about.en)}, {"tr", plain_value(pick.about.tr)}};
    value["setup"] = std::move(setup);
    return value;
}

nlohmann::json json_array_from_strings(const std::vector<std::string>& texts) {
    // Starting from an explicit array makes an empty list come out as []; a default-constructed
    // value would stay null.
    nlohmann::json array = nlohmann::json::array();
    for (const std::string& text : texts) {
        array.push_back(text);
    }
    return array;
}

} // namespace zuv::catalog
