#include "site/client/error_detail.hpp"

#include <array>
#include <string_view>

namespace zuv::site {
namespace {

// In ascending byte order, the order the detail is written in.
constexpr std::array<std::string_view, 4> detail_keys = {"findings", "pick", "slug", "wait"};

} // namespace

std::vector<std::pair<std::string, nlohmann::json>>
select_error_detail(const nlohmann::json& body) {
    std::vector<std::pair<std::string, nlohmann::json>> kept;
    if (!body.is_object()) {
        return kept;
    }
    for (const std::string_view key : detail_keys) {
        const auto member = body.find(key);
        if (member != body.end()) {
            kept.emplace_back(std::string(key), *member);
        }
    }
    return kept;
}

} // namespace zuv::site
