// The manifest scan on project folders made for each case, and the bounded text reader every
// Find Skill file read goes through.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "find_skill/limited_text.hpp"
#include "find_skill/scan/manifest_readers.hpp"
#include "find_skill/scan/project_scan.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

using std::filesystem::path;
using Files = std::map<std::string, std::string>;

using zuv::testing::write_file;

// Writes manifests into a temporary project, scans them and compares the resulting needs,
// including their order. The bounded text reader and the parser for requirement lines are then
// tested directly, because rules such as refusing links, pipes and oversized files are easier to
// pin down there. The small builders at the top keep the expected lists short. A scan case is a
// set of files and an exact list, so a surplus need fails it just as a missing one does.
Need skill(const char* q) {
    return Need{.q = q, .why = "", .type = "skill"};
}
Need mcp(const char* q) {
    return Need{.q = q, .why = "", .type = "mcp"};
}

// A package.json of exactly `size` bytes that depends on next.
std::string package_json_of_size(std::size_t size) {
    // The text is 30 bytes long before padding, so size must be at least 30. A smaller value would
    // wrap around in the unsigned subtraction below.
    std::string text = R"({"dependencies":{"next":"14"}})";
    // The spaces go in before the last brace, where JSON allows them. The file stays valid, and
    // its length is the one thing that differs between the two limit checks.
    text.insert(text.size() - 1, size - text.size(), ' ');
    return text;
}

std::vector<Need> scan(const Files& files) {
    zuv::testing::TempDir project;
    for (const auto& [name, text] : files) {
        write_file(project / name, text);
    }
    // The needs are computed before the temporary folder is destroyed on return.
    return scan_project_dependencies(project.path());
}

TEST(ProjectScan, EachManifestKindGivesItsNeeds) {
    struct Case {
        const char* name;
        Files files;
        std::vector<Need> needs;
    };
    // The needs follow a fixed order and not the order in the file: in the row of seven, react is
    // written before vue, but vue takes the fifth place and react is cut with tailwindcss. Compose
    // images come ahead of dependencies. An image is reduced to its last name, so
    // postgres:16@sha256:0123abcd counts as postgres and bitnami/redis:7.2 as redis. Package names
    // match in any letter case, but the image Redis does not match. Two manifests that lead to the
    // same need give it once, as in the desktop shell row.
    const std::vector<Case> cases = {
        {"package.json, both dependency members, any letter case",
         {{"package.json",
           R"({"name":"web","dependencies":{"React":"18","next":"14"},)"
           R"("devDependencies":{"@Stripe/Stripe-JS":"2"},"peerDependencies":{"vue":"3"}})"}},
         {mcp("stripe payments"), skill("nextjs"), skill("react")}},
        {"package.json whose dependencies are no object",
         {{"package.json", R"({"dependencies":["react"],"devDependencies":{"vitest":"1"}})"}},
         {skill("vitest testing")}},
        {"package.json whose root is no object",
         {{"package.json", R"([{"dependencies":{}}])"}},
         {}},
        {"requirements.txt",
         {{"requirements.txt", "Django>=4.2\r\npsycopg2-binary==2.9\n# tools\n\n  pytest\n"}},
         {skill("django"), skill("pytest testing")}},
        {"pyproject.toml, project tables",
         {{"pyproject.toml",
           "[project]\ndependencies = [\"fastapi[all]>=0.110\", 3]\n"
           "[project.optional-dependencies]\ndev = [\"pytest\"]\nx = \"flask\"\n"}},
         {skill("fastapi"), skill("pytest testing")}},
        {"pyproject.toml, poetry tables",
         {{"pyproject.toml", "[tool.poetry.dependencies]\npython = \"^3.11\"\nFlask = \"*\"\n"
                             "[tool.poetry]\ndev-dependencies = { SQLAlchemy = \"2\" }\n"}},
         {skill("flask"), skill("sqlalchemy")}},
        {"Cargo.toml, top level and workspace",
         {{"Cargo.toml", "[workspace.dependencies]\naxum = \"0.7\"\n[dev-dependencies]\n"
                         "sqlx = { version = \"0.7\" }\n"
                         "[target.'cfg(unix)'.dependencies]\nbevy = \"0.13\"\n"}},
         {skill("axum rust"), skill("sqlx rust")}},
        {"go.mod, a block and a single line",
         {{"go.mod", "module example.com/app\n\ngo 1.22\n\nrequire (\n"
                     "\tgithub.com/jackc/pgx/v5 v5.5.0 // indirect\n\t// a comment\n)\n"
                     "require GitHub.com/Gin-Gonic/Gin v1.9.1\n"
                     "gorm.io/gorm v1.25.0\n"}},
         {skill("gin golang"), mcp("postgres")}},
        {"compose files before the dependencies, in file order",
         {{"package.json", R"({"dependencies":{"react":"18"}})"},
          {"docker-compose.yml", "services:\n  db:\n    image: postgres:16@sha256:0123abcd\n"},
          {"compose.yaml", "services:\n  cache:\n    image: \"bitnami/redis:7.2\"\n"
                           "  search:\n    image: 'elasticsearch/'\n"}},
         {mcp("redis"), mcp("elasticsearch"), mcp("postgres"), skill("react")}},
        {"compose lines that are not seen",
         {{"compose.yml", "services:\n  a:\n    - image: redis\n    IMAGE: mongo\n"
                          "    image:\n    image: Redis\n    image: mysql # db\n"}},
         {mcp("mysql")}},
        {"seven needs cut to five",
         {{"package.json", R"({"dependencies":{"stripe":"1","next":"1","prisma":"1",)"
                           R"("openai":"1","react":"1","vue":"1","tailwindcss":"1"}})"}},
         {mcp("stripe payments"), skill("nextjs"), skill("prisma database"), skill("openai api"),
          skill("vue")}},
        {"the desktop shell's crate and front-end package",
         {{"Cargo.toml", "[dependencies]\ntauri = \"2\"\n"},
          {"package.json", R"({"dependencies":{"@tauri-apps/api":"2"}})"}},
         {skill("tauri desktop")}},
        {"broken manifests are passed over",
         {{"package.json", R"({"dependencies":{"next":"14"})"},
          {"Cargo.toml", "[dependencies\naxum = 1\n"},
          {"requirements.txt", "flask\n"}},
         {skill("flask")}},
        {"a manifest that is no UTF-8", {{"requirements.txt", "django\n\xff\xfe\n"}}, {}},
        {"only a README", {{"README.md", "# next react stripe\n"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so order, type and the cut to five are checked along with
        // the names.
        EXPECT_EQ(scan(c.files), c.needs);
    }
}

// A file one byte too long gives no needs at all. Reading just the first part of it would not do,
// since a cut JSON text does not parse.
TEST(ProjectScan, AManifestOverTheLimitIsSkippedWhole) {
    EXPECT_EQ(scan({{"package.json", package_json_of_size(manifest_limit)}}),
              std::vector<Need>{skill("nextjs")});
    EXPECT_TRUE(scan({{"package.json", package_json_of_size(manifest_limit + 1)}}).empty());
}

// Opening a pipe for reading normally blocks until something opens it for writing, and nothing
// does here, so a scan that opened go.mod in the plain way would hang. The flask need shows that
// the scan carries on past both skipped manifests.
TEST(ProjectScan, LinkedManifestsAndFifosAreSkippedWithoutWaiting) {
    zuv::testing::TempDir root;
    const path project = root / "project";
    // The link's target is a valid manifest outside the project, so a nextjs need would reveal
    // that the link was followed.
    write_file(root / "elsewhere/package.json", R"({"dependencies":{"next":"14"}})");
    write_file(project / "requirements.txt", "flask\n");
    std::filesystem::create_symlink(root / "elsewhere/package.json", project / "package.json");
    ASSERT_EQ(::mkfifo((project / "go.mod").c_str(), 0644), 0);
    EXPECT_EQ(scan_project_dependencies(project), std::vector<Need>{skill("flask")});
}

TEST(ReadTextLimited, OnlyARegularUnlinkedUtf8FileWithinTheLimit) {
    zuv::testing::TempDir root;
    write_file(root / "exact.txt", std::string(16, 'a'));
    write_file(root / "over.txt", std::string(17, 'a'));
    // 0xc3 starts a two-byte character whose second byte is missing, so the file ends in the
    // middle of a character.
    write_file(root / "bytes.txt", "ok\xc3");
    write_file(root / "real/inside.txt", "inside");
    std::filesystem::create_symlink(root / "exact.txt", root / "link.txt");
    // Here the link is a folder on the way and not the file itself. The same inside.txt is read
    // through "real" and refused through "linked".
    std::filesystem::create_directory_symlink(root / "real", root / "linked");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);

    // The limit is inclusive: 16 bytes pass with a limit of 16, and the 17 bytes of over.txt are
    // refused whole, not shortened.
    EXPECT_EQ(read_text_limited(root / "exact.txt", 16), std::string(16, 'a'));
    EXPECT_EQ(read_text_limited(root / "real/inside.txt", 16), "inside");
    for (const char* refused :
         {"over.txt", "bytes.txt", "link.txt", "linked/inside.txt", "fifo", "real", "missing"}) {
        EXPECT_EQ(read_text_limited(root / refused, 16), std::nullopt) << refused;
    }
    // A limit of zero refuses a file that has content; it does not mean unlimited.
    EXPECT_EQ(read_text_limited(root / "exact.txt", 0), std::nullopt);
}

TEST(RequirementName, TheLeadingNameOfALine) {
    // The name ends at the first character that cannot be part of it, such as ">", "[" or a space,
    // while dots, underscores and dashes belong to it. That is why the option line "-r base.txt"
    // yields "-r" as its name. Leading space is skipped, the no-break space included. A comment or
    // a blank line has no name, which is std::nullopt and not an empty string.
    const std::vector<std::pair<const char*, std::optional<std::string_view>>> cases = {
        {"Django>=4.2", "Django"},
        {"   requests[socks]==2.31", "requests"},
        {"zope.interface_x-1 ; python_version", "zope.interface_x-1"},
        {"\u00A0flask", "flask"},
        {"-r base.txt", "-r"},
        {"# tools", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [line, name] : cases) {
        EXPECT_EQ(requirement_name(line), name) << line;
    }
}

} // namespace
} // namespace zuv::find_skill
