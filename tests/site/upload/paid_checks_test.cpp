// The paid submission checks: every refusal in the order the checks run, with its code, field
// and detail; the first failing step winning; the normalised body written byte for byte.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/upload/paid_checks.hpp"
#include "site/upload/upload_image.hpp"
#include "upload_samples.hpp"

namespace zuv::site::upload {
namespace {

using nlohmann::json;
using testing::data_url;
using testing::jpeg_bytes;
using testing::png_bytes;
using testing::valid_submission;

json error_json(const SiteError& error) {
    return json(error);
}

// Errors are compared as whole JSON values, so a detail that appears where no path is expected
// fails the test just as a missing one does.
json expected_validation(const std::string& code, const std::string& field,
                         std::optional<std::string> path = std::nullopt) {
    json out = {{"kind", "validation"}, {"code", code}, {"field", field}};
    if (path) {
        out["detail"] = {{"path", *path}};
    }
    return out;
}

// `count` includes SKILL.md, which holds one byte, and `bytes` is the size of each other file. So
// files_of(6, 90'000) comes to 450,001 bytes: over the total limit, with each file under its own.
std::vector<UploadFile> files_of(std::size_t count, std::size_t bytes) {
    std::vector<UploadFile> files = {{"SKILL.md", "x"}};
    for (std::size_t i = 1; i < count; ++i) {
        files.push_back({"notes/part" + std::to_string(i) + ".md", std::string(bytes, 'a')});
    }
    return files;
}

// `change` gets a fresh valid submission to spoil, and `error` is the whole refusal expected for
// it.
struct RefusalCase {
    std::string name;
    std::function<void(PaidSubmission&)> change;
    json error;
};

// Each case changes a valid submission; the checks must refuse it with the case's error.
void expect_refusals(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
        // Built anew for each case, because the previous one was changed and then moved into the
        // check.
        PaidSubmission submission = valid_submission();
        c.change(submission);
        const auto body = check_paid_submission(std::move(submission));
        // An accepted submission has no error to read, so the helper stops here and the cases
        // after it do not run.
        ASSERT_FALSE(body.has_value()) << c.name;
        EXPECT_EQ(error_json(body.error()), c.error) << c.name;
    }
}

TEST(PaidSubmissionChecks, EachRuleRefusesWithItsCodeFieldAndDetailInCheckOrder) {
    // This one character takes four bytes in UTF-8 and two units in UTF-16. With 59 letters it
    // makes 60 characters but 61 units, so the title is refused: lengths are counted in UTF-16
    // units, not in characters.
    const std::string outside_bmp = "\xF0\x9F\x98\x80"; // counts 2 UTF-16 units
    // The cases follow the order of the checks: title, summary, price, agents, files, images,
    // video, claims, and last the size of the whole. Texts are measured after trimming, so "  ab "
    // counts as two, and one that is blank gives "required" and not "too-short".
    const std::vector<RefusalCase> cases = {
        {"blank title", [](auto& s) { s.title = " \t "; },
         expected_validation("required", "title")},
        {"two letters", [](auto& s) { s.title = "  ab "; },
         expected_validation("too-short", "title")},
        {"61 units", [](auto& s) { s.title = std::string(61, 't'); },
         expected_validation("too-long", "title")},
        {"60 characters, one outside the BMP",
         [&](auto& s) { s.title = std::string(59, 't') + outside_bmp; },
         expected_validation("too-long", "title")},
        {"short summary", [](auto& s) { s.summary = "Too short"; },
         expected_validation("too-short", "summary")},
        {"long summary", [](auto& s) { s.summary = std::string(201, 's'); },
         expected_validation("too-long", "summary")},
        {"price 0", [](auto& s) { s.price = 0; }, expected_validation("price", "price")},
        {"price 5", [](auto& s) { s.price = 5; }, expected_validation("price", "price")},
        {"price 15", [](auto& s) { s.price = 15; }, expected_validation("price", "price")},
        {"price 105", [](auto& s) { s.price = 105; }, expected_validation("price", "price")},
        {"price 110", [](auto& s) { s.price = 110; }, expected_validation("price", "price")},
        {"price -10", [](auto& s) { s.price = -10; }, expected_validation("price", "price")},
        {"agent with _",
         [](auto& s) {
             // One bad agent refuses the submission even though the other is fine, and the error
             // does not say which one it was.
             s.agents = {"claude", "my_agent"};
         },
         expected_validation("gecersiz", "agents")},
        {"blank agent", [](auto& s) { s.agents = {" "}; },
         expected_validation("gecersiz", "agents")},
        {"41-byte agent", [](auto& s) { s.agents = {std::string(41, 'a')}; },
         expected_validation("gecersiz", "agents")},
        {"no agents", [](auto& s) { s.agents.clear(); }, expected_validation("required", "agents")},
        {"41 files", [](auto& s) { s.files = files_of(41, 1); },
         expected_validation("too-many-files", "files")},
        {"no files", [](auto& s) { s.files.clear(); },
         expected_validation("missing-skill-md", "files")},
        {"161-byte path",
         [](auto& s) {
             // One byte over the limit; a path of exactly 160 bytes passes in the test of the
             // edges below. Path refusals carry the path in their detail.
             s.files.push_back({std::string(161, 'p'), ""});
         },
         expected_validation("bad-path", "files", std::string(161, 'p'))},
        {"leading /",
         [](auto& s) {
             s.files.push_back({"/abs.md", ""});
         },
         expected_validation("bad-path", "files", "/abs.md")},
        {"two / in a row",
         [](auto& s) {
             s.files.push_back({"a//b.md", ""});
         },
         expected_validation("bad-path", "files", "a//b.md")},
        {"trailing /",
         [](auto& s) {
             s.files.push_back({"docs/", ""});
         },
         expected_validation("bad-path", "files", "docs/")},
        {"piece ending in .",
         [](auto& s) {
             // The rule on a final dot holds for each piece of a path, not for extensions as such:
             // "docs/guide.md" is accepted.
             s.files.push_back({"docs/readme.", ""});
         },
         expected_validation("bad-path", "files", "docs/readme.")},
        {"dot dot",
         [](auto& s) {
             s.files.push_back({"../up.md", ""});
         },
         expected_validation("bad-path", "files", "../up.md")},
        {"space in a piece",
         [](auto& s) {
             s.files.push_back({"my notes.md", ""});
         },
         expected_validation("bad-path", "files", "my notes.md")},
        {"NUL.txt",
         [](auto& s) {
             // The device name is refused although an extension follows it.
             s.files.push_back({"NUL.txt", ""});
         },
         expected_validation("bad-path", "files", "NUL.txt")},
        {"lpt1 in a folder",
         [](auto& s) {
             // Neither a folder in front nor lower-case letters hide a device name, since each
             // piece is looked at on its own.
             s.files.push_back({"docs/lpt1", ""});
         },
         expected_validation("bad-path", "files", "docs/lpt1")},
        {"COM3 with an extension",
         [](auto& s) {
             // The name is judged up to the first dot, so with "COM3.tar.gz" it is "COM3" that
             // counts and not "COM3.tar".
             s.files.push_back({"COM3.tar.gz", ""});
         },
         expected_validation("bad-path", "files", "COM3.tar.gz")},
        {".\\ becomes ./",
         [](auto& s) {
             // A leading "./" is taken off before backslashes become slashes. "./SKILL.md" is
             // therefore accepted as "SKILL.md", while ".\x.md" turns into "./x.md" too late to be
             // shortened and is refused for its "." piece. The detail shows the path after the
             // change, not as it was sent.
             s.files.push_back({".\\x.md", ""});
         },
         expected_validation("bad-path", "files", "./x.md")},
        {"100,001 bytes",
         [](auto& s) {
             // One byte over the limit for a single file; exactly 100,000 bytes pass.
             s.files.push_back({"big.md", std::string(100'001, 'b')});
         },
         expected_validation("file-too-large", "files", "big.md")},
        {"five of 90,000", [](auto& s) { s.files = files_of(6, 90'000); },
         expected_validation("files-too-large", "files")},
        {"no skill.md",
         [](auto& s) {
             s.files = {{"README.md", "x"}};
         },
         expected_validation("missing-skill-md", "files")},
        {"SKILL.md.txt is not it",
         [](auto& s) {
             // The last piece of the path must be the whole name, so a longer name that merely
             // begins with it does not count.
             s.files = {{"SKILL.md.txt", "x"}};
         },
         expected_validation("missing-skill-md", "files")},
        {"five images", [](auto& s) { s.images.assign(5, UploadImage{"not even a data URL"}); },
         expected_validation("too-many-images", "images")},
        {"no ;base64,", [](auto& s) { s.images = {{"data:image/png," + png_bytes()}}; },
         expected_validation("image-format", "images.0")},
        {"bad Base64 in the second",
         [](auto& s) {
             // The field carries the zero-based place of the image: the first passes and the
             // second is reported as "images.1". Its payload has six characters and no padding,
             // which is not a whole number of four-character groups.
             s.images = {{data_url("image/png", png_bytes())}, {"data:image/png;base64,iVBORw"}};
         },
         expected_validation("image-format", "images.1")},
        {"line break inside",
         [](auto& s) {
             std::string url = data_url("image/png", png_bytes());
             // The break goes eight characters before the end, inside the payload. Spaces around
             // the payload are trimmed and do no harm, but white space within it is refused.
             url.insert(url.size() - 8, "\n");
             s.images = {{url}};
         },
         expected_validation("image-format", "images.0")},
        {"not a picture", [](auto& s) { s.images = {{data_url("image/gif", "GIF89a....")}}; },
         expected_validation("image-format", "images.0")},
        {"JPEG without its end",
         [](auto& s) { s.images = {{data_url("image/jpeg", "\xFF\xD8\xFF\xE0 no end")}}; },
         expected_validation("image-format", "images.0")},
        {"PNG without IHDR",
         [](auto& s) {
             std::string bytes = png_bytes();
             // A PNG begins with an 8-byte signature and the 4-byte length of its first chunk, so
             // the chunk's type sits at bytes 12 to 15. Changing it leaves the signature whole,
             // which shows that the signature alone is not enough.
             bytes.replace(12, 4, "IDAT");
             s.images = {{data_url("image/png", bytes)}};
         },
         expected_validation("image-format", "images.0")},
        {"data URL over 533,400 bytes",
         [](auto& s) { s.images = {{"data:;base64," + std::string(533'400, 'A')}}; },
         expected_validation("image-too-large", "images.0")},
        {"decoded over 400,000 bytes",
         [](auto& s) {
             // The markers and filling make 400,005 bytes, which become 533,340 Base64 characters.
             // With its short prefix the URL stays under 533,400, so it is the decoded size that
             // refuses this image and not the length of the URL.
             s.images = {
                 {data_url("image/jpeg", "\xFF\xD8\xFF" + std::string(400'000, 'j') + "\xFF\xD9")}};
         },
         expected_validation("image-too-large", "images.0")},
        {"video id of 10", [](auto& s) { s.video = "https://youtu.be/abcdefghij"; },
         expected_validation("video", "video")},
        {"not a video host", [](auto& s) { s.video = "https://vimeo.com/12345678901"; },
         expected_validation("video", "video")},
        {"score for an agent not sent",
         [](auto& s) {
             // Scores may be given only for agents of the same submission.
             s.claims = UploadClaims{{{"codex", 50}}, {}};
         },
         expected_validation("claims", "claims")},
        {"score 101",
         [](auto& s) {
             // The range is 0 to 100 with both ends included, as the body test below shows with
             // scores of 0 and 100.
             s.claims = UploadClaims{{{"claude", 101}}, {}};
         },
         expected_validation("claims", "claims")},
        {"score -1",
         [](auto& s) {
             s.claims = UploadClaims{{{"claude", -1}}, {}};
         },
         expected_validation("claims", "claims")},
        {"score key not lower-cased",
         [](auto& s) {
             // Agents are lower-cased before they are compared, but score keys are taken as they
             // come. "Claude" therefore matches no agent, even where the submission names that
             // agent.
             s.claims = UploadClaims{{{"Claude", 5}}, {}};
         },
         expected_validation("claims", "claims")},
        {"four notes",
         [](auto& s) {
             // Too many notes is a fault of the claims as a whole. The cases after this one
             // concern the text of a single note and use the text codes, still with "claims" as
             // the field.
             s.claims = UploadClaims{{}, {"one note", "two note", "three", "four"}};
         },
         expected_validation("claims", "claims")},
        {"note of two letters",
         [](auto& s) {
             // Four characters as sent but two after trimming, and the trimmed length is the one
             // that counts.
             s.claims = UploadClaims{{}, {" ok "}};
         },
         expected_validation("too-short", "claims")},
        {"blank note",
         [](auto& s) {
             s.claims = UploadClaims{{}, {"   "}};
         },
         expected_validation("required", "claims")},
        {"note over 90",
         [](auto& s) {
             s.claims = UploadClaims{{}, {std::string(91, 'n')}};
         },
         expected_validation("too-long", "claims")},
        {"huge category", [](auto& s) { s.category = std::string(5'000'000, 'c'); },
         json{{"kind", "tooLarge"}}},
    };
    // The last case passes each field's own check, as its category has no limit of its own. It is
    // refused for the size of the whole body, with an error that has no code or field.
    expect_refusals(cases);
}

// Each submission here breaks more than one rule, and the expected error names the check that must
// come first. Reordering the checks would change which error a user sees, even though the same
// submissions were refused.
TEST(PaidSubmissionChecks, TheFirstFailingStepWins) {
    const std::vector<RefusalCase> cases = {
        {"title before everything",
         [](auto& s) {
             s.title = "";
             s.summary = "";
             s.price = 3;
             s.agents.clear();
             s.files.clear();
         },
         expected_validation("required", "title")},
        {"no agents before every later field",
         [](auto& s) {
             s.agents.clear();
             s.files = files_of(41, 1);
             s.images.assign(5, UploadImage{});
             s.video = "nope";
         },
         expected_validation("required", "agents")},
        {"a bad agent before a later empty list would count",
         [](auto& s) {
             // The list is refused for its bad entry with "gecersiz". "required" is kept for a
             // list that has no agents at all.
             s.agents = {"ok", "BAD_ONE", ""};
         },
         expected_validation("gecersiz", "agents")},
        {"41 files before any path",
         [](auto& s) {
             s.files = files_of(41, 1);
             // This path would be refused on its own, but the count is checked before any file is
             // looked at.
             s.files[3].path = "/bad";
         },
         expected_validation("too-many-files", "files")},
        {"the first offending file in list order",
         [](auto& s) {
             // Path and size are checked together, file by file. If all paths came first, "/b.md"
             // would be reported here instead of the oversized "a.md".
             s.files = {{"a.md", std::string(100'001, 'a')}, {"/b.md", ""}, {"SKILL.md", ""}};
         },
         expected_validation("file-too-large", "files", "a.md")},
        {"a bad path before the total",
         [](auto& s) {
             s.files = files_of(6, 90'000);
             // The bad path comes last, after the total has already passed 400,000 bytes. It is
             // still the one reported, because the total is judged only once every file has been
             // checked.
             s.files.push_back({"x/", ""});
         },
         expected_validation("bad-path", "files", "x/")},
        {"five images before any is decoded",
         [](auto& s) { s.images.assign(5, UploadImage{"data:image/png;base64,!!"}); },
         expected_validation("too-many-images", "images")},
        {"images before the video",
         [](auto& s) {
             s.images = {{"x"}};
             s.video = "nope";
         },
         expected_validation("image-format", "images.0")},
        {"video before claims",
         [](auto& s) {
             s.video = "nope";
             s.claims = UploadClaims{{{"none", 1}}, {}};
         },
         expected_validation("video", "video")},
    };
    expect_refusals(cases);
}

TEST(PaidSubmissionChecks, TheBodyHoldsTheNormalisedValuesWithSortedKeys) {
    PaidSubmission submission;
    submission.title = "  Release notes ";
    submission.summary = "\tWrites  release notes. ";
    submission.price = 100;
    // The names are trimmed and lower-cased, then repeats are dropped with the first place kept,
    // so the first two become one "claude". Lower-casing follows Unicode: the Kelvin sign turns
    // into a plain "k" and gives "kilo", where an ASCII-only rule would leave it alone.
    submission.agents = {" Claude ", "claude", "CODEX",
                         "\xE2\x84\xAA"
                         "ilo"}; // Kelvin sign
    // When two files end up with the same path, the later content wins but the earlier place is
    // kept: "SKILL.md" stays first and holds "second". Paths are compared with their letter case,
    // so "Skill.md" is a file of its own.
    submission.files = {{"./SKILL.md", "first"},
                        {"docs\\guide.md", "guide"},
                        {"SKILL.md", "second"},
                        {"./docs/guide.md", "guide 2"},
                        {"Skill.md", "case differs"}};
    // Declared as PNG but holding a JPEG, with spaces around the payload. The body carries it as
    // image/jpeg, with the spaces gone.
    submission.images = {{"data:image/png;base64,  " + text::encode_base64(jpeg_bytes()) + " "}};
    // The video is only trimmed in the body; its host keeps its upper-case letters. The id is
    // found although another parameter comes before it.
    submission.video = " https://WWW.YouTube.com/watch?feature=share&v=dQw4w9WgXcQ ";
    submission.claims = UploadClaims{{{"claude", 100}, {"codex", 0}}, {"  Fast  "}};
    const auto body = check_paid_submission(submission);
    ASSERT_TRUE(body.has_value()) << json(body.error()).dump();
    // The category was never set on this submission, so "diger" is the default. Keys are sorted at
    // each level, "content" before "path" too, whereas agents, files and notes keep the order of
    // the submission.
    EXPECT_EQ(zuv::json::dump(*body),
              R"({"agents":["claude","codex","kilo"],"category":"diger",)"
              R"("claims":{"notes":["Fast"],"scores":{"claude":100,"codex":0}},)"
              R"("files":[{"content":"second","path":"SKILL.md"},)"
              R"({"content":"guide 2","path":"docs/guide.md"},)"
              R"({"content":"case differs","path":"Skill.md"}],)"
              R"("images":[")" +
                  data_url("image/jpeg", jpeg_bytes()) +
                  R"("],"price":100,"summary":"Writes  release notes.",)"
                  R"("title":"Release notes","video":"https://WWW.YouTube.com/watch?)"
                  R"(feature=share&v=dQw4w9WgXcQ"})");
}

TEST(PaidSubmissionChecks, AbsentPartsGiveTheirDefaultsAndEdgesPass) {
    PaidSubmission submission = valid_submission();
    submission.title = "abc";
    submission.summary = std::string(200, 's');
    // An empty category that was set stays empty; the default "diger" is not put in its place.
    submission.category = "";
    submission.video = "   ";
    // 40 files, four of 100,000 bytes (400,000 together), a 160-byte path, stems that only
    // look like device names, and skill.md in a hidden folder in other letter case.
    submission.files = files_of(36, 0);
    // The content is empty on purpose: the one byte that files_of puts here would bring the total
    // to 400,001 and over the limit.
    submission.files[0] = {".hidden/docs/skill.MD", ""};
    // Four files join the 36 already there, which reaches both limits exactly: 40 files and
    // 400,000 bytes.
    for (int i = 0; i < 4; ++i) {
        submission.files.push_back({"big" + std::to_string(i) + ".md", std::string(100'000, 'c')});
    }
    // 157 letters and ".md" make exactly 160 bytes.
    submission.files[1].path = std::string(157, 'p') + ".md";
    // None of the pieces is a device name: the number must be 1 to 9, so "COM0" and "lpt10" pass,
    // and "console" is more than the name it begins with.
    submission.files[2].path = "COM0/lpt10/console.md";
    const auto body = check_paid_submission(submission);
    ASSERT_TRUE(body.has_value()) << json(body.error()).dump();
    EXPECT_EQ(body->at("category"), "");
    EXPECT_EQ(body->at("video"), "");
    // Claims left out are written with both of their members, empty, and not as null.
    EXPECT_EQ(body->at("claims"), json::parse(R"({"notes":[],"scores":{}})"));
    EXPECT_EQ(body->at("images"), json::array());
    EXPECT_EQ(body->at("files").size(), 40U);
    for (const std::int64_t price : {10, 50, 100}) {
        // The submission is copied into each check, not moved, so it can be used again with the
        // next price. 10 and 100 are the two ends of the range.
        submission.price = price;
        EXPECT_TRUE(check_paid_submission(submission).has_value()) << price;
    }
}

// The type is read from the bytes, and the declared one is ignored, even when it is no image type
// at all.
TEST(UploadImages, ThePictureIsSentWithItsTrueType) {
    const struct {
        std::string declared;
        std::string bytes;
        std::string sent_type;
    } cases[] = {
        {"image/png", jpeg_bytes(), "image/jpeg"},
        {"image/jpeg", png_bytes(), "image/png"},
        {"anything", testing::webp_bytes(), "image/webp"},
    };
    for (const auto& c : cases) {
        const auto url = check_upload_image(2, {data_url(c.declared, c.bytes)});
        ASSERT_TRUE(url.has_value()) << c.sent_type;
        EXPECT_EQ(*url, data_url(c.sent_type, c.bytes));
    }
    std::string unpadded = data_url("image/png", png_bytes());
    while (unpadded.ends_with('=')) {
        unpadded.pop_back();
    }
    // Makes sure the sample had padding to lose. If its size were a multiple of three there would
    // be none, and the next check would be given a valid image.
    ASSERT_NE(unpadded, data_url("image/png", png_bytes()));
    // The first argument is the place of the image in the submission, which goes into the field
    // name: 3 gives "images.3".
    EXPECT_EQ(json(check_upload_image(3, {unpadded}).error()),
              expected_validation("image-format", "images.3"));
    std::string webp_chunk = testing::webp_bytes();
    // In a WebP file the type of the first chunk follows "RIFF", a 4-byte size and "WEBP", at
    // bytes 12 to 15. A container with an unknown chunk there is not recognised as a picture.
    webp_chunk.replace(12, 4, "VP9 ");
    EXPECT_FALSE(recognize_upload_image(webp_chunk).has_value());
    // The PNG signature and a complete IHDR chunk take 8 + 25 = 33 bytes, so this cut ends one
    // byte short of them.
    EXPECT_FALSE(recognize_upload_image(png_bytes().substr(0, 32)).has_value());
    // The smallest JPEG accepted here: the third byte serves both as the end of the opening FF D8
    // FF and as the start of the closing FF D9.
    EXPECT_EQ(recognize_upload_image("\xFF\xD8\xFF\xD9"), "image/jpeg");
}

} // namespace
} // namespace zuv::site::upload
