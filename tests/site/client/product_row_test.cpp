// The seller's product rows: the cover URL, the translated status, the dropped empty note and
// everything else passed through.

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/client/product_row.hpp"

namespace zuv::site {
namespace {

// The numbers from sales to downloads all differ, so two swapped fields show up in the answer.
// category and note stay unset, and each test changes only what it looks at.
RawProduct product() {
    RawProduct p;
    // The blank is there for the cover URL, where it has to appear as %20.
    p.id = "a b";
    p.title = "T";
    p.summary = "S";
    p.agents = {"codex", "claude"};
    p.price = 20;
    p.kind = "skill";
    p.status = "yayinda";
    p.featured = true;
    p.updatedAt = 1700000000000;
    p.sales = -1;
    p.sales30 = 2;
    p.earned = 3;
    p.saves = 4;
    p.views = 5;
    p.attempts = 6;
    p.downloads = 7;
    p.cover = 3;
    return p;
}

// The whole text is compared, so the order of the keys counts too; cover itself is not answered,
// only the URL made from it.
TEST(ProductRow, CarriesTheCoverUrlAndEveryFieldInOrder) {
    const ProductRow row = convert_raw_product(product(), "https://site.example");
    EXPECT_EQ(json::dump(row),
              R"({"id":"a b","title":"T","summary":"S","agents":["codex","claude"],"price":20,)"
              R"("kind":"skill","category":null,"status":"live","featured":true,"note":null,)"
              R"("updatedAt":1700000000000,"sales":-1,"sales30":2,"earned":3,"saves":4,)"
              R"("views":5,"attempts":6,"downloads":7,)"
              R"("coverUrl":"https://site.example/api/products/a%20b/media/3"})");
}

TEST(ProductRow, CoverAndNoteAsTheyAreGiven) {
    struct Case {
        std::optional<std::int64_t> cover;
        std::optional<std::string> note;
        std::optional<std::string> cover_url;
        std::optional<std::string> kept_note;
    };
    // Only a missing cover gives no URL: 0 and -2 are put into the path as they are. Only the
    // empty note is dropped; a single blank stays.
    const Case cases[] = {
        {std::nullopt, "", std::nullopt, std::nullopt},
        {-2, " ", "https://s/api/products/a%20b/media/-2", " "},
        {0, "fix it", "https://s/api/products/a%20b/media/0", "fix it"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new product for each row, because it is moved into the conversion below.
        RawProduct p = product();
        p.cover = c.cover;
        p.note = c.note;
        const ProductRow row = convert_raw_product(std::move(p), "https://s");
        EXPECT_EQ(row.coverUrl, c.cover_url);
        EXPECT_EQ(row.note, c.kept_note);
    }
}

TEST(ProductStatus, TranslatesTheThreeSiteWordsExactly) {
    // The match minds capitals, so "Red" stays "Red", and words without a translation, even the
    // empty one, come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"red", "rejected"},  {"yayinda", "live"}, {"inceleme", "review"}, {"Red", "Red"}, {"", ""},
        {"taslak", "taslak"},
    };
    for (const auto& [word, answered] : cases) {
        EXPECT_EQ(translate_product_status(word), answered);
    }
}

} // namespace
} // namespace zuv::site
