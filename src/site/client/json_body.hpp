#pragma once
// A request body as the request core sends it: compact JSON, written from a generic value
// (its object members in ascending key order) or from a record of the JSON toolkit (its
// members in declaration order), or no body at all.

#include <expected>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "json/record.hpp"

namespace zuv::site {

class JsonBody {
public:
    // No body.
    JsonBody() = default;
    JsonBody(std::nullopt_t) {}
    JsonBody(const nlohmann::json& value) : text_(encode(json::dump(value))) {}
    template <class Record>
    requires(!std::is_same_v<std::remove_cvref_t<Record>, nlohmann::json> &&
             requires { json_schema(json::tag<std::remove_cvref_t<Record>>{}); })
        JsonBody(const Record& record)
        : text_(encode(json::dump(record))) {}

    bool present() const { return text_.has_value(); }
    // The encoded text, or the encoder's message. Only when present().
    const std::expected<std::string, std::string>& text() const { return *text_; }

private:
    // A text that is not valid UTF-8 is no JSON the site could read.
    [[nodiscard]] static std::expected<std::string, std::string> encode(std::string text);

    std::optional<std::expected<std::string, std::string>> text_;
};

} // namespace zuv::site
