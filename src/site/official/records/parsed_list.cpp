#include "site/official/records/parsed_list.hpp"

#include <utility>

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::site::official {

bool json_read(json::Reader& reader, ParsedList& list) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    nlohmann::json value;
    if (!reader.read_value(value, json::RepeatedKeys::keep_last)) {
        return false;
    }
    list.values = std::move(value.get_ref<nlohmann::json::array_t&>());
    return true;
}

void json_write(json::Writer& writer, const ParsedList& list) {
    writer.begin_array();
    for (const nlohmann::json& value : list.values) {
        writer.value(value);
    }
    writer.end_array();
}

} // namespace zuv::site::official
