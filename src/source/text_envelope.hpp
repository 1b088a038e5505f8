#pragma once
// An Envelope whose data stays text: the data in the source cache's written form
// (sorted_json.hpp), for the sections that only search a reply (a tree, a folder listing) and
// need no generic value of all of it. Written exactly as write_envelope writes the Envelope of
// the same data; read by the rules of read_envelope.
//
//   auto cached = read_text_envelope(file_text);   // none where read_envelope refuses the text
//   const std::string_view tree = cached->data.text;

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/raw_value.hpp"
#include "json/schema.hpp"

namespace zuv::source {

struct TextEnvelope {
    json::RawValue data;
    std::uint64_t fetchedAt = 0;
    bool stale = false;
    std::optional<std::string> warning;
};

constexpr auto json_schema(json::tag<TextEnvelope>) {
    return json::record<TextEnvelope>("Envelope", json::required("data", &TextEnvelope::data),
                                      json::required("fetchedAt", &TextEnvelope::fetchedAt),
                                      json::required("stale", &TextEnvelope::stale),
                                      json::optional("warning", &TextEnvelope::warning));
}

// One envelope as a whole text, with its data rewritten in the written form; none where
// read_envelope refuses the text.
[[nodiscard]] std::optional<TextEnvelope> read_text_envelope(std::string_view text);

// The compact text (the cache file's).
std::string write_text_envelope(const TextEnvelope& envelope);

} // namespace zuv::source
