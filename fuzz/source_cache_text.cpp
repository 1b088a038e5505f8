// The source cache's written form made straight from a reply's text, against writing the text's
// generic value: the same bytes, and refused where reading the value is refused. Read back as a
// cache file, with its data kept as text, it agrees with read_envelope: so does the input itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/document.hpp"
#include "json/writer.hpp"
#include "source/envelope.hpp"
#include "source/sorted_json.hpp"
#include "source/text_envelope.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

// A reply nests one level less than the envelope that holds it.
constexpr std::size_t reply_depth = source::envelope_max_depth - 1;

void check_same_envelope(std::string_view text) {
    const auto generic = source::read_envelope(text);
    const auto kept = source::read_text_envelope(text);
    expect(kept.has_value() == generic.has_value(), "both envelope readers take the same texts");
    if (!generic) {
        return;
    }
    expect(kept->data.text == json::dump(generic->data), "the data kept is the written form",
           [&] { return kept->data.text + "\n" + json::dump(generic->data); });
    expect(kept->fetchedAt == generic->fetchedAt && kept->stale == generic->stale &&
               kept->warning == generic->warning,
           "the envelope's other members agree");
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const auto value = json::parse_value(text, json::strict(fuzz::reply_depth));
    std::string sorted;
    const bool written =
        source::SortedJsonWriter().write_text(text, json::strict(fuzz::reply_depth), sorted);
    fuzz::expect(written == value.has_value(), "the written form refuses what reading refuses");
    if (value) {
        fuzz::expect(sorted == json::dump(*value), "the written form is the value's text",
                     [&] { return sorted + "\n" + json::dump(*value); });
        const std::string file = source::write_text_envelope(
            {.data = {sorted}, .fetchedAt = 1767225600, .stale = false, .warning = std::nullopt});
        fuzz::check_same_envelope(file);
    }
    fuzz::check_same_envelope(text);
    return 0;
}
