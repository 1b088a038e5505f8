/*
 * Turns the accounts into rows that the people routes can work on without holding the accounts'
 * lock. people_view copies the signed-in account and the others out under that lock and sorts
 * them, and visible_people and find_person then read the copy. Blocks are not part of the copy:
 * visible_people asks the ties anew on each call. The sort order and directory_cursor belong
 * together, since the people page cuts its list by the same (joined, id) pair that the cursor
 * carries.
 */
#include "support/fake_site/areas/people_rows.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// One pass over the input, so the "&" of an entity just written is not escaped again: "a<b" gives
// "a&lt;b".
std::string people_escaped_html(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<PeopleView> people_view(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) -> std::optional<PeopleView> {
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return std::nullopt;
        }
        // Names and ids are copied, not pointed to, because the view is used after the lock is
        // released.
        PeopleView view{.me = {account->id, account->name, account->joined}, .others = {}};
        for (const auto& [id, other] : state.accounts) {
            if (id != account->id) {
                view.others.push_back({other.id, other.name, other.joined});
            }
        }
        // The id breaks ties between equal joining times. Without it a page that ends between two
        // such accounts could repeat or skip one.
        std::ranges::sort(view.others, [](const PersonRow& a, const PersonRow& b) {
            return std::tie(a.joined, a.id) < std::tie(b.joined, b.id);
        });
        return view;
    });
}

std::vector<PersonRow> visible_people(SiteStore& site, const PeopleView& view) {
    std::vector<PersonRow> visible;
    for (const PersonRow& person : view.others) {
        if (!site.ties.blocked_either_way(view.me.id, person.id)) {
            visible.push_back(person);
        }
    }
    return visible;
}

// The pointer leads into `view.others`, so it holds only while that view lives unchanged. The
// signed-in account's own id gives null too, as people_view leaves it out.
const PersonRow* find_person(const PeopleView& view, const std::string& id) {
    const auto found = std::ranges::find(view.others, id, &PersonRow::id);
    return found == view.others.end() ? nullptr : &*found;
}

nlohmann::json person_json(const PersonRow& person) {
    return {{"id", person.id}, {"name", person.name}, {"handle", nullptr}};
}

bool is_report_reason(std::string_view reason) {
    return std::ranges::find(report_reasons, reason) != report_reasons.end();
}

std::optional<std::optional<std::int64_t>> numeric_cursor(const SiteRequest& request,
                                                          const std::string& key) {
    const std::string text = request.query_value(key);
    if (text.empty()) {
        return std::optional<std::int64_t>();
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing has to reach the end of the text: "12" is taken, while "12x" stops at the "x" and is
    // malformed.
    if (std::from_chars(text.data(), end, value).ptr != end) {
        return std::nullopt;
    }
    return std::optional<std::int64_t>(value);
}

std::string person_card_html(const PersonRow& person) {
    return R"(<article class="xcard" data-follow=")" + person.id + R"(">)" +
           R"(<span class="studio__badge--0"></span>)" + R"(<h3 class="xcard__name"><a href="/u/)" +
           person.id + R"(">)" + people_escaped_html(person.name) + "</a></h3>" +
           R"(<p><b data-followers="0">0</b> followers</p>)" + "</article>\n";
}

// Joined 1700 and id "u7" give "0.1700.u7". read_people_cursor skips the part before the first dot
// and takes all after the second as the id, so an id may itself hold dots.
std::string directory_cursor(const PersonRow& person) {
    return "0." + std::to_string(person.joined) + "." + person.id;
}

} // namespace zuv::testing::fake_site
