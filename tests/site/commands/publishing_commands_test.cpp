// The publishing commands through the dispatcher against the fake site: a free submission and
// the own lists, the unverified account, the seller application and approval, the paid
// submission with the site's secret scan, and the refusals that send nothing.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "text/base64.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Drives the publishing commands one call at a time against a fake site, then checks both the
// answer and what the site logged as sent. The fixture's `last` holds the newest answer, and
// `answer_of` and `sent_by` both overwrite it, so a check on `last` must come before the next
// call. The fake site keeps its accounts, submissions and products for the length of a test, so
// the order of steps matters: sign up, submit, list, then change a status through the control
// path. Tests of bad input start from `paid_submission` and spoil one member, while tests of bad
// replies force the site's answer for a path.
const std::string publishing_pitch = "I write release tooling for small teams and share it.";
// The bytes are the 8-byte PNG signature, a big-endian chunk length of 13, the chunk name IHDR and
// 21 filler bytes, 37 in all. The length bytes start with NUL, so that string is built with an
// explicit size of 4; without it the constructor would stop at the first NUL and add nothing.
const std::string publishing_png = [] {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    return bytes + std::string("\0\0\0\x0d", 4) + "IHDR" + std::string(21, '\x01');
}();

// A submission that is accepted although it is untidy: spaces around the title, one agent written
// in two cases, a path that starts with `./`, PNG bytes labelled as JPEG, and null claims.
// Category and video are left out. The seller test below compares the tidied body byte for byte,
// so a change here must be made there too. `skill_text` replaces the content of the skill file.
json paid_submission(const std::string& skill_text = "# Release notes") {
    return {{"title", " Release notes "},
            {"summary", "Writes release notes from the log."},
            {"price", 30},
            {"agents", {"Claude", "claude"}},
            {"files", {{{"path", "./SKILL.md"}, {"content", skill_text}}}},
            {"images",
             {{{"dataUrl", "data:image/jpeg;base64," + text::encode_base64(publishing_png)}}}},
            {"claims", nullptr}};
}

// Adds the two steps the tests here share: an account with a verified address, and a call that is
// expected to succeed.
class PublishingCommands : public testing_people::OnePersonSiteTest {
protected:
    // Signs up as Ada and follows the verification link of the mail.
    void sign_up_verified() {
        me.sign_up("Ada");
        const auto mails = site.outbox();
        // Guards `mails.back()` on an empty outbox. A failed ASSERT returns from this helper
        // alone, so the calling test would still run on with an unverified account.
        ASSERT_FALSE(mails.empty());
        const shell::Answer verified = me.call("site_verify_email", {{"link", mails.back().link}});
        ASSERT_TRUE(verified.ok) << verified.text;
    }

    // Keeps the answer in `last` and returns its value. The check is an EXPECT because ASSERT
    // needs a function that returns void. After a failure the error value is returned, so a
    // following `at()` can throw.
    json answer_of(const std::string& command, const json& args = json::object()) {
        last = me.call(command, args);
        EXPECT_TRUE(last.ok) << command << " " << last.text;
        return last.value();
    }
};

TEST_F(PublishingCommands, AFreeSubmissionIsListedUnderReviewAndCannotBeRepeated) {
    me.sign_up("Ada");
    const std::vector<std::string> sent =
        sent_by("site_submit_free", {{"repo", " https://github.com/Ada/Notes-Kit.git/ "},
                                     {"note", "  Please review  "},
                                     {"agents", {" Claude", "claude"}}});
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_EQ(site.requests().back().target, "/api/submissions");
    // The note is trimmed, but the agents go out as given, so ` Claude` keeps its space and its
    // capital. A paid submission does fold them. The comparison is on raw text, so the order of
    // the keys counts as well.
    EXPECT_EQ(last_body(), R"({"agents":[" Claude","claude"],"note":"Please review",)"
                           R"("repo":"ada/notes-kit"})");
    ASSERT_TRUE(last.ok) << last.text;
    EXPECT_EQ(last.value(), json::parse(R"({"repo":"ada/notes-kit"})"));

    // Unverified: the submissions come, the products are held back with the flag.
    const json mine = answer_of("site_my_products");
    // Two lists are read for this one command, the submissions first and the products last, which
    // is why the newest target is the products path.
    EXPECT_EQ(site.targets().back(), "/api/products?sahip=ben");
    ASSERT_EQ(mine.at("submissions").size(), 1U);
    const json row = mine.at("submissions").at(0);
    EXPECT_EQ(row.at("repo"), "ada/notes-kit");
    EXPECT_EQ(row.at("status"), "review");
    EXPECT_EQ(row.at("agents"), json::parse(R"([" Claude","claude"])"));
    EXPECT_EQ(mine.at("products"), json::array());
    EXPECT_EQ(mine.at("productsNeedVerification"), true);

    // The same repository in its short form meets the earlier submission, so both spellings lead
    // to one name. The conflict names the field `repo`.
    EXPECT_EQ(refusal("site_submit_free", {{"repo", "ada/notes-kit"}}),
              json::parse(R"({"kind":"conflict","code":"var","field":"repo"})"));
    // The refused repeat was still sent, and it shows the defaults: a missing note becomes an
    // empty string and missing agents an empty array.
    EXPECT_EQ(last_body(), R"({"agents":[],"note":"","repo":"ada/notes-kit"})");
    EXPECT_EQ(refusal("site_submit_free", {{"repo", "ada/unknown"}}),
              json::parse(R"({"kind":"notFound","code":"repo-yok"})"));

    // The review step: live with a note.
    ASSERT_EQ(
        site.control("/__fake/product", json{{"repo", "ada/notes-kit"}, {"status", "yayinda"}}),
        200);
    // The site's status `yayinda` reaches the caller as `live`, so the status is translated on the
    // way and not passed through.
    EXPECT_EQ(answer_of("site_my_products").at("submissions").at(0).at("status"), "live");
}

TEST_F(PublishingCommands, RefusedArgumentsSendNothing) {
    // Nobody signs up in this test, so an argument error here also shows that the arguments are
    // checked without a session. A host without a scheme is not taken for an owner and a name.
    expect_refused_unsent("site_submit_free", {{"repo", "github.com/ada/notes-kit"}},
                          invalid("repo"));
    // Both arguments are bad and the error names `repo`, so the repository is checked before the
    // note. The address differs from the accepted form in using http.
    expect_refused_unsent("site_submit_free",
                          {{"repo", "http://github.com/ada/x"}, {"note", std::string(301, 'n')}},
                          invalid("repo"));
    // With a good repository the same note of 301 characters is now the one reported.
    expect_refused_unsent("site_submit_free", {{"repo", "ada/x"}, {"note", std::string(301, 'n')}},
                          invalid("note", "too-long"));
    // This command has no arguments to refuse, and the missing session alone stops it before
    // either list is requested.
    expect_refused_unsent("site_my_products", json::object(), {{"kind", "unauthenticated"}});
    expect_refused_unsent("site_developer_apply", {{"pitch", "short"}, {"links", json::array()}},
                          invalid("pitch", "too-short"));
    // `bad` is rebuilt from `paid_submission` for each case, so one fault does not hide behind
    // another.
    json bad = paid_submission();
    bad["price"] = -10;
    expect_refused_unsent("site_submit_paid", {{"submission", bad}}, invalid("price", "price"));
    bad = paid_submission();
    bad["files"] = json::array();
    expect_refused_unsent("site_submit_paid", {{"submission", bad}},
                          invalid("files", "missing-skill-md"));

    // These three do not fit the expected shape: an unknown member, a price of 20.0 where an
    // integer is wanted, and null for the file list. They are answered with a plain string that
    // names the argument, while a price of -10 has the right type and gets an error object. The
    // count taken here is compared once, after all of them.
    const std::size_t before = site.targets().size();
    for (const json& submission : {
             [] {
                 json s = paid_submission();
                 s["thumbnail"] = "x";
                 return s;
             }(),
             [] {
                 json s = paid_submission();
                 s["price"] = 20.0;
                 return s;
             }(),
             [] {
                 json s = paid_submission();
                 s["files"] = nullptr;
                 return s;
             }(),
         }) {
        const json answer = refusal("site_submit_paid", {{"submission", submission}});
        ASSERT_TRUE(answer.is_string()) << answer.dump();
        EXPECT_TRUE(answer.get<std::string>().starts_with("invalid args `submission`")) << answer;
    }
    // The prefix is exactly 20 characters long, so the comparison leaves the rest of the message
    // open. An error object in place of the string would make `get` throw.
    EXPECT_EQ(refusal("site_developer_apply", {{"pitch", publishing_pitch}, {"links", nullptr}})
                  .get<std::string>()
                  .substr(0, 20),
              "invalid args `links`");
    EXPECT_EQ(site.targets().size(), before);

    // Signed out, a valid paid submission goes out and the site's 401 answers.
    const json signed_out = refusal("site_submit_paid", {{"submission", paid_submission()}});
    EXPECT_EQ(signed_out, json::parse(R"({"kind":"unauthenticated"})"));
    // Unlike `site_my_products`, this command does not stop at a missing session by itself; the
    // logged target proves that the request left.
    EXPECT_EQ(site.targets().back(), "/api/products");
}

TEST_F(PublishingCommands, AFailedFirstListSendsNoSecond) {
    me.sign_up("Ada");
    site.force("/api/submissions", {.status = 500});
    const std::vector<std::string> only_first = {"/api/submissions"};
    // A list with one path proves that the products were not requested after the submissions had
    // failed.
    EXPECT_EQ(sent_by("site_my_products", json::object()), only_first);
    EXPECT_EQ(last.value(), json::parse(R"({"kind":"server","status":500})"));
    // The reply is valid JSON with status 200, but `at` is not an integer. That one field spoils
    // the whole list and ends the command just as the 500 did.
    site.force("/api/submissions", {.body = R"({"items":[{"repo":"a/b","at":1.5}]})"});
    EXPECT_EQ(sent_by("site_my_products", json::object()), only_first);
    EXPECT_EQ(last.value(), json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
}

TEST_F(PublishingCommands, RepliesAreReadAsTheCommandsSay) {
    // Each row is a forced reply and the answer it must give. Unknown members are dropped and the
    // repository keeps the capitals of the reply. A missing `repo`, a numeric `id` or text after
    // the JSON is a bad response, though a trailing space is not. Earnings pass through unchanged,
    // even as an array of mixed values.
    const struct {
        std::string path;
        std::string body;
        std::string command;
        json args;
        json answer;
    } cases[] = {
        {"/api/submissions",
         R"({"repo":"Ada/X","extra":1})",
         "site_submit_free",
         {{"repo", "ada/x"}},
         json{{"repo", "Ada/X"}}},
        {"/api/submissions",
         "{}",
         "site_submit_free",
         {{"repo", "ada/x"}},
         json::parse(R"({"kind":"server","status":200,"code":"bad-response"})")},
        {"/api/products",
         R"({"id":"p-9","status":"inceleme"} )",
         "site_submit_paid",
         {{"submission", paid_submission()}},
         json{{"id", "p-9"}}},
        {"/api/products",
         R"({"id":9})",
         "site_submit_paid",
         {{"submission", paid_submission()}},
         json::parse(R"({"kind":"server","status":200,"code":"bad-response"})")},
        {"/api/products",
         R"({"id":"p"} x)",
         "site_submit_paid",
         {{"submission", paid_submission()}},
         json::parse(R"({"kind":"server","status":200,"code":"bad-response"})")},
        {"/api/kazanc", R"([1,{"b":2}])", "site_earnings", json::object(),
         json::parse(R"([1,{"b":2}])")},
    };
    for (const auto& c : cases) {
        // The forced reply stands in for the site's own handling, so these rows need neither an
        // account nor a seller's approval.
        site.force(c.path, {.body = c.body});
        EXPECT_EQ(me.call(c.command, c.args).value(), c.answer) << c.path << " " << c.body;
    }
}

TEST_F(PublishingCommands, ASellerAppliesIsApprovedAndPublishesAPaidSkill) {
    sign_up_verified();
    EXPECT_EQ(answer_of("site_developer"), json::parse(R"({"status":null})"));
    // A verified address is not enough: without an approved application the paid submission is
    // forbidden.
    const json not_seller = refusal("site_submit_paid", {{"submission", paid_submission()}});
    EXPECT_EQ(not_seller, json::parse(R"({"kind":"forbidden","code":"gelistirici"})"));

    // The pitch loses its outer spaces and line break. The links are trimmed one by one and the
    // empty one is dropped, so three become two.
    const std::vector<std::string> sent = sent_by(
        "site_developer_apply", {{"pitch", "  " + publishing_pitch + "\n"},
                                 {"links", {" https://ada.dev ", "", "https://x.dev/ada"}}});
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_EQ(site.requests().back().target, "/api/gelistirici");
    EXPECT_EQ(last_body(), R"({"links":["https://ada.dev","https://x.dev/ada"],"pitch":")" +
                               publishing_pitch + "\"}");
    EXPECT_EQ(last.value(), json::parse(R"({"status":"basvuru"})"));
    // The developer status keeps the site's own word, unlike the status of products and
    // submissions, which is translated.
    EXPECT_EQ(answer_of("site_developer").at("status"), "basvuru");
    // Plays the site's decision on the application. The later paid submissions depend on it.
    ASSERT_EQ(
        site.control("/__fake/developer", json{{"email", "ada@example.com"}, {"status", "onayli"}}),
        200);
    EXPECT_EQ(answer_of("site_developer").at("status"), "onayli");

    // The site's scan finds what the program's checks let through.
    const json scanned =
        refusal("site_submit_paid",
                {{"submission", paid_submission("# Notes\nkey: ZUV-FAKE-SECRET-123\n")}});
    EXPECT_EQ(scanned, json::parse(R"({"kind":"validation","code":"tarama","detail":{"findings":)"
                                   R"([{"label":"token","line":2,"path":"SKILL.md"}]}})"));

    const std::size_t before = site.requests().size();
    const json created = answer_of("site_submit_paid", {{"submission", paid_submission()}});
    // One submission is one request. This is an ASSERT because the next check reads the newest log
    // entry, which would otherwise belong to another command.
    ASSERT_EQ(site.requests().size(), before + 1);
    // Every untidy part of the input shows here in its final form. ` Release notes ` is trimmed,
    // the two agents become one `claude`, and the image is labelled PNG after its bytes although
    // it was given as JPEG. Null claims become empty notes and scores, and the absent category and
    // video become `diger` and an empty string.
    EXPECT_EQ(site.requests().back().body,
              R"({"agents":["claude"],"category":"diger","claims":{"notes":[],"scores":{}},)"
              R"("files":[{"content":"# Release notes","path":"SKILL.md"}],"images":["data:)"
              R"(image/png;base64,)" +
                  text::encode_base64(publishing_png) +
                  R"("],"price":30,"summary":"Writes release notes from the log.",)"
                  R"("title":"Release notes","video":""})");
    ASSERT_TRUE(created.is_object());
    // The answer holds the id and nothing else from the site's reply.
    EXPECT_EQ(created.size(), 1U);
    const std::string id = created.at("id");

    const json mine = answer_of("site_my_products");
    // The address is verified here, so the products are listed and the flag is false, the reverse
    // of the free submission test.
    EXPECT_EQ(mine.at("productsNeedVerification"), false);
    ASSERT_EQ(mine.at("products").size(), 1U);
    const json product = mine.at("products").at(0);
    EXPECT_EQ(product.at("id"), id);
    EXPECT_EQ(product.at("status"), "review");
    EXPECT_EQ(product.at("note"), nullptr);
    // The cover is given as a full address on the site, built from the product's id.
    EXPECT_EQ(product.at("coverUrl"), site.origin() + "/api/products/" + id + "/media/0");

    ASSERT_EQ(
        site.control("/__fake/product", json{{"id", id}, {"status", "red"}, {"note", "Too thin"}}),
        200);
    // The list is fetched again because `mine` is a copy from before the decision. The site's
    // `red` becomes `rejected`, and the note that was null now has its text.
    const json reviewed = answer_of("site_my_products").at("products").at(0);
    EXPECT_EQ(reviewed.at("status"), "rejected");
    EXPECT_EQ(reviewed.at("note"), "Too thin");

    const json earned = answer_of("site_earnings");
    // The rejected product still has its row in the earnings.
    EXPECT_EQ(earned.at("items").at(0).at("id"), id);
}

} // namespace
} // namespace zuv::site
