// The official news page, its entries read straight from the reply's tokens into their answered
// texts, against the page read in two passes: its list checked whole and kept as element texts,
// then each element read as an entry, from its text or, where that fails, from its generic
// value (in which a repeated key kept its later value). Both give the same answer, or fail with
// the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "json/lenient.hpp"
#include "json/record.hpp"
#include "site/official/records/news_records.hpp"
#include "site/official/records/parsed_list.hpp"
#include "site/official/records/reply_depth.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

using namespace zuv::site::official;

// The page as the two-pass read has it (named as the page is, for the same failure texts).
struct TwoPassNewsPage {
    ParsedList items;
    std::optional<std::uint32_t> next;
};

constexpr auto json_schema(json::tag<TwoPassNewsPage>) {
    using namespace zuv::json;
    using P = TwoPassNewsPage;
    return record<P>("RawNewsPage", defaulted("items", &P::items),
                     with_reader("next", &P::next, read_next_page_number))
        .allow_array();
}

std::string two_pass_answer(std::string_view body) {
    auto page = json::read<TwoPassNewsPage>(body, json::strict(reply_depth));
    if (!page) {
        return "fails: " + page.error().to_string();
    }
    std::string out;
    json::Writer writer(out);
    writer.begin_object();
    writer.key("items");
    writer.begin_array();
    for (const std::string_view element : page->items.elements) {
        auto raw = read_element<RawNewsItem>(element);
        if (!raw) {
            continue;
        }
        if (auto item = convert_news_item(std::move(*raw))) {
            json::write(writer, *item);
        }
    }
    writer.end_array();
    writer.key("next");
    json::write(writer, page->next);
    writer.end_object();
    return out;
}

std::string token_answer(std::string_view body) {
    auto page = read_raw_news_page(body);
    if (!page) {
        return "fails: " + page.error().to_string();
    }
    return news_page_answer(std::move(*page), body.size()).text;
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const std::string tokens = fuzz::token_answer(text);
    const std::string two = fuzz::two_pass_answer(text);
    fuzz::expect(tokens == two, "the page reads from its tokens as in two passes",
                 [&] { return "from the tokens: " + tokens + "\ntwo passes: " + two; });
    return 0;
}
