// build_visit_body: only the site's words go out, each tab once in the order first met, click
// counts above 0 held to 20, and the largest body.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/communities/visit_body.hpp"

namespace zuv::site::communities {
namespace {

// Reads a visit from JSON, builds the body from it and dumps that, so the cases compare the exact
// text that would be sent. Two kinds of bad input stay apart: a visit of the wrong shape is
// "refused" at reading, while a well-formed one with unknown words is accepted and loses only
// those words.
std::string body_of(const std::string& visit_text) {
    auto visit = zuv::json::read<Visit>(visit_text, zuv::json::strict());
    return visit ? zuv::json::dump(build_visit_body(*visit)) : std::string("refused");
}

TEST(VisitBody, KeepsTheSitesWordsOnly) {
    const std::string empty = R"({"clicks":{},"s":"dogrudan","tabs":[]})";
    // A source that is missing, null or not an exact known word becomes "dogrudan". Of the clicks,
    // 0 and -3 are dropped and 25 becomes 20, and the keys are written in alphabetical order
    // whatever order they came in. The array form is source, tabs, clicks. A count must be a whole
    // number that fits 64 signed bits, so 9223372036854775808, one above the largest, is refused.
    const struct {
        std::string visit;
        std::string body;
    } cases[] = {
        {"{}", empty},
        {"[]", empty},
        {R"({"source":null,"tabs":[],"clicks":{},"other":5})", empty},
        {R"({"source":"arama"})", R"({"clicks":{},"s":"arama","tabs":[]})"},
        {R"(["profil"])", R"({"clicks":{},"s":"profil","tabs":[]})"},
        {R"({"source":"Arama"})", empty},
        {R"({"source":" arama"})", empty},
        {R"({"source":"elsewhere"})", empty},
        {R"({"tabs":["sohbet","konular","sohbet","Sohbet","galeri"]})",
         R"({"clicks":{},"s":"dogrudan","tabs":["sohbet","konular"]})"},
        {R"({"clicks":{"uye":0,"konu":25,"skill":-3,"katil":1,"reklam":5}})",
         R"({"clicks":{"katil":1,"konu":20},"s":"dogrudan","tabs":[]})"},
        {R"({"clicks":{"konu":50,"uye":20}})",
         R"({"clicks":{"konu":20,"uye":20},"s":"dogrudan","tabs":[]})"},
        {R"([null,["destek"],{"skill":2}])",
         R"({"clicks":{"skill":2},"s":"dogrudan","tabs":["destek"]})"},
        // Not a visit: the command refuses it as an argument.
        {R"({"clicks":{"konu":2.5}})", "refused"},
        {R"({"clicks":{"konu":"2"}})", "refused"},
        {R"({"clicks":{"konu":9223372036854775808}})", "refused"},
        {R"({"clicks":[]})", "refused"},
        {R"({"tabs":"sohbet"})", "refused"},
        {R"({"tabs":[1]})", "refused"},
        {R"({"source":5})", "refused"},
        {R"([null,[],{},1])", "refused"},
        {R"("arama")", "refused"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(body_of(c.visit), c.body) << c.visit;
    }
}

TEST(VisitBody, TheLargestBodyIs181Bytes) {
    // Nine different tabs and one repeat, with each of the four counts ending at the two-digit
    // limit: 100, 21 and the largest 64-bit value are cut to 20, and 20 stays.
    const std::string largest = body_of(
        R"({"source":"dogrudan","tabs":["konular","hakkinda","uyeler","sohbet","yenilikler",)"
        R"("onerilenler","guncellemeler","yayincilar","destek","konular"],)"
        R"("clicks":{"konu":100,"skill":21,"katil":9223372036854775807,"uye":20}})");
    EXPECT_EQ(largest,
              R"({"clicks":{"katil":20,"konu":20,"skill":20,"uye":20},"s":"dogrudan","tabs":)"
              R"(["konular","hakkinda","uyeler","sohbet","yenilikler","onerilenler",)"
              R"("guncellemeler","yayincilar","destek"]})");
    // Fixes the size as a number of its own, so a new word or a higher limit makes this line fail
    // too.
    EXPECT_EQ(largest.size(), 181U);
}

} // namespace
} // namespace zuv::site::communities
