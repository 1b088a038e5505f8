// The file preview of a GitHub contents reply.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base64_text.hpp"
#include "source/file_preview.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

// GitHub's contents reply of one file.
json file_reply(const std::string& bytes) {
    // The declared size is the real byte count, so this reply is consistent before a case changes
    // it: "# PDF\n" gives size 6 and the content IyBQREYK.
    return {{"type", "file"},
            {"size", bytes.size()},
            {"encoding", "base64"},
            {"content", base64_of(bytes)},
            {"path", "skills/pdf/SKILL.md"},
            {"html_url", "https://github.com/o/r/blob/x/skills/pdf/SKILL.md"}};
}

// The reply comes in by value, so the change stays in the copy and one base reply can serve many
// cases. A key that is not there yet is added, as the submodule cases need.
json with(json reply, const std::string& key, json value) {
    reply[key] = std::move(value);
    return reply;
}

// Erasing differs from setting null: the member is gone, and the code under test has to cope with
// a missing key.
json without(json reply, const std::string& key) {
    reply.erase(key);
    return reply;
}

// Each case starts from a valid reply and mostly changes one member, so a failure points at the
// rule for that member.
TEST(FilePreview, ShowsSmallPlainUtf8FilesAndSaysWhyNotOtherwise) {
    const std::string not_text = "Bu öğe metin dosyası değil. GitHub’da aç.";
    const std::string too_large = "Dosya 512 KB önizleme sınırını aşıyor. GitHub’da aç.";
    const std::string binary = "İkili veya büyük dosya; GitHub’da aç.";
    const std::string undecodable = "Dosya içeriği çözümlenemedi.";
    const json small = file_reply("# PDF\n");
    // 200 bytes encode to 268 base64 characters, enough for several lines.
    const std::string wrapped_content = base64_of(std::string(200, 'x'));
    std::string wrapped;
    // Pieces start at 0, 60, 120, 180 and 240, the last holding 28 characters. Those at 0, 120 and
    // 240 end in \n, the other two in \r\n, so both line ends occur, one of them at the very end.
    for (std::size_t i = 0; i < wrapped_content.size(); i += 60) {
        wrapped += wrapped_content.substr(i, 60) + (i % 120 == 0 ? "\n" : "\r\n");
    }
    // The limit is 512 * 1024 = 524,288 bytes and is tested on the declared size and on the
    // decoded length separately, each with its own message. The declared size need not match the
    // content: six bytes declared as 524,288 still show. The content with a byte past ASCII is
    // eight bytes long, so its length alone cannot be why it is refused.
    const struct {
        const char* name;
        json reply;
        std::expected<std::string, std::string> text;
    } cases[] = {
        {"plain", small, "# PDF\n"},
        {"empty file", file_reply(""), ""},
        {"byte order mark and line ends kept",
         file_reply("\xef\xbb\xbf"
                    "a\r\nb\tc"),
         "\xef\xbb\xbf"
         "a\r\nb\tc"},
        {"line-wrapped base64", with(with(small, "content", wrapped), "size", 200),
         std::string(200, 'x')},
        {"declared 524,288", with(small, "size", 524288), "# PDF\n"},
        {"declared 524,289", with(small, "size", 524289), std::unexpected(too_large)},
        {"decoded 524,288", file_reply(std::string(524288, 'a')), std::string(524288, 'a')},
        {"decoded 524,289 under a smaller declaration",
         with(file_reply(std::string(524289, 'a')), "size", 10), std::unexpected(binary)},
        {"size missing", without(small, "size"), std::unexpected(too_large)},
        {"size negative", with(small, "size", -1), std::unexpected(too_large)},
        {"size fractional", with(small, "size", 6.5), std::unexpected(too_large)},
        {"size a text", with(small, "size", "6"), std::unexpected(too_large)},
        {"a directory", with(small, "type", "dir"), std::unexpected(not_text)},
        {"a symlink", with(small, "type", "symlink"), std::unexpected(not_text)},
        {"type missing", without(small, "type"), std::unexpected(not_text)},
        {"a submodule", with(small, "submodule_git_url", "https://github.com/o/sub"),
         std::unexpected(not_text)},
        {"a submodule key of null", with(small, "submodule_git_url", nullptr),
         std::unexpected(not_text)},
        {"another encoding", with(small, "encoding", "none"),
         std::unexpected("Bu dosyanın önizlemesi desteklenmiyor.")},
        {"padding missing", with(small, "content", "IyBQRA"), std::unexpected(undecodable)},
        {"length not a multiple of four", with(small, "content", "IyBQREY"),
         std::unexpected(undecodable)},
        {"a byte past ASCII", with(small, "content", "IyBQRE\xc2\xbf"),
         std::unexpected(undecodable)},
        {"content missing", without(small, "content"), ""},
        {"content not a text", with(small, "content", 5), ""},
        {"one NUL", file_reply(std::string("a\0b", 3)), std::unexpected(binary)},
        {"Latin-1", file_reply("caf\xe9"),
         std::unexpected("Bu dosya UTF-8 metin değil. GitHub’da aç.")},
        {"no object at all", json::array(), std::unexpected(not_text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto preview = file_preview(c.reply);
        // An expected error is checked and the row ends here, because reading the text of a failed
        // preview would be invalid. A failed ASSERT leaves the whole test, so later rows do not
        // run; the trace names the row.
        if (!c.text) {
            ASSERT_FALSE(preview.has_value());
            EXPECT_EQ(preview.error(), c.text.error());
            continue;
        }
        ASSERT_TRUE(preview.has_value()) << preview.error();
        EXPECT_EQ((*preview)["text"], *c.text);
    }
}

TEST(FilePreview, CopiesPathUrlAndTheDeclaredSize) {
    const json reply = with(file_reply("abc"), "size", 3);
    // The whole object is compared, so an additional member fails the test as surely as a wrong
    // one.
    EXPECT_EQ(file_preview(reply).value(),
              (json{{"text", "abc"},
                    {"path", "skills/pdf/SKILL.md"},
                    {"url", "https://github.com/o/r/blob/x/skills/pdf/SKILL.md"},
                    {"size", 3}}));
    // The declared size stands, not the decoded length; missing members are null.
    const json bare = without(without(with(file_reply("abc"), "size", 0), "path"), "html_url");
    // Size 0 passes although the content decodes to three bytes. The path and url members must be
    // present as null, not left out.
    EXPECT_EQ(file_preview(bare).value(),
              (json{{"text", "abc"}, {"path", nullptr}, {"url", nullptr}, {"size", 0}}));
}

} // namespace
} // namespace zuv::source
