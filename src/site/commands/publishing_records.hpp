#pragma once
// What the publishing commands read from the site and answer: the acknowledged free
// submission, the seller's own submissions and products, and their merged list. Readers are
// strict: a key given twice fails, null only where the field allows it, unknown keys skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"
#include "site/client/product_row.hpp"

namespace zuv::site {

// The site's product record, its change time under "at".
constexpr auto json_schema(json::tag<RawProduct>) {
    using namespace zuv::json;
    using P = RawProduct;
    return record<P>("RawProduct", defaulted("id", &P::id), defaulted("title", &P::title),
                     defaulted("summary", &P::summary), defaulted("agents", &P::agents),
                     defaulted("price", &P::price), defaulted("kind", &P::kind),
                     optional("category", &P::category), defaulted("status", &P::status),
                     defaulted("featured", &P::featured), optional("note", &P::note),
                     defaulted("at", &P::updatedAt), defaulted("sales", &P::sales),
                     optional("cover", &P::cover), defaulted("earned", &P::earned),
                     defaulted("saves", &P::saves), defaulted("sales30", &P::sales30),
                     defaulted("views", &P::views), defaulted("attempts", &P::attempts),
                     defaulted("downloads", &P::downloads));
}

} // namespace zuv::site

namespace zuv::site::commands {

// The site's acknowledgement of a free submission, passed on as it is.
struct SubmittedRepo {
    std::string repo;
};

constexpr auto json_schema(json::tag<SubmittedRepo>) {
    using namespace zuv::json;
    return record<SubmittedRepo>("SubmittedRepo", required("repo", &SubmittedRepo::repo));
}

// One free submission as the site lists it; the row the interface gets has the same keys,
// its status translated.
struct Submission {
    std::string repo;
    std::string note;
    std::vector<std::string> agents;
    std::string status;
    std::int64_t at = 0;

    bool operator==(const Submission&) const = default;
};

constexpr auto json_schema(json::tag<Submission>) {
    using namespace zuv::json;
    using S = Submission;
    return record<S>("Submission", defaulted("repo", &S::repo), defaulted("note", &S::note),
                     defaulted("agents", &S::agents), defaulted("status", &S::status),
                     defaulted("at", &S::at));
}

// The site's list envelope: an absent "items" is the empty list.
template <class Item>
struct RawItems {
    std::vector<Item> items;
};

template <class Item>
constexpr auto json_schema(json::tag<RawItems<Item>>) {
    using namespace zuv::json;
    return record<RawItems<Item>>("RawItems", defaulted("items", &RawItems<Item>::items));
}

struct MyProducts {
    std::vector<Submission> submissions;
    std::vector<ProductRow> products; // empty when the e-mail address needs verification
    bool productsNeedVerification = false;
};

constexpr auto json_schema(json::tag<MyProducts>) {
    using namespace zuv::json;
    using M = MyProducts;
    return record<M>("MyProducts", required("submissions", &M::submissions),
                     required("products", &M::products),
                     required("productsNeedVerification", &M::productsNeedVerification));
}

} // namespace zuv::site::commands
