/*
 * Checks how install and activity records turn into JSON text and back. Records built in code are
 * written and compared with exact text, so field order and the choice between null and leaving a
 * field out are both pinned. In the other direction, short member lists are wrapped into objects
 * and read, and either the record or the exact error message is compared. The tests share one
 * string of required members, to which each reading case appends what it wants to try.
 */
#include <gtest/gtest.h>

#include "json/record.hpp"
#include "storage/install_records.hpp"
#include "storage/store.hpp"

namespace zuv::storage {
namespace {

// The smallest member list that loads. It has no outer braces, so a case can append more members,
// starting with a comma, before read_installed closes the object.
const std::string required_installed_fields = R"("id":"i","itemId":"x","agentId":"a","name":"n",)"
                                              R"("type":"skill","at":"t","path":"/p")";

std::expected<Installed, json::Error> read_installed(const std::string& members) {
    return json::read<Installed>("{" + members + "}");
}

// A field that does not apply is written in one of two ways: hash, revision, key and config stay
// as null, while archiveSha256, createdMap, verified and disabled are left out.
TEST(InstalledRecord, WrittenFieldsFollowTheKindOfInstall) {
    const Installed registry_skill{.id = "i",
                                   .itemId = "x",
                                   .agentId = "a",
                                   .name = "n",
                                   .type = "skill",
                                   .at = "t",
                                   .path = "/p",
                                   .hash = "h",
                                   .revision = "clawhub:1.0.0",
                                   .archiveSha256 = "s"};
    EXPECT_EQ(installed_json(registry_skill),
              R"({"id":"i","itemId":"x","agentId":"a","name":"n","type":"skill","at":"t",)"
              R"("path":"/p","hash":"h","revision":"clawhub:1.0.0","key":null,"config":null,)"
              R"("archiveSha256":"s"})");

    const Installed mcp{.id = "i",
                        .itemId = "x",
                        .agentId = "a",
                        .name = "n",
                        .type = "mcp",
                        .at = "t",
                        .path = "/c.json",
                        .key = "zuv-00",
                        .config = nlohmann::json{{"command", "npx"}},
                        .createdMap = true};
    EXPECT_EQ(installed_json(mcp),
              R"({"id":"i","itemId":"x","agentId":"a","name":"n","type":"mcp","at":"t",)"
              R"("path":"/c.json","hash":null,"revision":null,"key":"zuv-00",)"
              R"("config":{"command":"npx"},"createdMap":true})");

    // The copy keeps the hash and the null key and config, so only the optional tail of the object
    // differs from the first case.
    Installed github_skill = registry_skill;
    github_skill.archiveSha256.reset();
    github_skill.revision = "0123";
    // An explicit false is written, because unset and false are different states of this optional
    // flag.
    github_skill.verified = false;
    github_skill.disabled = true;
    EXPECT_TRUE(installed_json(github_skill)
                    .ends_with(R"("key":null,"config":null,"verified":false,"disabled":true})"));
    // A plain false flag vanishes from the text, unlike verified, which must be reset to vanish.
    // With both gone the object ends at config.
    github_skill.disabled = false;
    github_skill.verified.reset();
    EXPECT_TRUE(installed_json(github_skill).ends_with(R"("config":null})"));
}

TEST(InstalledRecord, ReadingDefaultsOptionalFieldsAndRefusesNullFlags) {
    const auto minimal = read_installed(required_installed_fields);
    ASSERT_TRUE(minimal.has_value()) << minimal.error().to_string();
    // The optionals are tested for presence, not value, so a verified that had defaulted to false
    // would fail here.
    EXPECT_FALSE(minimal->hash || minimal->revision || minimal->key || minimal->config ||
                 minimal->archiveSha256 || minimal->verified);
    EXPECT_FALSE(minimal->createdMap || minimal->disabled);

    const auto nulls = read_installed(required_installed_fields +
                                      R"(,"hash":null,"verified":null,"config":null,"other":1)");
    ASSERT_TRUE(nulls.has_value());
    // For an optional field null equals absence, and the unknown member "other" is skipped, so
    // both texts give equal records.
    EXPECT_EQ(*nulls, *minimal);

    // The plain flags may be missing but not null, since they have no unset state to hold it.
    EXPECT_EQ(read_installed(required_installed_fields + R"(,"disabled":null)").error().message,
              "invalid type: null, expected a boolean");
    EXPECT_EQ(read_installed(required_installed_fields + R"(,"createdMap":null)").error().message,
              "invalid type: null, expected a boolean");
    EXPECT_EQ(
        read_installed(R"("id":"i","itemId":"x","agentId":"a","name":"n","type":"s","at":"t")")
            .error()
            .message,
        "missing field `path`");
    // The required members already hold an id, so the second one is refused and does not replace
    // the first.
    EXPECT_EQ(read_installed(required_installed_fields + R"(,"id":"j")").error().message,
              "duplicate field `id`");
}

TEST(ActivityRecord, AnyActionTextIsKept) {
    const auto activity =
        json::read<Activity>(R"({"id":"1","name":"n","agentId":"a","action":"repaint","at":"t"})");
    ASSERT_TRUE(activity.has_value());
    // The action is free text to the reader: a word such as "repaint" survives reading and writing
    // unchanged.
    EXPECT_EQ(activity->action, "repaint");
    EXPECT_EQ(json::dump(*activity),
              R"({"id":"1","name":"n","agentId":"a","action":"repaint","at":"t"})");
    EXPECT_EQ(
        json::read<Activity>(R"({"id":"1","name":"n","agentId":"a","action":"x"})").error().message,
        "missing field `at`");
}

} // namespace
} // namespace zuv::storage
