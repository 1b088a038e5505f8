// Finding people: the people page ("people", HTML, as the site makes it for the browser) with 20
// cards a page and the next page's cursor in `data-people-more`, 204 when nobody is signed in;
// and the people search ("api/search?tur=people"), names that hold the query (ASCII case not
// counted). Neither shows the signed-in account, nor anyone blocked either way.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <tuple>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/people_rows.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t people_cards_per_page = 20;

SiteReply people_no_content() {
    return SiteReply{.status = 204, .headers = {}, .body = {}, .content_type = "text/html"};
}

// The (joined, id) that a cursor "<n>.<joined>.<id>" stands after; none when it is malformed.
std::optional<std::tuple<std::int64_t, std::string>> read_people_cursor(const std::string& cursor) {
    const std::size_t first = cursor.find('.');
    const std::size_t second = cursor.find('.', first == std::string::npos ? first : first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    std::int64_t joined = 0;
    const char* start = cursor.data() + first + 1;
    const char* end = cursor.data() + second;
    if (std::from_chars(start, end, joined).ptr != end) {
        return std::nullopt;
    }
    return std::tuple{joined, cursor.substr(second + 1)};
}

SiteReply people_page(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return people_no_content();
    }
    std::vector<PersonRow> people = visible_people(site, *view);
    if (const std::string after = request.query_value("after"); !after.empty()) {
        const auto cursor = read_people_cursor(after);
        if (!cursor) {
            return html_page("Kisiler", "<p>Gecersiz sayfa.</p>");
        }
        std::erase_if(people, [&](const PersonRow& person) {
            return std::tie(person.joined, person.id) <= *cursor;
        });
    }
    std::string cards;
    const std::size_t shown = std::min(people.size(), people_cards_per_page);
    for (std::size_t i = 0; i < shown; ++i) {
        cards += person_card_html(people[i]);
    }
    std::string more;
    if (people.size() > shown && request.query_value("view") == "all") {
        more = R"(<div class="xgrid__more" data-people-more=")" +
               directory_cursor(people[shown - 1]) + R"("></div>)";
    }
    return html_page("Kisiler", R"(<section class="xgrid">)" + cards + "</section>" + more);
}

nlohmann::json people_search_hit(const PersonRow& person, const std::string& origin) {
    return {{"id", person.id},
            {"name", person.name},
            {"mate", nullptr},
            {"motto", nullptr},
            {"tier", 0},
            {"followers", 0},
            {"url", origin + "/u/" + person.id},
            {"staff", false}};
}

SiteReply people_search(SiteStore& site, const SiteRequest& request) {
    if (request.query_value("tur") != "people") {
        return error_reply(400, "gecersiz");
    }
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const std::string q = ascii_lower(request.query_value("q"));
    nlohmann::json hits = nlohmann::json::array();
    for (const PersonRow& person : visible_people(site, *view)) {
        if (ascii_lower(person.name).find(q) != std::string::npos) {
            hits.push_back(people_search_hit(person, site.origins.site));
        }
    }
    return json_reply({{"people", hits}, {"suggest", false}});
}

constexpr Route people_directory_routes_table[] = {
    {"GET", "/people", &people_page},
    {"GET", "/api/search", &people_search},
};

} // namespace

RouteTable people_directory_routes() {
    return people_directory_routes_table;
}

} // namespace zuv::testing::fake_site
