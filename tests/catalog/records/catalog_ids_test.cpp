// The full forms of the embedded catalogue's ids: each part of an id judged, not only its
// prefix.

#include <string>

#include <gtest/gtest.h>

#include "catalog/catalog_ids.hpp"

namespace zuv::catalog {
namespace {

// One id and the verdict expected for it. The name becomes the suffix of the test's name, so it
// must be unique and made of letters, digits or underscores. The id is a std::string because some
// cases build theirs from a run of repeated letters.
struct IdCase {
    const char* name;
    std::string id;
    bool embedded;
};

class EmbeddedIdForms : public ::testing::TestWithParam<IdCase> {};

// The id is printed on failure, since the case name alone doesn't show which text was judged.
TEST_P(EmbeddedIdForms, JudgeEveryPartOfTheId) {
    EXPECT_EQ(is_embedded_id(GetParam().id), GetParam().embedded) << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedIdForms,
    ::testing::Values(
        // skill:{owner/repo}:{folder}/SKILL.md
        IdCase{"GithubSkill", "skill:anthropics/skills:skills/pdf/SKILL.md", true},
        IdCase{"GithubSkillFolderKeepsItsCase", "skill:k-dense-ai/claude_skills.x:A/B_c/SKILL.md",
               true},
        IdCase{"GithubSkillFiveSegments", "skill:o/r:a/b/c/d/e/SKILL.md", true},
        IdCase{"GithubSkillSixSegments", "skill:o/r:a/b/c/d/e/f/SKILL.md", false},
        IdCase{"GithubSkillAtTheRoot", "skill:o/r:SKILL.md", false},
        IdCase{"GithubSkillEmptyFolder", "skill:o/r:/SKILL.md", false},
        IdCase{"GithubSkillEmptySegment", "skill:o/r:a//b/SKILL.md", false},
        IdCase{"GithubSkillDotDotSegment", "skill:o/r:a/../SKILL.md", false},
        IdCase{"GithubSkillBackslash", "skill:o/r:a\\b/SKILL.md", false},
        IdCase{"GithubSkillControlCharacter", "skill:o/r:a\tb/SKILL.md", false},
        IdCase{"GithubSkillOtherFile", "skill:o/r:a/README.md", false},
        IdCase{"GithubSkillCapitalInRepo", "skill:Owner/r:a/SKILL.md", false},
        IdCase{"GithubSkillRepoWithoutSlash", "skill:owner:a/SKILL.md", false},
        IdCase{"GithubSkillRepoOfThreeParts", "skill:o/r/x:a/SKILL.md", false},
        IdCase{"GithubSkillWithoutColon", "skill:o/r/a/SKILL.md", false},
        // skill:clawhub:{owner}/{slug}
        IdCase{"RegistrySkill", "skill:clawhub:alice-2/pdf-tools", true},
        IdCase{"RegistrySkillOwnerWithDot", "skill:clawhub:a.b/pdf", true},
        IdCase{"RegistrySkillSlugWithDot", "skill:clawhub:alice/pdf.tools", false},
        IdCase{"RegistrySkillCapital", "skill:clawhub:Alice/pdf", false},
        IdCase{"RegistrySkillNoSlug", "skill:clawhub:alice/", false},
        IdCase{"RegistrySkillNoOwner", "skill:clawhub:/pdf", false},
        IdCase{"RegistrySkillTwoSlashes", "skill:clawhub:alice/pdf/x", false},
        // mcp:{namespace}/{name}
        IdCase{"McpServer", "mcp:io.github.acme/Weather_Server.v2", true},
        IdCase{"McpServerFiveLabels", "mcp:a.b.c.d.e/x", true},
        IdCase{"McpServerOneLabel", "mcp:acme/x", false},
        IdCase{"McpServerSixLabels", "mcp:a.b.c.d.e.f/x", false},
        IdCase{"McpServerEmptyLabel", "mcp:com..acme/x", false},
        IdCase{"McpServerLabelEndsInHyphen", "mcp:com.acme-/x", false},
        IdCase{"McpServerCapitalInNamespace", "mcp:com.Acme/x", false},
        IdCase{"McpServerMarkdownInNamespace", "mcp:com](https.kiwi/kiwi-com", false},
        IdCase{"McpServerLabelOf64Bytes", "mcp:com." + std::string(64, 'a') + "/x", false},
        IdCase{"McpServerLabelOf63Bytes", "mcp:com." + std::string(63, 'a') + "/x", true},
        IdCase{"McpServerNoName", "mcp:com.acme/", false},
        IdCase{"McpServerNameWithSlash", "mcp:com.acme/x/y", false},
        IdCase{"McpServerNameWithSpace", "mcp:com.acme/x y", false},
        // Other prefixes are not the embedded catalogue's.
        IdCase{"LiveId", "zuv-live:abc", false}, IdCase{"PickId", "zuv-pick:gsap", false},
        IdCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<IdCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zuv::catalog
