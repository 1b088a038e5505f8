#pragma once
// What the program tells about one release: the answer of the check and the download, and the
// two releases of the status (the one just updated to, the saved download).

#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::app_update {

struct Release {
    std::string version;
    std::optional<std::string> notes{}; // after clean_release_notes
    std::optional<std::string> date{};  // the manifest's publication date as it was written

    bool operator==(const Release&) const = default;
};

constexpr auto json_schema(json::tag<Release>) {
    using namespace json;
    return record<Release>("Release", required("version", &Release::version),
                           defaulted("notes", &Release::notes), defaulted("date", &Release::date));
}

} // namespace zuv::app_update
