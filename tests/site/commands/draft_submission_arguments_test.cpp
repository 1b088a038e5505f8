// The submission arguments the interface builds from a paid and a free draft (the JSON files
// of tests/fixtures/drafts, which the interface's own tests compare with what it builds) go
// through the dispatcher's strict argument reading and the submission checks unchanged, and
// reach the fake site as the bodies below.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

json draft_arguments_fixture(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(ZUV_DRAFT_FIXTURES) / (name + "-draft-arguments.json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

class DraftSubmissionArguments : public testing_people::OnePersonSiteTest {};

TEST_F(DraftSubmissionArguments, TheFreeDraftsArgumentsAreReadCheckedAndSent) {
    const json args = draft_arguments_fixture("free");
    // The note is cut before an emoji that crossed the 300th unit: 299 two-byte letters, so
    // more than 300 bytes but fewer than 300 code points.
    ASSERT_EQ(args.at("note").get<std::string>().size(), 598U);

    me.sign_up("Ada");
    EXPECT_EQ(sent_by("site_submit_free", args).size(), 1U);
    ASSERT_TRUE(last.ok) << last.text;
    EXPECT_EQ(site.requests().back().target, "/api/submissions");
    const json body = json::parse(last_body());
    EXPECT_EQ(body, json({{"agents", args.at("agents")},
                          {"note", args.at("note")},
                          {"repo", "ada/release-notes"}}));
    EXPECT_EQ(last.value(), json::parse(R"({"repo":"ada/release-notes"})"));
}

TEST_F(DraftSubmissionArguments, ThePaidDraftsArgumentsAreReadCheckedAndSent) {
    const json args = draft_arguments_fixture("paid");
    const json& submission = args.at("submission");

    me.sign_up("Ada");
    const auto mails = site.outbox();
    ASSERT_FALSE(mails.empty());
    ASSERT_TRUE(me.call("site_verify_email", {{"link", mails.back().link}}).ok);
    ASSERT_TRUE(me.call("site_developer_apply",
                        {{"pitch", "I write review tooling for small teams and share it."},
                         {"links", json::array()}})
                    .ok);
    ASSERT_EQ(
        site.control("/__fake/developer", json{{"email", "ada@example.com"}, {"status", "onayli"}}),
        200);

    const std::size_t before = site.requests().size();
    last = me.call("site_submit_paid", args);
    ASSERT_TRUE(last.ok) << last.text;
    ASSERT_EQ(site.requests().size(), before + 1);
    EXPECT_EQ(site.requests().back().target, "/api/products");
    EXPECT_TRUE(last.value().at("id").is_string()) << last.text;

    const json body = json::parse(last_body());
    EXPECT_EQ(body.at("title"), submission.at("title"));
    EXPECT_EQ(body.at("summary"), submission.at("summary"));
    EXPECT_EQ(body.at("price"), submission.at("price"));
    EXPECT_EQ(body.at("agents"), submission.at("agents"));
    EXPECT_EQ(body.at("category"), submission.at("category"));
    EXPECT_EQ(body.at("files"), submission.at("files"));
    EXPECT_EQ(body.at("images"), json::array());
    EXPECT_EQ(body.at("video"), "");
}

} // namespace
} // namespace zuv::site
