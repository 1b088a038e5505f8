// The skill's text: the rendered bytes for one home as stored beside this test, its counts, and
// the path forms the inbox takes.

#include <string>

#include <gtest/gtest.h>

#include "reports/skill/report_skill_text.hpp"
#include "support/file_text.hpp"
#include "support/project_folders.hpp"

namespace zuv::reports {
namespace {

// Counts matches that do not overlap: the search goes on behind the end of each match, so "aa" is
// found twice in "aaaa". The part must not be empty, since the position would then never move on
// and the loop would not end.
std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(ReportSkillText, RendersTheGoldenBytesForAHome) {
    const std::string golden = testing::read_file(testing::source_folder() / "tests" / "reports" /
                                                  "skill" / "golden" / "report_skill_home_u.md");
    const std::string rendered = render_report_skill("/home/u");
    EXPECT_EQ(rendered, golden);
    // These counts hold apart from the golden file, so storing new golden bytes does not loosen
    // them. The template's five placeholders each become the inbox path: five paths, no
    // placeholder left.
    EXPECT_EQ(count_of(rendered, "\n"), 73u);
    EXPECT_EQ(count_of(rendered, "\r"), 0u);
    EXPECT_EQ(count_of(rendered, "/home/u/.zuv/reports/inbox"), 5u);
    EXPECT_EQ(count_of(rendered, "{{INBOX}}"), 0u);
    EXPECT_EQ(report_skill_marker.size(), 49u);
    EXPECT_EQ(count_of(rendered, report_skill_marker), 1u);
    EXPECT_TRUE(rendered.starts_with("---\nname: zuv-report\n"));
    EXPECT_EQ(count_of(report_skill_template_text(), "{{INBOX}}"), 5u);
}

TEST(ReportSkillText, WritesTheInboxWithForwardSlashesAndBadBytesReplaced) {
    // The byte 0xFF is never valid UTF-8, so U+FFFD, the bytes EF BF BD, takes its place.
    const std::string rendered = render_report_skill("/home/a\\b\xff");
    EXPECT_EQ(count_of(rendered, "/home/a/b\xEF\xBF\xBD/.zuv/reports/inbox"), 5u);
}

} // namespace
} // namespace zuv::reports
