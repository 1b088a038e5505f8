// Properties of the TOML editing document over generated Codex configurations (root keys,
// profiles, comments between sections, multi-line strings and arrays, and the server table in
// each of its forms): a put inserts one run of text and means exactly the old document with the
// server; taking it out again means the old document; taking out a server that was there only
// deletes text and means the document without it.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/config_edit/toml_document.hpp"
#include "installer/config_edit/toml_json_view.hpp"
#include "json/equal.hpp"

namespace zuv::installer {
namespace {

// The constructor casts pick(5) to this enum, so that number must follow the count of forms; with
// a smaller one the last forms would never be generated. The forms are: no server, a
// [mcp_servers.x] section for each, one [mcp_servers] table, one inline table, and dotted keys at
// the root.
enum class ServerForm { none, sections, servers_table, inline_table, root_dotted };

// Builds one configuration from a seed. Call config() once and before servers(): it sets the
// count, and a second call goes on drawing from the same generator and so gives a different text.
class ConfigMaker {
public:
    // The engine's sequence is fixed by the C++ standard and pick() takes a plain remainder, so a
    // seed named in a failure gives the same text again with any standard library.
    explicit ConfigMaker(unsigned seed) : rng_(seed) {
        form_ = static_cast<ServerForm>(pick(5));
        line_end_ = pick(4) == 0 ? "\r\n" : "\n";
    }

    ServerForm form() const { return form_; }
    std::size_t servers() const { return servers_; }

    std::string config() {
        std::string text;
        line(text, chance(2) ? "# Codex settings" : "");
        line(text, "model = \"gpt-5-codex\"" + trailing_comment());
        // The string holds a line that looks like a server header. An editor that searched for
        // headers line by line would take it for a table and edit inside the string.
        if (chance(3)) {
            line(text, "instructions = \"\"\"");
            line(text, "[mcp_servers.not_a_table]");
            line(text, "text\"\"\"");
        }
        if (chance(3)) {
            line(text, "roots = [");
            line(text, "  \"/tmp\", # scratch");
            line(text, "]");
        }
        // One to three servers, named s0 upward, so "s0" exists whenever the count is not zero.
        servers_ = form_ == ServerForm::none ? 0 : 1 + pick(3);
        // Both root forms have to be written before any [header]: after one, the same lines would
        // belong to that header's table and no longer define the root's mcp_servers.
        if (form_ == ServerForm::inline_table) {
            std::string table = "mcp_servers = {";
            for (std::size_t i = 0; i < servers_; ++i) {
                table += (i > 0 ? ", " : " ") + name(i) + " = { url = \"https://s" +
                         std::to_string(i) + "\" }";
            }
            line(text, table + " }" + trailing_comment());
        }
        if (form_ == ServerForm::root_dotted) {
            for (std::size_t i = 0; i < servers_; ++i) {
                line(text, "mcp_servers." + name(i) + ".command = \"uvx\"" + trailing_comment());
                line(text,
                     "mcp_servers." + name(i) + ".args = [\"tool-" + std::to_string(i) + "\"]");
            }
        }
        // Zero to two profiles, counted down so that each header is unique; TOML does not allow
        // the same table to be defined twice.
        for (std::size_t p = pick(3); p > 0; --p) {
            gap(text);
            line(text, "[profiles.p" + std::to_string(p) + "]" + trailing_comment());
            line(text, "model = \"o3\"");
        }
        // Half of the root_dotted texts get one more server as a section, which mixes two forms in
        // one file. With two dotted servers, first is 2 and servers_ becomes 3, so the loop writes
        // only s2.
        if (form_ == ServerForm::sections || (form_ == ServerForm::root_dotted && chance(2))) {
            const std::size_t first = form_ == ServerForm::sections ? 0 : servers_;
            if (form_ == ServerForm::root_dotted) {
                ++servers_;
            }
            for (std::size_t i = first; i < servers_; ++i) {
                gap(text);
                // The same key is sometimes quoted here but bare in the env header below, so both
                // must be matched by value and not by spelling.
                const std::string key = chance(3) ? "\"" + name(i) + "\"" : name(i);
                line(text, "[ mcp_servers . " + key + " ]" + trailing_comment());
                line(text, "command = \"npx\"");
                line(text, "args = [\"-y\", \"pkg-" + std::to_string(i) + "\"]");
                // The env table is part of the server, though it has a header of its own and
                // perhaps a comment before it. Taking the server out has to delete both.
                if (chance(2)) {
                    gap(text);
                    line(text, "[mcp_servers." + name(i) + ".env]");
                    line(text, "TOKEN = \"t\"");
                }
            }
        }
        if (form_ == ServerForm::servers_table) {
            gap(text);
            line(text, "[mcp_servers]" + trailing_comment());
            for (std::size_t i = 0; i < servers_; ++i) {
                // Inside the one table a server is either a single inline line or two dotted
                // lines, so taking it out may mean deleting more than one statement.
                if (chance(2)) {
                    line(text, name(i) + " = { url = \"https://s" + std::to_string(i) + "\" }");
                } else {
                    line(text, name(i) + ".command = \"npx\"");
                    line(text, name(i) + ".args = []");
                }
            }
        }
        // A foreign section after the servers shows whether an edit runs past the end of the last
        // server.
        if (chance(2)) {
            gap(text);
            line(text, "[tui]");
            line(text, "notifications = true");
        }
        // A quarter of the texts end without a line end, so a server put at the end has to start a
        // new line first. For "\r\n" both bytes go.
        if (chance(4) && text.ends_with(line_end_)) {
            text.resize(text.size() - line_end_.size());
        }
        return text;
    }

    static std::string name(std::size_t i) { return "s" + std::to_string(i); }

private:
    std::size_t pick(std::size_t n) { return rng_() % n; }
    bool chance(std::size_t in) { return pick(in) == 0; }

    // Empty content stands for an optional blank line: half the time it writes a line end,
    // otherwise nothing. Real content is always written.
    void line(std::string& text, const std::string& content) {
        if (!content.empty() || chance(2)) {
            text += content + line_end_;
        }
    }
    void gap(std::string& text) {
        if (chance(2)) {
            text += line_end_;
        }
        if (chance(3)) {
            text += "# between sections" + line_end_;
        }
    }
    std::string trailing_comment() { return chance(4) ? " # note" : ""; }

    std::mt19937 rng_;
    ServerForm form_;
    std::string line_end_;
    std::size_t servers_ = 0;
};

// Compares what a text says and not how it is written: comments, spacing and the choice of table
// form are gone after parsing.
nlohmann::json meaning(const std::string& text) {
    return toml_json_view(toml::parse(text));
}

// Whether `after` is `before` with one run of text inserted.
bool one_insertion(const std::string& before, const std::string& after) {
    // Measures the longest common start, then the longest common end of what is left. An insertion
    // leaves all of the old text in these two: "ab" to "axb" gives 1 + 1 = 2. A replacement such
    // as "abc" to "axc" gives 1 + 1, not 3.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The end may not reach back into the start already counted. For "aa" to "aaa" the start takes
    // 2 bytes and leaves none for the end; without this limit the sum would be 4 and a true
    // insertion would fail.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return prefix + suffix == before.size() && after.size() > before.size();
}

// Whether `after` is `before` with some bytes deleted.
bool only_deletions(const std::string& before, const std::string& after) {
    // Looks for `after` as a subsequence of `before`. Taking the earliest match for each byte is
    // enough, since it leaves the most text for the bytes that follow. An unchanged text fails
    // too, through the size check at the end.
    std::size_t at = 0;
    for (const char c : after) {
        while (at < before.size() && before[at] != c) {
            ++at;
        }
        if (at == before.size()) {
            return false;
        }
        ++at;
    }
    return after.size() < before.size();
}

TEST(TomlProperties, PutAndTakeOutMeanExactlyTheirChangeInEveryServerForm) {
    // The same entry in both notations: the first is put into the document, the second is what the
    // parsed result is compared with.
    const toml::table entry{{"command", "npx"}, {"args", toml::array{"-y", "@acme/tool"}}};
    const nlohmann::json entry_value = {{"command", "npx"}, {"args", {"-y", "@acme/tool"}}};
    for (unsigned seed = 1; seed <= 500; ++seed) {
        ConfigMaker maker(seed);
        const std::string original = maker.config();
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + original);
        auto doc = TomlDocument::open(original);
        ASSERT_TRUE(doc) << doc.error();
        const nlohmann::json before = meaning(original);

        ASSERT_TRUE(doc->put_server("zuv-new", entry));
        nlohmann::json expected = before;
        // The index operator creates "mcp_servers" when the configuration had none, as the put
        // must do in the text.
        expected["mcp_servers"]["zuv-new"] = entry_value;
        EXPECT_TRUE(json::json_equal(meaning(doc->text()), expected)) << doc->text();
        EXPECT_TRUE(one_insertion(original, doc->text())) << doc->text();

        // Only the meaning has to return, not every byte. With no server at the start, the
        // mcp_servers table must be gone again as well, because `before` does not have it.
        ASSERT_TRUE(doc->take_out_server("zuv-new")) << doc->text();
        EXPECT_TRUE(json::json_equal(meaning(doc->text()), before)) << doc->text();

        if (maker.servers() == 0) {
            continue;
        }
        // Deletions are measured against the text after the put and the take-out, since that may
        // differ from the original in its bytes.
        const std::string kept = doc->text();
        ASSERT_TRUE(doc->take_out_server("s0"));
        expected = before;
        expected["mcp_servers"].erase("s0");
        // A written [mcp_servers] header or inline table stays when its last server goes, and
        // means an empty table. In the other forms the table exists only through its servers, so
        // with a single s0 it has to vanish from the meaning too.
        const bool own_table =
            maker.form() == ServerForm::servers_table || maker.form() == ServerForm::inline_table;
        if (expected["mcp_servers"].empty() && !own_table) {
            expected.erase("mcp_servers");
        }
        EXPECT_TRUE(json::json_equal(meaning(doc->text()), expected)) << doc->text();
        EXPECT_TRUE(only_deletions(kept, doc->text())) << doc->text();
    }
}

} // namespace
} // namespace zuv::installer
