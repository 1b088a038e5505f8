/*
 * Reads one text twice, with separate readers: once into a generic value and once into a lazy one.
 * It compares success first, then either the two errors or the presence, decoded value and written
 * text. Each stage returns early when nothing is left for the next to compare.
 */
#include "support/lazy_value_checks.hpp"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/lazy_value.hpp"
#include "json/writer.hpp"
#include "support/check.hpp"
#include "support/json_compare.hpp"

namespace zuv::fuzz {

void check_lazy_value(std::string_view text, json::ParseOptions options) {
    json::Reader eager(text, options);
    nlohmann::json value;
    // finish() is part of success on both sides, so text left over after a complete value counts
    // as a failure for each.
    const bool read = eager.read_value(value) && eager.finish();
    json::Reader lazy(text, options);
    json::LazyValue held;
    const bool read_lazily = json::json_read(lazy, held) && lazy.finish();
    expect(read_lazily == read, "the lazy read succeeds exactly where the generic read does",
           [&] { return read ? lazy.error().to_string() : eager.error().to_string(); });
    // Past the check above both reads have failed, so both readers hold an error to compare.
    if (!read) {
        expect(lazy.error().to_string() == eager.error().to_string(),
               "the lazy read fails with the generic read's error",
               [&] { return lazy.error().to_string() + "\n" + eager.error().to_string(); });
        return;
    }
    expect(held.has_value() == !value.is_null(), "a null is absent and any other value held");
    // A null leaves nothing to decode, so the check ends before the dereference.
    if (!held) {
        return;
    }
    // as_const selects the const access, so the decoded value cannot be changed through it before
    // `held` is written below.
    const nlohmann::json& decoded = *std::as_const(held);
    expect(identical(decoded, value), "the lazy value decodes to the generic read's value",
           [&] { return json::dump(decoded) + "\n" + json::dump(value); });
    std::string written;
    json::Writer writer(written);
    json::json_write(writer, held);
    expect(written == json::dump(value), "the lazy value is written as the generic value",
           [&] { return written; });
}

} // namespace zuv::fuzz
