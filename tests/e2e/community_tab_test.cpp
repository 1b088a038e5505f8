// The community tab of the real program against the fake site, in one started program: Bea
// founds three communities and a secret one, one of them the official community; Ada finds them
// in the directory with the official one pinned, searches, opens one from its card and one from
// a "/c/" link, founds her own with the address proposed from its name after a taken address was
// refused under its field, and accepts Bea's invitation from My communities. Pictures go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char community_tab_ada[] = "ada@example.com";

// The names of the directory's listed cards, in order, as a script expression.
constexpr char community_tab_cards[] =
    "JSON.stringify([...document.querySelectorAll('.cm-cards .cm-card-name')]"
    ".map((name) => name.textContent))";

std::string community_tab_cards_are(const std::vector<std::string>& names) {
    return std::string(community_tab_cards) + " === " + js(json(names).dump());
}

std::string community_tab_flash_is(const std::string& text) {
    return "document.querySelector('.cm-flash')?.textContent === " + js(text);
}

// The page of the community `slug` is open, with its way back to `back`.
std::string community_tab_page_of(const std::string& slug, const std::string& back) {
    return "document.querySelector('.cm-page')?.dataset.community === " + js(slug) + " && " +
           button_with_text(".cm-page", back);
}

// The community tab at its view `section` (by the tray, or its "More" menu when the tray has no
// room for it).
void community_tab_show(WebDriverSession& page, const std::string& section,
                        const std::string& label) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"community\"]')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-tray[data-tray=\"community\"]')"));
    const std::string direct =
        "document.querySelector('.dk-tray-row > .dk-tray-item[data-section=" + js(section) + "]')";
    if (page.execute("return !!" + direct + ";") == json(true)) {
        page.execute(direct + ".click();");
    } else {
        ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-tray-more')"));
        ASSERT_NO_FATAL_FAILURE(
            click(page, "[...document.querySelectorAll('[role=\"menuitemcheckbox\"]')]"
                        ".find((item) => item.textContent.trim() === " +
                            js(label) + ")"));
    }
    ASSERT_TRUE(
        page_says(page, "document.querySelector('.cm-eyebrow')?.textContent === " + js(label)))
        << page.execute("return document.body.innerText;");
}

// Founds a community as the signed-in account; answers its id.
std::string community_tab_found(WebDriverSession& page, const json& community) {
    const json created = invoke_in_page(page, "site_community_create", {{"community", community}});
    EXPECT_EQ(created.at("ok"), true) << created.dump();
    return created.value("value", json::object()).value("id", "");
}

TEST(CommunityTab, FindsOpensFoundsAndAcceptsCommunities) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    // Bea founds the communities; the first is made the official one.
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", "bea@example.com"));
    const std::string corner = community_tab_found(page, {{"name", "Skills Corner"},
                                                          {"slug", "skills-corner"},
                                                          {"about", "News."},
                                                          {"category", nullptr},
                                                          {"visibility", "acik"}});
    ASSERT_FALSE(corner.empty());
    community_tab_found(page, {{"name", "Veri Masası"},
                               {"slug", "veri-masasi"},
                               {"about", "Tables and notebooks."},
                               {"category", "veri"},
                               {"visibility", "acik"}});
    community_tab_found(page, {{"name", "Kod İnceleme"},
                               {"slug", "kod-gozden-gecirme"},
                               {"about", ""},
                               {"category", "kod"},
                               {"visibility", "acik"}});
    community_tab_found(page, {{"name", "Gizli Oda"},
                               {"slug", "gizli-oda"},
                               {"about", "For the invited."},
                               {"category", nullptr},
                               {"visibility", "gizli"}});
    ASSERT_EQ(site.control("/__fake/official", json{{"official",
                                                     {{"id", corner},
                                                      {"slug", "skills-corner"},
                                                      {"name", "ZUV skills"},
                                                      {"about", "News and help from the team."},
                                                      {"avatar", nullptr},
                                                      {"cover", nullptr},
                                                      {"members", 1}}}}),
              200);
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", community_tab_ada));
    ASSERT_EQ(site.control("/__fake/community-invite",
                           json{{"community", "gizli-oda"}, {"email", community_tab_ada}}),
              200);
    ASSERT_TRUE(site.notify(community_tab_ada, "topluluk", "Veri Masası has a new topic.",
                            "https://zuvskills.example/c/veri-masasi"));
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));

    // The directory: the official community pinned and left out of the list, the secret one
    // not listed.
    ASSERT_NO_FATAL_FAILURE(community_tab_show(page, "communities", "Communities"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-pinned .cm-card-name')?.textContent === "
                          "'ZUV skills' && " +
                              community_tab_cards_are({"Veri Masası", "Kod İnceleme"}),
                          20s))
        << page.execute("return " + std::string(community_tab_cards) + ";");
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-community-directory-pinned"));

    // Search: the site is asked for the name, and the pin leaves while a search is applied.
    const std::string search = "document.querySelector('.cm-toolbar input[type=\"search\"]')";
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, search, "veri"));
    ASSERT_TRUE(page_says(page,
                          community_tab_cards_are({"Veri Masası"}) +
                              " && !document.querySelector('.cm-pinned')",
                          20s))
        << page.execute("return " + std::string(community_tab_cards) + ";");
    bool asked_for_name = false;
    for (const std::string& target : site.targets()) {
        asked_for_name = asked_for_name || (target.starts_with("/api/communities?") &&
                                            target.find("q=veri") != std::string::npos);
    }
    EXPECT_TRUE(asked_for_name);

    // A card opens its community; back, the directory starts again with no search.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.cm-cards .cm-card')].find("
                                        "(card) => card.textContent.includes('Veri Masası'))"));
    ASSERT_TRUE(page_says(page, community_tab_page_of("veri-masasi", "All communities"), 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".cm-page", "All communities")));
    ASSERT_TRUE(page_says(
        page, search + "?.value === '' && document.querySelector('.cm-pinned .cm-card')", 20s));

    // Founding: the address follows the name; a taken one is refused under its field.
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.cm-create-button')"));
    const std::string dialog = "document.querySelector('dialog.cm-create[open]')";
    ASSERT_TRUE(page_says(page, dialog));
    const std::string name = dialog + ".querySelectorAll('.cm-create-form input')[0]";
    const std::string address = dialog + ".querySelectorAll('.cm-create-form input')[1]";
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, name, "Kod Gözden Geçirme"));
    ASSERT_TRUE(page_says(page, address + ".value === 'kod-gozden-gecirme'"))
        << text_of(page, address + ".value");
    EXPECT_TRUE(page_says(page, dialog +
                                    ".querySelector('.cm-create-form')"
                                    ".children[1].textContent.includes('/c/kod-gozden-gecirme')"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog.cm-create", "Create community")));
    ASSERT_TRUE(page_says(page,
                          dialog + "?.querySelector('.cm-create-form').children[1].textContent"
                                   ".includes('This address is taken. Try another one.')",
                          20s))
        << text_of(page, dialog);
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-community-create-field-error"));
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, address, "kod-gozden-gecirme-2"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog.cm-create", "Create community")));
    ASSERT_TRUE(
        page_says(page,
                  community_tab_flash_is("Kod Gözden Geçirme is ready. You are its founder.") +
                      " && " + community_tab_page_of("kod-gozden-gecirme-2", "All communities"),
                  20s))
        << page.execute("return document.body.innerText;");
    std::vector<json> founded;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "POST" && request.target == "/api/communities") {
            founded.push_back(json::parse(request.body));
        }
    }
    ASSERT_FALSE(founded.empty());
    EXPECT_EQ(founded.back().value("slug", ""), "kod-gozden-gecirme-2") << founded.back().dump();
    EXPECT_EQ(founded.back().value("name", ""), "Kod Gözden Geçirme") << founded.back().dump();

    // My communities: Bea's invitation is counted on its tab and accepted there.
    ASSERT_NO_FATAL_FAILURE(community_tab_show(page, "mine", "My communities"));
    const std::string invitations =
        "[...document.querySelectorAll('.cm-mine [role=\"tab\"]')].find((tab) => "
        "tab.textContent.startsWith('Invitations'))";
    ASSERT_TRUE(page_says(page, invitations + "?.textContent.includes('1')", 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(click(page, invitations));
    const std::string invited_row =
        "[...document.querySelectorAll('.cm-row')].find((row) => "
        "row.querySelector('.cm-row-name')?.textContent === 'Gizli Oda')";
    ASSERT_TRUE(page_says(page, invited_row, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-community-mine-invitations"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, "[...(" + invited_row +
                                                    ").querySelectorAll('button')].find((b) => "
                                                    "b.textContent.trim() === 'Accept')"));
    ASSERT_TRUE(page_says(
        page, community_tab_flash_is("You joined Gizli Oda.") + " && !(" + invited_row + ")", 20s))
        << page.execute("return document.body.innerText;");
    const std::string joined =
        "[...document.querySelectorAll('.cm-mine [role=\"tab\"]')].find((tab) => "
        "tab.textContent.startsWith('Joined'))";
    ASSERT_NO_FATAL_FAILURE(click(page, joined));
    ASSERT_TRUE(
        page_says(page,
                  "JSON.stringify([...document.querySelectorAll('.cm-row-name')].map((n) => "
                  "n.textContent).sort()) === " +
                      js(json({"Gizli Oda", "Kod Gözden Geçirme"}).dump()),
                  20s))
        << page.execute("return document.body.innerText;");

    // A "/c/" link of the site, here the notification's, opens that community's page.
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-tab[data-tab=\"library\"]')"));
    ASSERT_TRUE(page_says(page, "!document.querySelector('.cm-hub')", 10s));
    page.execute("document.querySelector('.nt-bell').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.nt-panel .nt-row')].find("
                                        "(row) => row.textContent.includes('Veri Masası'))"));
    ASSERT_TRUE(page_says(page, community_tab_page_of("veri-masasi", "All communities"), 20s))
        << page.execute("return document.body.innerText;");
}

} // namespace
} // namespace zuv::testing
