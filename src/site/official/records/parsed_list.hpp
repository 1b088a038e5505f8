#pragma once
// A list of an official page held as parsed JSON values, each read on its own later. It takes
// only a JSON array; inside an element a repeated key keeps its later value.

#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::site::official {

struct ParsedList {
    std::vector<nlohmann::json> values;
};

bool json_read(json::Reader& reader, ParsedList& list);
void json_write(json::Writer& writer, const ParsedList& list);

} // namespace zuv::site::official
