// The layout of a TOML text: every statement with its key and the lines it takes, whatever
// strings, arrays and inline tables span lines inside it.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/config_edit/toml_layout.hpp"
#include "json/case_name.hpp"

namespace zuv::installer {
namespace {

// A statement as "H key", "A key" (array of tables) or "K full.key", then its lines.
std::vector<std::string> described(const TomlLayout& layout, std::string_view text) {
    std::vector<std::string> out;
    for (const TomlStatement& statement : layout.statements) {
        // Headers print their own key; a key/value line prints full_key(), which puts the path of
        // the header above it in front. So "b = 2" under [t] must come out as "K t|b".
        std::string line = statement.kind == TomlStatement::Kind::table_header   ? "H "
                           : statement.kind == TomlStatement::Kind::array_header ? "A "
                                                                                 : "K ";
        const TomlPath key = statement.is_header() ? statement.key : statement.full_key();
        for (std::size_t i = 0; i < key.size(); ++i) {
            // Parts are joined with "|" and not with a dot, so a quoted part that holds a dot
            // stays one part: [mcp_servers . 'a.b'] gives "mcp_servers|a.b", not three parts.
            line += (i > 0 ? "|" : "") + key[i];
        }
        // The lines are cut out of the same text the layout was made from, with line end and
        // trailing comment, which is why the expected strings end in "\n" except where the text
        // itself has no last line end.
        out.push_back(line + " " + std::string(statement.lines.of(text)));
    }
    return out;
}

struct LayoutCase {
    std::string name;
    std::string text;
    std::vector<std::string> statements;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failure
// shows the case's name instead of the whole struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class TomlLayoutStatements : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TomlLayoutStatements, AreFoundWithTheirKeysAndLines) {
    const LayoutCase& c = GetParam();
    const auto layout = toml_layout(c.text);
    ASSERT_TRUE(layout);
    EXPECT_EQ(described(*layout, c.text), c.statements);
}

// The quotes are the tricky part. In the first multi-line string, the backslash escapes one quote
// and the two left over cannot close it; the five at the end are two of content and three that
// close. Likewise '''' is one quote of content and the closing three. The byte-order mark belongs
// to no statement, so the first one starts at "a". Its literal is split there because C++ would
// read that "a" as one more hex digit of \xBF.
INSTANTIATE_TEST_SUITE_P(
    Cases, TomlLayoutStatements,
    ::testing::Values(
        LayoutCase{"comments and blank lines belong to no statement",
                   "# top\n\na = 1 # one\n\n  # between\n[t]\nb = 2",
                   {"K a a = 1 # one\n", "H t [t]\n", "K t|b b = 2"}},
        LayoutCase{"a multi-line string holding header lines",
                   "notes = \"\"\"\n[mcp_servers.fake]\nsaid \\\"\"\" here\"\"\"\"\"\nx = 1\n",
                   {"K notes notes = \"\"\"\n[mcp_servers.fake]\nsaid \\\"\"\" here\"\"\"\"\"\n",
                    "K x x = 1\n"}},
        LayoutCase{"a literal multi-line string",
                   "s = '''\n[not]\n''''\ny = 2\n",
                   {"K s s = '''\n[not]\n''''\n", "K y y = 2\n"}},
        LayoutCase{
            "an array across lines with comments",
            "args = [\n  \"-y\", # the flag\n  \"[pkg]\",\n]\nnext = true\n",
            {"K args args = [\n  \"-y\", # the flag\n  \"[pkg]\",\n]\n", "K next next = true\n"}},
        LayoutCase{"quoted, literal and escaped keys",
                   "[\"mcp_s\\u0065rvers\" . 'a.b']\n\"k\\\"ey\".x = 1\n",
                   {"H mcp_servers|a.b [\"mcp_s\\u0065rvers\" . 'a.b']\n",
                    "K mcp_servers|a.b|k\"ey|x \"k\\\"ey\".x = 1\n"}},
        LayoutCase{"a date-time written with a space",
                   "at = 1979-05-27 07:32:00Z # when\nday = 1979-05-27\n",
                   {"K at at = 1979-05-27 07:32:00Z # when\n", "K day day = 1979-05-27\n"}},
        LayoutCase{"arrays of tables",
                   "[[p.q]]\nr = 1\n[[p.q]]\n",
                   {"A p|q [[p.q]]\n", "K p|q|r r = 1\n", "A p|q [[p.q]]\n"}},
        LayoutCase{"carriage returns and a byte-order mark",
                   "\xEF\xBB\xBF"
                   "a = 1\r\n\r\n[b]\r\nc = 'x'\r\n",
                   {"K a a = 1\r\n", "H b [b]\r\n", "K b|c c = 'x'\r\n"}}),
    json::testing::CaseName{});

TEST(TomlLayout, InlineTablesListTheirMembers) {
    const std::string text =
        "mcp_servers = { a = { args = [\"x\", { y = 1 }] }, b.url = \"https://b\" } # two\n";
    const auto layout = toml_layout(text);
    ASSERT_TRUE(layout);
    // The nested tables and the array stay part of one statement, because everything is on the
    // right side of a single key.
    ASSERT_EQ(layout->statements.size(), 1u);
    const TomlStatement& statement = layout->statements[0];
    EXPECT_TRUE(statement.inline_table);
    // The value ends at its closing brace: the trailing comment belongs to the statement's lines
    // but not to the value.
    EXPECT_EQ(statement.value.of(text),
              "{ a = { args = [\"x\", { y = 1 }] }, b.url = \"https://b\" }");
    // Only the outermost table's members are listed; "args" and "y" lie deeper and show up just as
    // text in the span of "a". A span runs from key to value, without the comma or the spaces
    // around it.
    ASSERT_EQ(statement.members.size(), 2u);
    EXPECT_EQ(statement.members[0].key, (TomlPath{"a"}));
    EXPECT_EQ(statement.members[0].span.of(text), "a = { args = [\"x\", { y = 1 }] }");
    // A dotted key inside the braces is one member with two key parts, not a member "b" holding
    // another.
    EXPECT_EQ(statement.members[1].key, (TomlPath{"b", "url"}));
    EXPECT_EQ(statement.members[1].span.of(text), "b.url = \"https://b\"");
}

// In order: a string still open at the line end, a header without its bracket, and two statements
// on one line. Each must give no layout at all, not a layout of the part before the trouble.
TEST(TomlLayout, ATextItCannotFollowHasNoLayout) {
    EXPECT_FALSE(toml_layout("a = \"open\n"));
    EXPECT_FALSE(toml_layout("[t\n"));
    EXPECT_FALSE(toml_layout("a = 1 b = 2\n"));
    EXPECT_FALSE(toml_layout("\"\\q\" = 1\n")) << "an escape TOML does not know";
}

} // namespace
} // namespace zuv::installer
