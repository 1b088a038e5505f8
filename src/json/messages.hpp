#pragma once
// The decoder's message texts in serde's shapes (the reasons of command argument rejections and
// of unreadable files). The record decoders produce them; hand-written readers (e.g. of
// command arguments) use the same functions so that every text has one wording.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

// What was found, as serde describes it: "null", "boolean `true`", "integer `5`",
// "integer `-1`", "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe_found(const nlohmann::json& value);
std::string describe_string(std::string_view text); // "string \"...\"", escaped as Rust's Debug
std::string describe_float(double value);           // "floating point `100.0`"

// "`a`" / "`a` or `b`" / "one of `a`, `b`, `c`" (and "there are no variants" / "there are no
// fields" for an empty list, as serde says).
std::string names_list(std::span<const std::string_view> names, bool fields = false);
std::string names_list(std::initializer_list<std::string_view> names, bool fields = false);

std::string missing_field(std::string_view field);   // "missing field `f`"
std::string duplicate_field(std::string_view field); // "duplicate field `f`"
// "unknown field `f`, expected {names}"
std::string unknown_field(std::string_view field, std::span<const std::string_view> expected);
// "unknown variant `v`, expected {names}"
std::string unknown_variant(std::string_view variant, std::span<const std::string_view> expected);
std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::uint64_t length, std::string_view expected);

// Rust's `Display` of an f64 (no exponent, shortest digits), as serde puts it into
// "floating point `...`" (which then adds ".0" when there is no decimal point).
std::string rust_display(double value);

} // namespace zuv::json
