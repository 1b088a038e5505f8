// The relaxed reader (JSON with comments) against the strict reader and against nlohmann's
// parser with comments allowed: every strict text reads the same relaxed, and a text nlohmann
// reads with comments reads as the same value (a byte-order mark and nesting beyond the limit
// aside). The document tree agrees with the value span by span, and the value written out is
// strict JSON of the same value. A value held to be decoded on first use reads, fails and
// decodes exactly as the generic read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "support/check.hpp"
#include "support/document_checks.hpp"
#include "support/input_text.hpp"
#include "support/json_compare.hpp"
#include "support/lazy_value_checks.hpp"

namespace zuv::fuzz {
namespace {

constexpr std::size_t max_depth = 128;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

void check_document(std::string_view text, const nlohmann::json& value) {
    const auto document = json::parse_document(text, json::relaxed(max_depth));
    expect(document.has_value(), "the document reader reads what the value reader reads");
    expect(document->root.has_value() == !value.is_discarded(),
           "the document has a root exactly when the text holds a value");
    if (!document->root) {
        return;
    }
    expect(identical(json::to_nlohmann(*document->root), value), "the document holds the value");
    check_node_spans(text, *document->root, json::relaxed(max_depth));
}

void check_written(const nlohmann::json& value) {
    const std::string written = json::dump(value, json::Style::pretty);
    const auto strict = json::parse_value(written, json::strict(max_depth));
    expect(strict.has_value(), "the value written is strict JSON", [&] { return written; });
    expect(identical(*strict, value), "the value written reads back the same",
           [&] { return written; });
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    fuzz::check_lazy_value(text, json::relaxed(fuzz::max_depth));
    const auto relaxed = json::parse_value(text, json::relaxed(fuzz::max_depth));
    const auto strict = json::parse_value(text, json::strict(fuzz::max_depth));
    if (strict) {
        fuzz::expect(relaxed.has_value(), "the relaxed reader reads every strict text",
                     [&] { return relaxed.error().to_string(); });
        fuzz::expect(fuzz::identical(*relaxed, *strict), "strict and relaxed see the same value");
    }
    if (relaxed) {
        fuzz::check_document(text, *relaxed);
        if (!relaxed->is_discarded()) {
            fuzz::check_written(*relaxed);
        }
    } else {
        fuzz::expect(relaxed.error().offset <= text.size(), "a reading error lies within the text");
    }
    // nlohmann takes a NUL byte for the end of the text; such texts are left to the checks above.
    if (text.find('\0') != std::string_view::npos) {
        return 0;
    }
    const nlohmann::json theirs =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, false, /*ignore_comments=*/true);
    if (theirs.is_discarded() || text.starts_with(fuzz::byte_order_mark) ||
        fuzz::nesting_depth(theirs) > fuzz::max_depth) {
        return 0;
    }
    fuzz::expect(relaxed.has_value(), "the relaxed reader reads what nlohmann reads with comments",
                 [&] { return relaxed ? std::string() : relaxed.error().to_string(); });
    fuzz::expect(fuzz::same_as_nlohmann(*relaxed, theirs), "both readers see the same value",
                 [&] { return json::dump(*relaxed) + "\n" + theirs.dump(); });
    return 0;
}
