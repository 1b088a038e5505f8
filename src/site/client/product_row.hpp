#pragma once
// The signed-in seller's own products as the interface shows them: the site's record with a
// ready cover URL, the site's status words in the interface's English and an empty note
// dropped. How the record is read from the site is the marketplace's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site {

// The fields that the site's product record and the interface's row share, in the row's
// written order.
struct ProductFields {
    std::string id;
    std::string title;
    std::string summary;
    std::vector<std::string> agents;
    std::int64_t price = 0;
    std::string kind;
    std::optional<std::string> category;
    std::string status;
    bool featured = false;
    std::optional<std::string> note;
    std::int64_t updatedAt = 0;
    std::int64_t sales = 0;
    std::int64_t sales30 = 0;
    std::int64_t earned = 0;
    std::int64_t saves = 0;
    std::int64_t views = 0;
    std::int64_t attempts = 0;
    std::int64_t downloads = 0;

    bool operator==(const ProductFields&) const = default;
};

// A none value written as null.
constexpr auto json_schema(json::tag<ProductFields>) {
    using namespace json;
    using P = ProductFields;
    return record<P>("ProductFields", required("id", &P::id), required("title", &P::title),
                     required("summary", &P::summary), required("agents", &P::agents),
                     required("price", &P::price), required("kind", &P::kind),
                     optional("category", &P::category), required("status", &P::status),
                     required("featured", &P::featured), optional("note", &P::note),
                     required("updatedAt", &P::updatedAt), required("sales", &P::sales),
                     required("sales30", &P::sales30), required("earned", &P::earned),
                     required("saves", &P::saves), required("views", &P::views),
                     required("attempts", &P::attempts), required("downloads", &P::downloads));
}

struct RawProduct : ProductFields {
    std::optional<std::int64_t> cover; // the number of the product's cover image
};

struct ProductRow : ProductFields {
    std::optional<std::string> coverUrl;

    bool operator==(const ProductRow&) const = default;
};

// Written with every key in this order, the shared fields first, a none value as null.
constexpr auto json_schema(json::tag<ProductRow>) {
    using namespace json;
    return record<ProductRow>("ProductRow", embed<ProductFields>(),
                              optional("coverUrl", &ProductRow::coverUrl));
}

// The cover URL is the base URL, "/api/products/", the percent-encoded id, "/media/" and the
// cover number; none without a cover.
ProductRow convert_raw_product(RawProduct product, std::string_view base_url);

// "red" "rejected", "yayinda" "live", "inceleme" "review" (exactly); any other text unchanged.
std::string translate_product_status(std::string_view status);

} // namespace zuv::site
