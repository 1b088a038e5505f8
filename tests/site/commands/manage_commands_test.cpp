// The community management commands through the dispatcher against the fake site: the owner
// and a moderator act on people, roles, masks and the ownership offer, edit the community,
// change its pictures and delete it; the exact requests (the site's log) and answers; the
// checks that send nothing.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "manage_commands_fixture.hpp"
#include "text/base64.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;
using testing_people::targets_since;

// Runs the community management commands against the fake site and compares the request the site
// logged with the answer that came back. Calls mostly go through ok or refused, which leave the
// targets of that one call in sent, so a check on sent or last_body has to follow its call
// directly. Within a test the steps build on each other: a person is invited and joins before
// getting a role, and an offer is made before it is accepted. The later tests end a session or
// force the site's replies to reach the error paths.
const std::string manage_png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(56, 'p');

// The declared type changes the label alone. The bytes stay the same 64 (an 8-byte PNG signature
// and 56 filler characters), so a test can send a PNG under a wrong label.
std::string png_data_url(const std::string& declared = "image/png") {
    return "data:" + declared + ";base64," + text::encode_base64(manage_png);
}

// Adds shorthands for the member action, the member list and the audit log, each bound to the
// community that SetUp created.
class ManageCommands : public ManageCommandsFixture {
protected:
    // The id is passed in mixed case on purpose: the targets checked after these calls hold
    // "agent-lab", so each use also shows that the id is lower-cased before the request.
    json act(SitePerson& who, const json& action) {
        return ok(who, "site_manage_member", {{"id", "Agent-Lab"}, {"action", action}});
    }

    // The management list as the owner reads it.
    json members(const std::string& list, bool team = false) {
        // This goes through ok, so it replaces sent with the list's own target. Check the target
        // and body of an earlier action before calling it.
        return ok(owner, "site_manage_members",
                  {{"id", "agent-lab"}, {"list", list}, {"team", team}});
    }

    // The community's audit log, oldest first ("action actor target").
    std::vector<std::string> audit() const { return site.community_audit("agent-lab"); }
};

// One story told in order: the join uses up the invitation, the role needs a member, and the ban
// needs the moderator's mask. Moving a step changes what the site allows in the later ones.
TEST_F(ManageCommands, TheOwnerInvitesPromotesAndBansWithExactBodies) {
    // An invitation by username (with "@"), taken up by the person invited.
    EXPECT_EQ(act(owner, {{"action", "invite"}, {"user", " @" + ada_id + " "}}),
              json::parse(R"({"state":"davet","role":null,"perms":null,"transfer":null})"));
    // The person is named in the body and not in the path, so member actions share this one target
    // and are told apart by last_body.
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/members"});
    // The body is compared as text. The spaces and the "@" around the username are gone, and the
    // action word "invite" has become the site's "davet".
    EXPECT_EQ(last_body(), R"({"action":"davet","user":")" + ada_id + R"("})");
    EXPECT_EQ(members("davet").at("items").at(0).at("id"), ada_id);
    // With team false the query holds the state alone; the rol parameter appears when team is
    // true.
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/members?state=davet"});
    ok(ada, "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});

    // A join request, accepted.
    const shell::Answer made = owner.call(
        "site_community_create",
        {{"community", {{"name", "Quiet Lab"}, {"slug", "quiet-lab"}, {"visibility", "onayli"}}}});
    // A fatal check, because the join request and its acceptance below need this second community
    // to exist.
    ASSERT_TRUE(made.ok) << made.text;
    // The community was created with the visibility "onayli", so Bo sends "request" here, where
    // the joins to agent-lab use "join".
    ok(bo, "site_community_membership", {{"id", "quiet-lab"}, {"action", {{"action", "request"}}}});
    EXPECT_EQ(ok(owner, "site_manage_members", {{"id", "quiet-lab"}, {"list", "istek"}})
                  .at("items")
                  .size(),
              1U);
    // Accepting turns the waiting request into membership: the state becomes "uye" while role and
    // perms stay null, as for a plain member.
    EXPECT_EQ(ok(owner, "site_manage_member",
                 {{"id", "quiet-lab"}, {"action", {{"action", "accept"}, {"user", bo_id}}}}),
              json::parse(R"({"state":"uye","role":null,"perms":null,"transfer":null})"));
    EXPECT_EQ(last_body(), R"({"action":"kabul","user":")" + bo_id + R"("})");

    // Promoted to moderator with the mask 95, in the team list with it.
    EXPECT_EQ(
        act(owner, {{"action", "role"}, {"user", ada_id}, {"role", "moderator"}, {"perms", 95}}),
        json::parse(R"({"state":"uye","role":"yonetici","perms":95,"transfer":null})"));
    // The role given as "moderator" travels as the site's "yonetici". The keys stand in
    // alphabetical order, which matters because the whole text is compared.
    EXPECT_EQ(last_body(),
              R"({"action":"rol","perms":95,"role":"yonetici","user":")" + ada_id + R"("})");
    const json team = members("uye", true);
    // The team flag is sent as rol=ekip next to the state, so the narrowing to the team is asked
    // of the site.
    EXPECT_EQ(sent,
              std::vector<std::string>{"/api/communities/agent-lab/members?state=uye&rol=ekip"});
    // Fatal, since the checks below index entries 0 and 1 and at() throws on a shorter list. The
    // two are the owner and Ada; plain members are left out.
    ASSERT_EQ(team.at("items").size(), 2U) << team;
    EXPECT_EQ(team.at("items").at(0).at("role"), "sahip");
    EXPECT_EQ(team.at("items").at(1).at("id"), ada_id);
    EXPECT_EQ(team.at("items").at(1).at("perms"), 95);
    // The type alone is checked, because the moment of joining comes from the site's clock and is
    // not known to the test.
    EXPECT_TRUE(team.at("items").at(1).at("joinedAt").is_number_integer()) << team;
    EXPECT_EQ(team.at("next"), nullptr);

    // Bo joins; the moderator (bit 2 among 95) bans him and lifts the ban.
    ok(bo, "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
    EXPECT_EQ(act(ada, {{"action", "ban"}, {"user", bo_id}}),
              json::parse(R"({"state":"yasakli","role":null,"perms":null,"transfer":null})"));
    // The request is the same in form as one from the owner. Whether Ada may ban is decided by the
    // site from her mask, not by a field in the body.
    EXPECT_EQ(last_body(), R"({"action":"yasakla","user":")" + bo_id + R"("})");
    EXPECT_EQ(members("yasakli").at("items").at(0).at("state"), "yasakli");
    // The ban must hold against a new join, not just end a membership; this is the same call that
    // succeeded for Bo a few lines above.
    EXPECT_EQ(refused(bo, "site_community_membership",
                      {{"id", "agent-lab"}, {"action", {{"action", "join"}}}})
                  .at("kind"),
              "forbidden");
    // The state becomes null and not "uye": lifting a ban does not restore the membership, which
    // is why Bo has to join again below.
    EXPECT_EQ(act(ada, {{"action", "unban"}, {"user", bo_id}}),
              json::parse(R"({"state":null,"role":null,"perms":null,"transfer":null})"));
    EXPECT_EQ(last_body(), R"({"action":"yasak-kaldir","user":")" + bo_id + R"("})");
    EXPECT_TRUE(members("yasakli").at("items").empty());

    // The mask without the bit 2 takes the right away; the site's refusal passes through.
    act(owner, {{"action", "perms"}, {"user", ada_id}, {"perms", 1}});
    // Changing the mask is an action of its own, "izin", and its body carries no role. The mask 1
    // keeps just the lowest bit of the earlier 95.
    EXPECT_EQ(last_body(), R"({"action":"izin","perms":1,"user":")" + ada_id + R"("})");
    ok(bo, "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
    // The arguments are valid, so the request goes out and the refusal is the site's. It has a
    // code but no field, unlike the errors of the local checks.
    EXPECT_EQ(refused(ada, "site_manage_member",
                      {{"id", "agent-lab"}, {"action", {{"action", "remove"}, {"user", bo_id}}}}),
              json::parse(R"({"kind":"forbidden","code":"yetki"})"));
    // The same removal succeeds for the owner, which shows that Ada was refused for her rights and
    // not because of Bo's state.
    EXPECT_EQ(act(owner, {{"action", "remove"}, {"user", bo_id}}).at("state"), nullptr);
    EXPECT_EQ(last_body(), R"({"action":"at","user":")" + bo_id + R"("})");

    // Six entries for six successful actions on agent-lab. Joins leave no entry, Ada's refused
    // removal leaves none, and the acceptance of Bo's request belonged to quiet-lab.
    EXPECT_EQ(audit(), (std::vector<std::string>{
                           "davet " + owner_id + " " + ada_id,
                           "rol " + owner_id + " " + ada_id,
                           "yasakla " + ada_id + " " + bo_id,
                           "yasak-kaldir " + ada_id + " " + bo_id,
                           "izin " + owner_id + " " + ada_id,
                           "at " + owner_id + " " + bo_id,
                       }));
}

// Follows one offer through being made, withdrawn, repeated and accepted, then a second one in the
// other direction that runs out. Ada must be on the team first, so the test begins by inviting and
// promoting her.
TEST_F(ManageCommands, TheOwnershipOfferIsMadeAcceptedAndLapses) {
    act(owner, {{"action", "invite"}, {"user", ada_id}});
    ok(ada, "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
    // The site's own word "yonetici" is taken as a role as well as "moderator", and the mask may
    // be left out.
    act(owner, {{"action", "role"}, {"user", ada_id}, {"role", "yonetici"}});
    // The page answers the transfer alone, and it is null before an offer exists. The upper-case
    // id is sent in lower case.
    EXPECT_EQ(ok(owner, "site_manage_page", {{"id", "AGENT-LAB"}}),
              json::parse(R"({"transfer":null})"));
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab"});

    const json offered = act(owner, {{"action", "transfer"}, {"user", ada_id}});
    EXPECT_EQ(last_body(), R"({"action":"devir","user":")" + ada_id + R"("})");
    EXPECT_EQ(offered.at("transfer").at("to"), ada_id);
    // The end of the offer is taken from the answer, since the test cannot predict it, and is then
    // compared with what Ada reads.
    const std::int64_t until = offered.at("transfer").at("until").get<std::int64_t>();
    EXPECT_EQ(ok(ada, "site_manage_page", {{"id", "agent-lab"}}),
              json({{"transfer", {{"to", ada_id}, {"until", until}}}}));

    // Withdrawn, offered again, then accepted: the owner is a moderator with every bit.
    EXPECT_EQ(act(owner, {{"action", "transferCancel"}, {"user", "ignored"}}).at("transfer"),
              nullptr);
    // The user given with transferCancel is dropped: the body holds the action alone. A community
    // has its one offer to withdraw, so no person needs naming.
    EXPECT_EQ(last_body(), R"({"action":"devir-iptal"})");
    act(owner, {{"action", "transfer"}, {"user", ada_id}});
    // The answer describes the person who accepted. As owner Ada has null perms, because the mask
    // belongs to moderators and not to the owner.
    EXPECT_EQ(act(ada, {{"action", "transferAccept"}}),
              json::parse(R"({"state":"uye","role":"sahip","perms":null,"transfer":null})"));
    EXPECT_EQ(last_body(), R"({"action":"devir-kabul"})");
    const json team = members("uye", true);
    ASSERT_EQ(team.at("items").size(), 2U) << team;
    // People are matched by id and not by position, so the check does not depend on the order in
    // which the site lists the team.
    for (const json& person : team.at("items")) {
        EXPECT_EQ(person.at("role"), person.at("id") == ada_id ? "sahip" : "yonetici") << team;
        // 127 is the seven lowest bits set, the highest mask the local check lets through (128 is
        // refused in ChecksThatSendNothing).
        EXPECT_EQ(person.at("perms"), person.at("id") == ada_id ? json() : json(127)) << team;
    }

    // An offer lapses at its end on the site's clock.
    act(ada, {{"action", "transfer"}, {"user", owner_id}});
    // Moving the fake site's clock replaces waiting. Eight days lie past the offer's end, as the
    // null transfer below shows.
    site.advance_clock(std::chrono::days(8));
    EXPECT_EQ(ok(owner, "site_manage_page", {{"id", "agent-lab"}}),
              json::parse(R"({"transfer":null})"));
    // A lapsed offer is refused like one that was never made, with a conflict instead of a
    // validation error.
    EXPECT_EQ(refused(owner, "site_manage_member",
                      {{"id", "agent-lab"}, {"action", {{"action", "transferAccept"}}}}),
              json::parse(R"({"kind":"conflict","code":"devir-yok"})"));
    // The last entry is still the making of the offer: neither its lapse nor the refused
    // acceptance is written to the log.
    EXPECT_EQ(audit().back(), "devir " + ada_id + " " + owner_id);
}

// The steps share one community and one audit log, so the counts checked near the end depend on
// the edits and pictures before them, and the deletion has to come last.
TEST_F(ManageCommands, EditPicturesAndDeletion) {
    // The input mixes what is tidied with what is dropped: outer spaces go, inner runs of blanks
    // become one space ("Agent \t Lab  Two" gives "Agent Lab Two"), and the key "unknown" is
    // ignored without an error.
    EXPECT_EQ(ok(owner, "site_manage_edit",
                 {{"id", "agent-lab"},
                  {"edit",
                   {{"name", "  Agent \t Lab  Two "},
                    {"about", " About "},
                    {"category", "kod"},
                    {"agents", {" codex ", "claude"}},
                    {"visibility", "onayli"},
                    {"slow", 30},
                    {"unknown", 1}}}}),
              json());
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab"});
    // The method is checked because the page, the edit and the deletion share this target and
    // differ in the method.
    EXPECT_EQ(site.requests().back().method, "POST");
    EXPECT_EQ(last_body(), R"({"about":"About","agents":["codex","claude"],"category":"kod",)"
                           R"("name":"Agent Lab Two","slow":30,"visibility":"onayli"})");
    // Read back by another person, so the values come from what the site stored and not from the
    // editor's own answer.
    const json page = ok(ada, "site_community", {{"id", "agent-lab"}});
    EXPECT_EQ(page.at("name"), "Agent Lab Two");
    EXPECT_EQ(page.at("agents"), json({"codex", "claude"}));
    EXPECT_EQ(page.at("slow"), 30);
    // The category cleared, sent as null.
    ok(owner, "site_manage_edit", {{"id", "agent-lab"}, {"edit", {{"category", nullptr}}}});
    // For the category null means "clear it" and is sent. For the name, further down, null counts
    // as not given.
    EXPECT_EQ(last_body(), R"({"category":null})");
    EXPECT_EQ(ok(ada, "site_community", {{"id", "agent-lab"}}).at("category"), nullptr);
    // The site's reserved name is the field "name".
    EXPECT_EQ(refused(owner, "site_manage_edit",
                      {{"id", "agent-lab"}, {"edit", {{"name", "Resmi Lab"}}}}),
              json::parse(R"({"kind":"validation","code":"ayrilmis","field":"name"})"));
    // An edit of nothing sends nothing.
    EXPECT_EQ(ok(owner, "site_manage_edit", {{"id", "agent-lab"}, {"edit", {{"name", nullptr}}}}),
              json());
    // The call still succeeds with null. With name null no field is left to send, so the request
    // is skipped.
    EXPECT_TRUE(sent.empty());
    // A member without the rights is refused by the site.
    ok(ada, "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
    // A slow value of 0 passes the local check, so this refusal comes from the site and concerns
    // Ada's rights.
    EXPECT_EQ(
        refused(ada, "site_manage_edit", {{"id", "agent-lab"}, {"edit", {{"slow", 0}}}}).at("code"),
        "yetki");

    // A PNG labelled as JPEG goes up as PNG, is served at the answered path, and is removed.
    const std::string url =
        ok(owner, "site_manage_media_upload",
           {{"id", "Agent-Lab"}, {"kind", "cover"}, {"dataUrl", png_data_url("image/jpeg")}})
            .get<std::string>();
    // The kind and the lower-cased id are part of the path, so the body can be the raw picture.
    EXPECT_EQ(sent, std::vector<std::string>{"/m/community/agent-lab/cover"});
    const auto upload = site.requests().back();
    // The decoded bytes are sent, not the data URL or its base64 text.
    EXPECT_EQ(upload.body, manage_png);
    // Starts false so that a missing header fails the check just as a wrong type does. The type
    // must follow the bytes, since the label said JPEG.
    bool typed = false;
    for (const auto& [name, value] : upload.headers) {
        if (name == "Content-Type") {
            typed = value == "image/png";
        }
    }
    EXPECT_TRUE(typed);
    EXPECT_TRUE(url.starts_with("/m/c/")) << url;
    EXPECT_EQ(ok(ada, "site_community", {{"id", "agent-lab"}}).at("cover"), url);
    // Reading the stored path gives a data URL again, now labelled image/png, so the wrong label
    // of the upload has not survived.
    EXPECT_EQ(ok(ada, "site_community_media", {{"path", url}}), json(png_data_url()));
    EXPECT_EQ(ok(owner, "site_manage_media_remove", {{"id", "Agent-Lab"}, {"kind", "cover"}}),
              json());
    // Unlike the upload, the removal names the kind and the community in the query of a general
    // media target.
    EXPECT_EQ(sent, std::vector<std::string>{"/api/media?kind=cover&community=agent-lab"});
    EXPECT_EQ(ok(ada, "site_community", {{"id", "agent-lab"}}).at("cover"), nullptr);
    // Clearing the cover on the page is not enough: the old path must stop answering too.
    EXPECT_EQ(refused(ada, "site_community_media", {{"path", url}}).at("kind"), "notFound");

    // Two edits and two picture changes, the upload and the removal. The reserved name, the empty
    // edit and Ada's refused edit add nothing. An edit has no target, so "-" stands in its place.
    EXPECT_EQ(audit(), (std::vector<std::string>{
                           "duzen " + owner_id + " -", "duzen " + owner_id + " -",
                           "gorsel " + owner_id + " cover", "gorsel " + owner_id + " cover"}));

    // Only the owner deletes; then the community is gone.
    EXPECT_EQ(refused(ada, "site_manage_delete", {{"id", "agent-lab"}}).at("code"), "yetki");
    // The spaces around the id are trimmed before the path is built.
    EXPECT_EQ(ok(owner, "site_manage_delete", {{"id", " agent-lab "}}), json());
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab"});
    EXPECT_EQ(site.requests().back().method, "DELETE");
    EXPECT_EQ(refused(ada, "site_community", {{"id", "agent-lab"}}).at("kind"), "notFound");
}

// Where a row has two faults, its error shows which check runs first: the name before slow, the
// kind before the picture, the role before the user.
TEST_F(ManageCommands, ChecksThatSendNothing) {
    // The limits sit just past what is accepted: 7 agents, a mask of 128, a cursor of 17 digits.
    // The large picture has 64 + 204,737 = 204,801 bytes, one more than 200 * 1024. List names
    // must match exactly, without trimming or lower-casing.
    const struct {
        std::string command;
        json args;
        json error;
    } rows[] = {
        {"site_manage_page", {{"id", "a b"}}, invalid("community")},
        {"site_manage_delete", {{"id", std::string(121, 'a')}}, invalid("community")},
        {"site_manage_edit",
         {{"id", "bad id"}, {"edit", {{"name", "Fine name"}}}},
         invalid("community")},
        {"site_manage_edit",
         {{"id", "agent-lab"}, {"edit", {{"name", "a"}, {"slow", 7}}}},
         invalid("name", "too-short")},
        {"site_manage_edit",
         {{"id", "agent-lab"}, {"edit", {{"agents", {"a1", "a2", "a3", "a4", "a5", "a6", "a7"}}}}},
         invalid("agents", "too-many")},
        {"site_manage_edit", {{"id", "agent-lab"}, {"edit", {{"slow", 15}}}}, invalid("slow")},
        {"site_manage_media_upload",
         {{"id", "agent-lab"}, {"kind", "Avatar"}, {"dataUrl", "not a url"}},
         invalid("kind")},
        {"site_manage_media_upload",
         {{"id", "agent-lab"},
          {"kind", "avatar"},
          {"dataUrl", "data:image/gif;base64," + text::encode_base64("GIF89a-picture")}},
         invalid("image", "gorsel")},
        {"site_manage_media_upload",
         {{"id", "agent-lab"},
          {"kind", "avatar"},
          {"dataUrl", "data:image/png;base64," +
                          text::encode_base64(manage_png + std::string(204'801 - 64, 'x'))}},
         json::parse(R"({"kind":"tooLarge"})")},
        {"site_manage_media_remove", {{"id", "agent-lab"}, {"kind", "Cover"}}, invalid("kind")},
        {"site_manage_members", {{"id", "agent-lab"}, {"list", "Uye"}}, invalid("list")},
        {"site_manage_members", {{"id", "agent-lab"}, {"list", " uye"}}, invalid("list")},
        {"site_manage_members", {{"id", "agent-lab"}, {"list", "members"}}, invalid("list")},
        {"site_manage_members",
         {{"id", "agent-lab"}, {"list", "uye"}, {"before", "12a"}},
         invalid("before")},
        {"site_manage_members",
         {{"id", "agent-lab"}, {"list", "uye"}, {"before", "-5"}},
         invalid("before")},
        {"site_manage_members",
         {{"id", "agent-lab"}, {"list", "uye"}, {"before", std::string(17, '1')}},
         invalid("before")},
        {"site_manage_member",
         {{"id", "agent-lab"},
          {"action", {{"action", "role"}, {"user", "a b"}, {"role", "Moderator"}}}},
         invalid("role")},
        {"site_manage_member",
         {{"id", "agent-lab"},
          {"action", {{"action", "role"}, {"user", "ada"}, {"role", "moderator"}, {"perms", 128}}}},
         invalid("perms")},
        {"site_manage_member",
         {{"id", "agent-lab"}, {"action", {{"action", "perms"}, {"user", "ada"}, {"perms", -1}}}},
         invalid("perms")},
        {"site_manage_member",
         {{"id", "agent-lab"}, {"action", {{"action", "ban"}, {"user", "@"}}}},
         invalid("user")},
    };
    for (const auto& row : rows) {
        // The owner is signed in, which matters for the list rows: without a session that command
        // answers "unauthenticated" before it looks at its arguments.
        EXPECT_EQ(refused(owner, row.command, row.args), row.error) << row.args.dump();
        EXPECT_TRUE(sent.empty()) << row.args.dump();
    }

    // Arguments that do not read are the dispatcher's errors, texts naming the key.
    const struct {
        std::string command;
        // Kept as raw text because a parsed JSON object cannot hold the same key twice, and some
        // rows test just that.
        std::string args;
        // A piece of the expected message, not the whole of it, so the wording around it may
        // differ.
        std::string part;
    } unreadable[] = {
        {"site_manage_member", R"({"id": "agent-lab", "action": {"action": "kick", "user": "a"}})",
         "unknown variant `kick`"},
        {"site_manage_member", R"({"id": "agent-lab", "action": {"user": "a"}})",
         "missing field `action`"},
        {"site_manage_member", R"({"id": "agent-lab", "action": {"action": "perms", "user": "a"}})",
         "missing field `perms`"},
        {"site_manage_member",
         R"({"id": "agent-lab", "action": {"action": "ban", "user": "a", "user": "b"}})",
         "invalid args `action` for command `site_manage_member`: duplicate field `user`"},
        {"site_manage_edit", R"({"id": "agent-lab", "edit": {"slow": 1.5}})", "invalid type"},
        {"site_manage_edit", R"({"id": "agent-lab", "edit": {"name": "abc", "name": "abd"}})",
         "duplicate field `name`"},
        {"site_manage_edit", R"({"id": "agent-lab", "edit": [1]})", "invalid type"},
        {"site_manage_members", R"({"id": "agent-lab", "list": "uye", "team": "yes"})",
         "invalid type"},
        {"site_manage_members", R"({"id": "agent-lab", "list": "uye", "team": 1})", "invalid type"},
        {"site_manage_media_upload", R"({"id": "agent-lab", "kind": "cover"})", "dataUrl"},
        {"site_manage_page", R"({"id": "agent-lab", "id": "other"})",
         "invalid args `id` for command `site_manage_page`: duplicate field `id`"},
    };
    for (const auto& row : unreadable) {
        const std::size_t before = site.targets().size();
        // The raw text goes in through call_text. The helper refused takes parsed JSON, which
        // would already have lost a repeated key.
        const shell::Answer answer = owner.call_text(row.command, row.args);
        EXPECT_FALSE(answer.ok) << row.args;
        EXPECT_NE(answer.text.find(row.part), std::string::npos) << row.args << " " << answer.text;
        EXPECT_TRUE(targets_since(site, before).empty()) << row.args;
    }
}

// The order of the checks differs by command: the list looks at the session first, the upload at
// the picture first, and the member action leaves the question to the site.
TEST_F(ManageCommands, SignedOutTheListAndTheUploadSendNothingButActionsGoOut) {
    SitePerson visitor{site, root.path(), "visitor"};
    // Taken once for the whole test, so the later comparisons cover every call the visitor made up
    // to that point.
    const std::size_t before = site.targets().size();
    // Both the id and the list name are bad, yet the answer is about the session, so the arguments
    // were not judged first.
    EXPECT_EQ(visitor.call("site_manage_members", {{"id", "Bad Id"}, {"list", "x"}}).value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    // The picture's checks come before the session, then nothing is sent.
    EXPECT_EQ(visitor
                  .call("site_manage_media_upload",
                        {{"id", "agent-lab"}, {"kind", "cover"}, {"dataUrl", "data:x"}})
                  .value(),
              invalid("image", "gorsel"));
    // The same command with a good picture gets past the picture checks and stops at the missing
    // session.
    EXPECT_EQ(visitor
                  .call("site_manage_media_upload",
                        {{"id", "agent-lab"}, {"kind", "cover"}, {"dataUrl", png_data_url()}})
                  .value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    EXPECT_TRUE(targets_since(site, before).empty());
    // The member action asks the site, which refuses.
    EXPECT_EQ(visitor
                  .call("site_manage_member",
                        {{"id", "agent-lab"}, {"action", {{"action", "ban"}, {"user", bo_id}}}})
                  .value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    // Still counted from the start of the test, so this one target also confirms that the list and
    // both uploads sent nothing.
    EXPECT_EQ(targets_since(site, before),
              std::vector<std::string>{"/api/communities/agent-lab/members"});
    EXPECT_EQ(site.requests().back().body, R"({"action":"yasakla","user":")" + bo_id + R"("})");
}

// The owner's client still holds its cookie here, so it learns of the ended session from the
// site's refusal. The second call shows what it remembers.
TEST_F(ManageCommands, ARefusedCookieIsToldToThePageBeforeTheError) {
    end_owner_session_elsewhere();
    // Events from signing up may already be there, so the new one is counted relative to this
    // number.
    const std::size_t events_before = owner.events().size();
    EXPECT_EQ(owner
                  .call("site_manage_member",
                        {{"id", "agent-lab"}, {"action", {{"action", "transferCancel"}}}})
                  .value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    const std::vector<shell::EmittedEvent> events = owner.events();
    // Exactly one new event, and a fatal check, because the lines below read the last element.
    ASSERT_EQ(events.size(), events_before + 1);
    EXPECT_EQ(events.back().event, "site-session");
    EXPECT_EQ(json::parse(events.back().payload.text).at("signedIn"), false);
    // The session is forgotten: the list is refused without a request.
    const std::size_t before = site.targets().size();
    // Valid arguments, so the refusal can only be about the session. It is given locally this
    // time.
    EXPECT_EQ(owner.call("site_manage_members", {{"id", "agent-lab"}, {"list", "uye"}}).value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    EXPECT_TRUE(targets_since(site, before).empty());
}

// Each reply is valid in status but wrong in shape, and has to become an error instead of a
// half-filled answer.
TEST_F(ManageCommands, RepliesThatDoNotReadAreBadResponses) {
    const json bad = json::parse(R"({"kind":"server","status":200,"code":"bad-response"})");
    // A transfer must be null or complete; an offer whose receiver is null is refused as a whole.
    site.force("/api/communities/agent-lab",
               {.status = 200, .body = R"({"transfer": {"to": null}})"});
    EXPECT_EQ(refused(owner, "site_manage_page", {{"id", "agent-lab"}}), bad);
    site.force("/api/communities/agent-lab/members", {.status = 200, .body = R"({"items": null})"});
    EXPECT_EQ(refused(owner, "site_manage_members", {{"id", "agent-lab"}, {"list", "uye"}}), bad);
    site.force("/api/communities/agent-lab/members", {.status = 200, .body = R"({"state": 1})"});
    EXPECT_EQ(refused(owner, "site_manage_member",
                      {{"id", "agent-lab"}, {"action", {{"action", "transferCancel"}}}}),
              bad);
    site.force("/m/community/agent-lab/cover", {.status = 200, .body = R"({"url": 5})"});
    EXPECT_EQ(refused(owner, "site_manage_media_upload",
                      {{"id", "agent-lab"}, {"kind", "cover"}, {"dataUrl", png_data_url()}}),
              bad);
    // The error repeats the status that came, 201 here, and not a fixed 200. An empty body does
    // not count as JSON.
    site.force("/m/community/agent-lab/cover", {.status = 201, .body = ""});
    EXPECT_EQ(refused(owner, "site_manage_media_upload",
                      {{"id", "agent-lab"}, {"kind", "cover"}, {"dataUrl", png_data_url()}}),
              json::parse(R"({"kind":"server","status":201,"code":"bad-response"})"));
    site.force("/api/communities/agent-lab", {.status = 200, .body = "deleted"});
    EXPECT_EQ(refused(owner, "site_manage_delete", {{"id", "agent-lab"}}), bad);
    // The removal needs some JSON value and ignores which one, so "true" with spaces around it is
    // enough. The plain text "deleted" above was not.
    site.force("/api/media", {.status = 200, .body = " true "});
    EXPECT_EQ(ok(owner, "site_manage_media_remove", {{"id", "agent-lab"}, {"kind", "avatar"}}),
              json());
    site.force("/api/communities/agent-lab", {.status = 200, .body = "<html>"});
    EXPECT_EQ(refused(owner, "site_manage_edit",
                      {{"id", "agent-lab"}, {"edit", {{"visibility", "gizli"}}}}),
              bad);
    // A numeric cursor from the site is answered as text.
    site.force("/api/communities/agent-lab/members",
               {.status = 200, .body = R"({"items": [], "next": 987})"});
    // The cursor " 20 " is trimmed before its digits are checked, and it is added after the state
    // and the team filter.
    EXPECT_EQ(ok(owner, "site_manage_members",
                 {{"id", "agent-lab"}, {"list", "istek"}, {"team", true}, {"before", " 20 "}}),
              json::parse(R"({"items":[],"next":"987"})"));
    EXPECT_EQ(sent, std::vector<std::string>{
                        "/api/communities/agent-lab/members?state=istek&rol=ekip&before=20"});
}

} // namespace
} // namespace zuv::site
