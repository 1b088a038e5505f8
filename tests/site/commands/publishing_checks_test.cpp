// The argument checks of the publishing commands: the repository of a free submission, its
// note, and the seller application.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/commands/publishing_checks.hpp"

namespace zuv::site::commands {
namespace {

using nlohmann::json;

const std::string publishing_prefix = "https://github.com/";

TEST(GithubRepoNormalising, LinksAndBareNamesGiveOwnerAndNameInLowerCase) {
    // The longest accepted owner and name; the last rows add one character to each and must be
    // refused.
    const std::string owner39(39, 'o');
    const std::string name100(100, 'n');
    // The first row shows the steps: outer whitespace goes, then the prefix, one trailing slash
    // and ".git", and the rest is put in lower case. The suffix is matched before lowering, so
    // "notes.GIT" keeps its ending as "notes.git". Only one slash is taken off, which leaves
    // "ada/notes//" invalid, and "ada/.git" is left with no name. The prefix itself is
    // case-sensitive.
    const struct {
        std::string repo;
        std::optional<std::string> normalized;
    } cases[] = {
        {"  https://github.com/Ada-L/Notes_Kit.git/ \t", "ada-l/notes_kit"},
        {"Ada/Notes", "ada/notes"},
        {"ada/notes/", "ada/notes"},
        {"ada/notes.GIT", "ada/notes.git"},
        {"ada/notes/.git", std::nullopt}, // "/" then ".git" keeps the "/"
        {"ada/.git", std::nullopt},
        {"github.com/ada/notes", std::nullopt},
        {"http://github.com/ada/notes", std::nullopt},
        {"HTTPS://github.com/ada/notes", std::nullopt},
        {"https://github.com.evil/ada/notes", std::nullopt},
        {"https://github.com/", std::nullopt},
        {"https://github.com//", std::nullopt},
        {"https://github.com/ada/notes/tree/main", std::nullopt},
        {"ada/notes//", std::nullopt},
        {"adanotes", std::nullopt},
        {"/notes", std::nullopt},
        {"ada/", std::nullopt},
        {"ada/no tes", std::nullopt},
        {"ad\xC3\xA1/notes", std::nullopt},
        {owner39 + "/x", owner39 + "/x"},
        {owner39 + "o/x", std::nullopt},
        {"x/" + name100, "x/" + name100},
        {"x/" + name100 + "n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_github_repo(c.repo, publishing_prefix), c.normalized) << c.repo;
    }
}

TEST(SubmissionNote, TrimmedAndCountedInCodePoints) {
    // Each character takes two bytes, so 300 of them fill 600 bytes. Accepting this text shows
    // that the limit counts code points, and that the surrounding spaces are not counted.
    std::string cyrillic300;
    for (int i = 0; i < 300; ++i) {
        cyrillic300 += "\xD0\x96";
    }
    // A missing note and a blank one give the same empty result, not an error.
    EXPECT_EQ(check_submission_note(std::nullopt), "");
    EXPECT_EQ(check_submission_note(" \t "), "");
    EXPECT_EQ(check_submission_note(" " + cyrillic300 + " "), cyrillic300);
    EXPECT_EQ(json(check_submission_note(cyrillic300 + "x").error()),
              json::parse(R"({"kind":"validation","code":"too-long","field":"note"})"));
}

TEST(SellerApplication, PitchAndLinksAreCheckedInOrder) {
    const std::string pitch(30, 'p');
    const std::string host200 = "https://" + std::string(200, 'h');
    const auto refusal = [](const std::string& code, const std::string& field) {
        return json{{"kind", "validation"}, {"code", code}, {"field", field}};
    };
    const struct {
        std::string pitch;
        std::vector<std::string> links;
        json outcome; // the body's members, or the error
    } cases[] = {
        {"  " + pitch + " ",
         {" https://a.dev ", "", "\t"},
         {{"links", {"https://a.dev"}}, {"pitch", pitch}}},
        {pitch, {}, {{"links", json::array()}, {"pitch", pitch}}},
        {std::string(600, 'p'),
         {host200},
         {{"links", {host200}}, {"pitch", std::string(600, 'p')}}},
        {"   ", {}, refusal("required", "pitch")},
        {std::string(29, 'p'), {}, refusal("too-short", "pitch")},
        {std::string(601, 'p'), {}, refusal("too-long", "pitch")},
        {std::string(29, 'p'), {"nope", "nope", "nope", "nope"}, refusal("too-short", "pitch")},
        {pitch,
         {"https://a.dev", "https://b.dev", "https://c.dev", "https://d.dev"},
         refusal("too-many", "links")},
        {pitch,
         {"https://a.dev", " ", "https://b.dev", "https://c.dev"},
         {{"links", {"https://a.dev", "https://b.dev", "https://c.dev"}}, {"pitch", pitch}}},
        {pitch, {"http://a.dev"}, refusal("gecersiz", "links")},
        {pitch, {"HTTPS://a.dev"}, refusal("gecersiz", "links")},
        {pitch, {"https://abc"}, refusal("gecersiz", "links")},
        {pitch, {"https://abcd"}, {{"links", {"https://abcd"}}, {"pitch", pitch}}},
        {pitch, {host200 + "h"}, refusal("gecersiz", "links")},
        {pitch, {"https://a.dev/x y"}, refusal("gecersiz", "links")},
        {pitch, {"https://a.dev/\xC2\xA0x"}, refusal("gecersiz", "links")},
        {pitch, {"https://a.dev/\"x"}, refusal("gecersiz", "links")},
        {pitch, {"https://a.dev/'x"}, refusal("gecersiz", "links")},
        {pitch, {"https://a.dev/<x>"}, refusal("gecersiz", "links")},
    };
    for (const auto& c : cases) {
        const auto application = check_seller_application(c.pitch, c.links);
        // Success and refusal are both turned into JSON so that one comparison serves every row;
        // the order of object members does not affect it.
        const json outcome =
            application ? json{{"links", application->links}, {"pitch", application->pitch}}
                        : json(application.error());
        EXPECT_EQ(outcome, c.outcome) << c.pitch.size() << " " << json(c.links).dump();
    }
}

} // namespace
} // namespace zuv::site::commands
