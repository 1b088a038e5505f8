// The TOML editing document: one server put in or taken out in the form the file uses, every
// other byte kept, each edit proven or refused.

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "installer/config_edit/toml_document.hpp"
#include "installer/config_edit/toml_json_view.hpp"
#include "json/case_name.hpp"
#include "json/edit/edit_refusal.hpp"

namespace zuv::installer {
namespace {

// The three edits a row can ask for. `drop_empty` works on the whole server table, so its rows
// leave the server name empty.
enum class Edit { put, take_out, drop_empty };

// One edit with its exact outcome. `before` must be valid TOML even in the refused rows, because
// the test requires the document to open before it tries the edit.
struct TomlEditCase {
    std::string name;
    std::string before;
    Edit edit;
    std::string server;
    std::optional<std::string> after; // none: refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TomlEditCase. It makes a failure show the row's name in place of a dump of the whole value.
void PrintTo(const TomlEditCase& c, std::ostream* out) {
    *out << c.name;
}

// The entry that every put in the table adds, built once and shared by reference. toml++ keeps the
// keys of a table sorted, so the order written here is not what places `command` before `args` in
// the expected text; the document does that itself.
const toml::table& new_entry() {
    static const toml::table entry{{"command", "npx"}, {"args", toml::array{"-y", "@acme/tool"}}};
    return entry;
}

// Runs the row's edit on the document in place. The return value carries success or the refusal,
// and the new text is read from the document afterwards.
std::expected<void, std::string> run(TomlDocument& doc, const TomlEditCase& c) {
    switch (c.edit) {
    case Edit::put:
        return doc.put_server(c.server, new_entry());
    case Edit::take_out:
        return doc.take_out_server(c.server);
    case Edit::drop_empty:
        return doc.drop_empty_servers();
    }
    // Reached only for a value outside the three enumerators; each case above returns.
    return {};
}

class TomlEdits : public ::testing::TestWithParam<TomlEditCase> {};

// The three tables below all run through this body. A refused edit must give the fixed refusal
// text and leave the document as it was, so a caller can go on using it after a failure.
TEST_P(TomlEdits, GiveExactlyTheExpectedTextOrAreRefused) {
    const TomlEditCase& c = GetParam();
    auto doc = TomlDocument::open(c.before);
    ASSERT_TRUE(doc) << doc.error();
    const auto result = run(*doc, c);
    if (!c.after) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), json::edit_refused_text);
        EXPECT_EQ(doc->text(), c.before) << "a refused edit leaves the text";
        return;
    }
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(doc->text(), *c.after);
}

// The section as it is written with line feeds, without a blank line before it. Rows that need a
// separating blank line add it themselves.
const std::string added = "[mcp_servers.new]\ncommand = \"npx\"\nargs = [\"-y\", \"@acme/tool\"]\n";

// A new section goes right after the last server, sub-tables included, with one blank line before
// it; what followed stays as it was. In the first row the old blank line therefore ends up between
// the new section and `# Profiles`, and in the second `[other]` follows directly, as it had none.
// At the end of the file, `model = "o3"` without a line feed gains two, and a blank line already
// there is not doubled. An inline table takes the server as a member on its own line, because TOML
// does not let a later header extend it.
INSTANTIATE_TEST_SUITE_P(
    Put, TomlEdits,
    ::testing::Values(
        TomlEditCase{"after the last server's section, before the next section's comments",
                     "[mcp_servers.a]\nurl = \"https://a\" # mine\n\n# Profiles\n[profiles.fast]\n",
                     Edit::put, "new",
                     "[mcp_servers.a]\nurl = \"https://a\" # mine\n\n" + added +
                         "\n# Profiles\n[profiles.fast]\n"},
        TomlEditCase{"after the sub-table of the last server",
                     "[mcp_servers.a]\ncommand = \"x\"\n[mcp_servers.a.env]\nK = \"v\"\n[other]\n",
                     Edit::put, "new",
                     "[mcp_servers.a]\ncommand = \"x\"\n[mcp_servers.a.env]\nK = \"v\"\n\n" +
                         added + "[other]\n"},
        TomlEditCase{"at the end when there is no server table", "model = \"o3\"\n\n[tui]\n",
                     Edit::put, "new", "model = \"o3\"\n\n[tui]\n\n" + added},
        TomlEditCase{"at the end, closing a last line without line feed", "model = \"o3\"",
                     Edit::put, "new", "model = \"o3\"\n\n" + added},
        TomlEditCase{"at the end after a blank line that is there", "model = \"o3\"\n\n", Edit::put,
                     "new", "model = \"o3\"\n\n" + added},
        TomlEditCase{"into an empty text", "", Edit::put, "new", added},
        TomlEditCase{"after a server table placed after other tables",
                     "[profiles.x]\nmodel = \"a\"\n\n[mcp_servers]\n", Edit::put, "new",
                     "[profiles.x]\nmodel = \"a\"\n\n[mcp_servers]\n\n" + added},
        TomlEditCase{"at the end when only dotted keys in the root make the table",
                     "mcp_servers.a.url = \"https://a\"\n[tui]\n", Edit::put, "new",
                     "mcp_servers.a.url = \"https://a\"\n[tui]\n\n" + added},
        TomlEditCase{
            "into an inline table on its line",
            "mcp_servers = { a = { url = \"https://a\" } } # mine\nx = 1\n", Edit::put, "new",
            "mcp_servers = { a = { url = \"https://a\" }, new = { command = \"npx\", args = "
            "[\"-y\", \"@acme/tool\"] } } # mine\nx = 1\n"},
        TomlEditCase{
            "into an empty inline table", "mcp_servers = {}\n", Edit::put, "new",
            "mcp_servers = { new = { command = \"npx\", args = [\"-y\", \"@acme/tool\"] } }\n"},
        TomlEditCase{
            "into an empty inline table, its spaces kept", "mcp_servers ={ }\n", Edit::put, "new",
            "mcp_servers ={ new = { command = \"npx\", args = [\"-y\", \"@acme/tool\"] } }\n"},
        TomlEditCase{"with the file's carriage returns", "a = 1\r\n", Edit::put, "new",
                     "a = 1\r\n\r\n[mcp_servers.new]\r\ncommand = \"npx\"\r\nargs = [\"-y\", "
                     "\"@acme/tool\"]\r\n"},
        TomlEditCase{"a name that is there is refused", "[mcp_servers.new]\nurl = \"https://n\"\n",
                     Edit::put, "new", std::nullopt},
        TomlEditCase{"a server table that is no table is refused", "mcp_servers = 1\n", Edit::put,
                     "new", std::nullopt},
        TomlEditCase{"an array of server tables is refused", "[[mcp_servers]]\nx = 1\n", Edit::put,
                     "new", std::nullopt}),
    json::testing::CaseName{});

// The comments inside a section go with it, while `# Next`, which belongs to the following table,
// stays with one blank line before it. Dotted keys may be scattered: both `b.` lines go and the
// `a.` line between them remains. In an inline table one comma goes with the member, the one after
// it for a first member and the one before it for a last, so that `{ a = {}, b = {...} }` becomes
// `{ a = {} }`. When the section was all that made the server table, the blank line before it goes
// as well.
INSTANTIATE_TEST_SUITE_P(
    TakeOut, TomlEdits,
    ::testing::Values(
        TomlEditCase{"a section from its header to its last statement",
                     "[mcp_servers.a]\nurl = \"https://a\"\n\n[mcp_servers.b]\n# inside\ncommand = "
                     "\"x\" # c\nargs = [\n  \"y\",\n]\n\n# Next\n[tui]\n",
                     Edit::take_out, "b",
                     "[mcp_servers.a]\nurl = \"https://a\"\n\n# Next\n[tui]\n"},
        TomlEditCase{
            "a section with its sub-tables",
            "x = 1\n\n[mcp_servers.b]\ncommand = \"x\"\n\n[mcp_servers.b.env]\nK = \"v\"\n\n"
            "[tui]\n",
            Edit::take_out, "b", "x = 1\n\n[tui]\n"},
        TomlEditCase{
            "a statement under the server table",
            "[mcp_servers]\na = { url = \"https://a\" }\nb = { command = \"x\", args = [] } # b\n",
            Edit::take_out, "b", "[mcp_servers]\na = { url = \"https://a\" }\n"},
        TomlEditCase{"dotted keys under the server table",
                     "[mcp_servers]\nb.command = \"x\"\na.url = \"https://a\"\nb.args = [\"y\"]\n",
                     Edit::take_out, "b", "[mcp_servers]\na.url = \"https://a\"\n"},
        TomlEditCase{"dotted keys in the root",
                     "model = \"o3\"\nmcp_servers.b.command = \"x\"\nmcp_servers.b.args = []\n"
                     "mcp_servers.a.url = \"https://a\"\n",
                     Edit::take_out, "b", "model = \"o3\"\nmcp_servers.a.url = \"https://a\"\n"},
        TomlEditCase{"the first member of an inline table",
                     "mcp_servers = { b = { command = \"x\" }, a = { url = \"https://a\" } }\n",
                     Edit::take_out, "b", "mcp_servers = { a = { url = \"https://a\" } }\n"},
        TomlEditCase{"a middle member of an inline table",
                     "mcp_servers = { a = {}, b = { command = \"x\" }, c = {} }\n", Edit::take_out,
                     "b", "mcp_servers = { a = {}, c = {} }\n"},
        TomlEditCase{"the last member of an inline table",
                     "mcp_servers = { a = {}, b = { command = \"x\" } }\n", Edit::take_out, "b",
                     "mcp_servers = { a = {} }\n"},
        TomlEditCase{"the only member of an inline table",
                     "mcp_servers = { b.command = \"x\" } # c\n", Edit::take_out, "b",
                     "mcp_servers = {} # c\n"},
        TomlEditCase{"a server table only its server made goes with it",
                     "a = 1\n\n[mcp_servers.b]\ncommand = \"x\"\n", Edit::take_out, "b", "a = 1\n"},
        TomlEditCase{"carriage returns", "a = 1\r\n\r\n[mcp_servers.b]\r\ncommand = \"x\"\r\n",
                     Edit::take_out, "b", "a = 1\r\n"},
        TomlEditCase{"a missing name is refused", "[mcp_servers.a]\nurl = \"https://a\"\n",
                     Edit::take_out, "b", std::nullopt},
        TomlEditCase{"a missing server table is refused", "a = 1\n", Edit::take_out, "b",
                     std::nullopt}),
    json::testing::CaseName{});

// The comment on the removed line goes with it, and of the two blank lines around an empty section
// one remains. A table that still has a server is refused, and so is a text without the table, so
// a caller has to know that an empty one is there.
INSTANTIATE_TEST_SUITE_P(
    DropEmpty, TomlEdits,
    ::testing::Values(
        TomlEditCase{"an empty section with the blank line before it",
                     "a = 1\n\n[mcp_servers] # servers\n\n[tui]\n", Edit::drop_empty, "",
                     "a = 1\n\n[tui]\n"},
        TomlEditCase{"an empty inline statement", "a = 1\nmcp_servers = { } # none\nb = 2\n",
                     Edit::drop_empty, "", "a = 1\nb = 2\n"},
        TomlEditCase{"a table with servers is refused", "[mcp_servers.a]\nurl = \"https://a\"\n",
                     Edit::drop_empty, "", std::nullopt},
        TomlEditCase{"no server table is refused", "a = 1\n", Edit::drop_empty, "", std::nullopt}),
    json::testing::CaseName{});

TEST(TomlDocument, NewStringsAreBasicStringsWithTheEscapesTomlRequires) {
    auto doc = TomlDocument::open("");
    ASSERT_TRUE(doc);
    const toml::table entry{{"command", "C:\\tools\\run \"it\""},
                            {"args", toml::array{"line\nbreak", "tab\there", "\x7f", "ş"}}};
    ASSERT_TRUE(doc->put_server("needs quotes", entry));
    EXPECT_EQ(doc->text(), "[mcp_servers.\"needs quotes\"]\n"
                           "command = \"C:\\\\tools\\\\run \\\"it\\\"\"\n"
                           "args = [\"line\\nbreak\", \"tab\\there\", \"\\u007F\", \"ş\"]\n");
    // The document's table has to follow the edit and give back the unescaped values, which shows
    // that the written escapes mean the same strings.
    EXPECT_EQ(toml_json_view(doc->table())["mcp_servers"]["needs quotes"],
              nlohmann::json({{"command", "C:\\tools\\run \"it\""},
                              {"args", {"line\nbreak", "tab\there", "\x7f", "ş"}}}));
}

// The server lands between two existing tables, so the blank lines on both sides and the `#
// Profiles` comment have to survive the way there and back.
TEST(TomlDocument, PutThenTakeOutGivesBackTheText) {
    const std::string text = "model = \"o3\"\n\n[mcp_servers.a]\nurl = \"https://a\"\n\n"
                             "# Profiles\n[profiles.fast]\nmodel = \"mini\"\n";
    auto doc = TomlDocument::open(text);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->put_server("new", new_entry()));
    // The put is a single change to the text. This is read before the take-out, which is an edit
    // of its own.
    EXPECT_EQ(doc->last_edit().size(), 1u);
    ASSERT_TRUE(doc->take_out_server("new"));
    EXPECT_EQ(doc->text(), text);
}

// Broken TOML comes back as an error value and not as an exception. The value is missing after `b
// =`, on the second line, and the message must say so.
TEST(TomlDocument, ATextTomlRefusesDoesNotOpenAndTellsWhere) {
    const auto doc = TomlDocument::open("a = 1\nb = \n");
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.error().find("line 2"), std::string::npos) << doc.error();
}

} // namespace
} // namespace zuv::installer
