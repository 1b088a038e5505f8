// source_read_body: the checks in their order, and which arguments each section looks at.

#include <string>

#include <gtest/gtest.h>

#include "sample_repository.hpp"
#include "source/source_read.hpp"
#include "support/catalog_items.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

// The messages below are compared whole, so a change of wording in the reader has to be made here
// as well.
constexpr char no_repository[] = "Geçerli bir GitHub deposu bulunamadı.";
constexpr char bad_source[] = "Geçersiz kaynak adresi.";
constexpr char not_github[] =
    "Bu kaynağın GitHub içeriği desteklenmiyor. Yayıncı sayfasını açabilirsin.";
constexpr char bad_path[] = "Geçersiz kaynak dosya yolu.";
constexpr char revision_required[] = "Geçerli kaynak sürümü gerekli.";
constexpr char pin_mismatch[] = "Kaynak sürümü kurulum tarifiyle eşleşmiyor.";
constexpr char bad_page[] = "Geçersiz geçmiş sayfası.";
constexpr char unknown_section[] = "Bilinmeyen kaynak bölümü.";
constexpr char not_shown[] = "Bu kaynak uygulama içinde gösterilemiyor.";

// The same digits as pin with the letters raised. The two differ in case alone, which shows that a
// pinned revision is compared character by character.
const std::string upper_pin = "0123456789ABCDEF0123456789ABCDEF01234567";

// The sample repository's item, changed by each case.
json item_fields(json changes = json::object()) {
    json fields = {{"id", "skill:alice/tools:pdf"},
                   {"repo", "alice/tools"},
                   {"source", "https://github.com/alice/tools"},
                   {"install", {{"directory", "skills/pdf"}, {"revision", pin}}}};
    // update replaces top-level fields whole and does not merge inside them. A case that passes
    // install with only a directory therefore drops the revision, and its item has no pin.
    fields.update(changes);
    return fields;
}

class SourceRead : public SourceFixture {
protected:
    void SetUp() override {
        serve_sample_repository(github);
        serve_sample_registries(skills, mcp);
    }

    // Successive reads within one test use the same data folder, so a second read of the same
    // address may be answered from the cache without a request.
    std::expected<Envelope, std::string> read(const json& fields, SourceReadRequest request) {
        return source_read_body(testing::test_item(fields), request,
                                {.dataDir = data.path(),
                                 .peers = read_source_peers(peer_config()),
                                 .options = options()});
    }
};

// The defaults pass the revision, pin and page checks for the sample item, so a case names only
// what it changes.
SourceReadRequest ask(std::string section, std::string revision = pin, std::uint32_t page = 1,
                      std::string path = "skills/pdf") {
    return {.section = std::move(section),
            .path = std::move(path),
            .revision = std::move(revision),
            .page = page,
            .refresh = false};
}

// Cases with two faults fix the order of the checks. A repo of "x" with section "FILES" reports
// the repository, a registry source with "nope" reports the source, and revision "x" with "nope"
// reports the revision. So an unknown section is reported only once these have passed.
TEST_F(SourceRead, RefusesInTheOrderOfItsChecksBeforeAnyRequest) {
    // "main" is a branch and not a full commit id, so this recipe pins nothing, and the request
    // must still bring a revision of its own.
    const json branch_recipe = {{"directory", "skills/pdf"}, {"revision", "main"}};
    const struct {
        const char* name;
        json item;
        SourceReadRequest request;
        const char* error;
    } cases[] = {
        {"one part", item_fields({{"repo", "alice"}}), ask("overview"), no_repository},
        {"three parts", item_fields({{"repo", "alice/tools/x"}}), ask("overview"), no_repository},
        {"an empty part", item_fields({{"repo", "alice/"}}), ask("overview"), no_repository},
        {"a dot part", item_fields({{"repo", "./tools"}}), ask("overview"), no_repository},
        {"a dot-dot part", item_fields({{"repo", "alice/.."}}), ask("overview"), no_repository},
        {"a space", item_fields({{"repo", "alice/my tools"}}), ask("overview"), no_repository},
        {"a question mark", item_fields({{"repo", "alice/tools?"}}), ask("overview"),
         no_repository},
        {"an empty repo", item_fields({{"repo", ""}}), ask("files"), no_repository},
        {"a bad repo before an unknown section", item_fields({{"repo", "x"}}), ask("FILES"),
         no_repository},
        {"a source that is no URL", item_fields({{"source", "github.com/alice/tools"}}),
         ask("overview"), bad_source},
        {"an http source", item_fields({{"source", "http://github.com/alice/tools"}}),
         ask("overview"), not_github},
        {"a user name", item_fields({{"source", "https://alice@github.com/alice/tools"}}),
         ask("overview"), not_github},
        {"a password", item_fields({{"source", "https://:pw@github.com/alice/tools"}}),
         ask("overview"), not_github},
        {"another host", item_fields({{"source", "https://github.com.example/alice/tools"}}),
         ask("overview"), not_github},
        {"a registry source before an unknown section",
         item_fields({{"source", "https://clawhub.ai/alice/skills/pdf"}}), ask("nope"), not_github},
        {"a folder with //", item_fields({{"install", {{"directory", "skills//pdf"}}}}),
         ask("overview"), bad_path},
        {"a folder with ..", item_fields({{"install", {{"directory", "/skills/../pdf/"}}}}),
         ask("overview"), bad_path},
        {"files without a revision", item_fields(), ask("files", ""), revision_required},
        {"a short revision", item_fields(), ask("commits", "0123456"), revision_required},
        {"a revision of 41 digits", item_fields(), ask("file", std::string(pin) + "0"),
         revision_required},
        {"the pin in upper case", item_fields(), ask("files", upper_pin), pin_mismatch},
        {"another revision", item_fields(), ask("files", object_id('e')), pin_mismatch},
        {"a branch recipe still needs a revision", item_fields({{"install", branch_recipe}}),
         ask("files", "main"), revision_required},
        {"commits page 0", item_fields(), ask("commits", pin, 0), bad_page},
        {"commits page 501", item_fields(), ask("commits", pin, 501), bad_page},
        {"releases page 0", item_fields(), ask("releases", pin, 0), bad_page},
        {"releases page 501", item_fields(), ask("releases", pin, 501), bad_page},
        {"an upper-case section", item_fields(), ask("FILES"), unknown_section},
        {"an upper-case section without a revision", item_fields(), ask("FILES", ""),
         revision_required},
        {"a malformed revision before an unknown section", item_fields(), ask("nope", "x"),
         revision_required},
        {"a section with a space", item_fields(), ask("files "), unknown_section},
        {"the empty section", item_fields(), ask(""), unknown_section},
        {"an external GitHub item", item_fields(), ask("external"), not_shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto envelope = read(c.item, c.request);
        // Ends the whole test at the first case that is let through, since error() may be read
        // only when there is no value.
        ASSERT_FALSE(envelope.has_value());
        EXPECT_EQ(envelope.error(), c.error);
    }
    // Looked at once after the loop: a single request from any of the cases would show up here,
    // because the logs are not cleared in between.
    EXPECT_TRUE(github.log().empty());
    EXPECT_TRUE(skills.log().empty());
    EXPECT_TRUE(mcp.log().empty());
}

// The cases share one cache, so each must lead to an address that no earlier case has asked for. A
// repeated target would be answered without a request and break the count below.
TEST_F(SourceRead, ReadsWhatTheChecksLetThrough) {
    // The outer slashes are there on purpose: the recipe's folder is trimmed before it is checked.
    const json branch_recipe = {{"directory", "/skills/pdf/"}, {"revision", "main"}};
    const struct {
        const char* name;
        json item;
        SourceReadRequest request;
        std::string target; // the last request
    } cases[] = {
        {"overview ignores revision, path and page", item_fields(), ask("overview", "", 0, "a?b"),
         "/repos/alice/tools"},
        {"a source port is not examined",
         item_fields({{"source", "https://github.com:8443/alice/tools/tree/main"}}),
         ask("commits", pin, 1), "/repos/alice/tools/commits?per_page=20&page=1&path=skills%2Fpdf"},
        {"files ignore the page", item_fields(), ask("files", pin, 0),
         at_pin("/repos/alice/tools/contents/skills/pdf")},
        {"a branch recipe is no pin: any revision, upper case too",
         item_fields({{"install", branch_recipe}}), ask("files", upper_pin),
         "/repos/alice/tools/contents/skills/pdf?ref=" + upper_pin},
        {"no recipe at all", item_fields({{"install", nullptr}}), ask("commits", upper_pin, 500),
         "/repos/alice/tools/commits?per_page=20&page=500"},
        {"a recipe that is no object", item_fields({{"install", "skills/pdf"}}),
         ask("releases", pin, 1), "/repos/alice/tools/releases?per_page=20&page=1"},
        {"external reads the registry whatever the repo",
         item_fields({{"repo", ""}, {"source", "https://127.0.0.2/alice/skills/pdf"}}),
         ask("external", "", 0, "../x"), "/api/v1/skills/pdf?owner=alice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs are added up because a case may go to GitHub or to the skills registry, and a
        // request to the wrong one must count too.
        const std::size_t before = github.log().size() + skills.log().size();
        // The upper-case revision and page 500 are addresses that cases in the table ask for, and
        // an empty list is a reply that both sections accept. Page 500 is the last one allowed, as
        // 501 is refused above. Its target has no path parameter because that item has no recipe
        // folder, although the request itself carries "skills/pdf".
        github.answer_json("/repos/alice/tools/contents/skills/pdf?ref=" + upper_pin, "[]");
        github.answer_json("/repos/alice/tools/commits?per_page=20&page=500", "[]");
        const auto envelope = read(c.item, c.request);
        ASSERT_TRUE(envelope.has_value()) << envelope.error();
        const auto log = c.request.section == "external" ? skills.log() : github.log();
        // Exactly one more request: the read neither came from the cache nor needed a second
        // lookup.
        EXPECT_EQ(github.log().size() + skills.log().size(), before + 1);
        EXPECT_EQ(log.back(), c.target);
    }
}

// Any number of slashes is dropped at either end, so "//skills/pdf///" becomes "skills/pdf".
// Slashes inside are kept, which is why "skills//pdf" is refused as a bad path.
TEST_F(SourceRead, TheRecipeFolderLosesItsOuterSlashes) {
    const auto repo = read_source_repo(
        testing::test_item(item_fields({{"install", {{"directory", "//skills/pdf///"}}}})),
        read_source_peers(peer_config()));
    ASSERT_TRUE(repo.has_value()) << repo.error();
    EXPECT_EQ(repo->folder, "skills/pdf");
    // A recipe without a revision pins nothing.
    EXPECT_EQ(repo->pinned, std::nullopt);
    const auto root =
        read_source_repo(testing::test_item(item_fields(
                             {{"install", {{"directory", "/"}, {"revision", upper_pin}}}})),
                         read_source_peers(peer_config()));
    ASSERT_TRUE(root.has_value()) << root.error();
    // "/" is trimmed to nothing, and the empty folder stands for the root of the repository.
    EXPECT_EQ(root->folder, "");
    // The pin is kept as the recipe writes it and is not lowered.
    EXPECT_EQ(root->pinned, upper_pin);
}

TEST_F(SourceRead, AnUpperCasePinTakesExactlyItself) {
    const json upper =
        item_fields({{"install", {{"directory", "skills/pdf"}, {"revision", upper_pin}}}});
    // Both spellings name the same commit in hex, yet the lower-case one is refused, because it is
    // not the text of the recipe.
    EXPECT_EQ(read(upper, ask("files", pin)).error(), pin_mismatch);
    // The address carries the revision in upper case too, so it needs an answer of its own.
    github.answer_json("/repos/alice/tools/contents/skills/pdf?ref=" + upper_pin, "[]");
    EXPECT_TRUE(read(upper, ask("files", upper_pin)).has_value());
}

} // namespace
} // namespace zuv::source
