// The TOML editing document: splices at the statements of the layout, each edit proven by
// reading the new text with toml++.

#include "installer/config_edit/toml_document.hpp"

#include <algorithm>
#include <sstream>

#include "installer/config_edit/toml_json_view.hpp"
#include "installer/config_edit/toml_render.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/edit/text_lines.hpp"
#include "json/equal.hpp"

namespace zuv::installer {
namespace {

using json::Splice;

// Works out where one MCP server's text goes in or comes out, as splices at offsets taken from the
// statement layout. Each editing method first changes value_ to what the text should mean
// afterwards, then hands its splices to commit, which tries them on a copy, parses that copy and
// compares it with value_. The text, parsed table, layout and value describe the same text and are
// replaced together, so offsets hold only until the next successful commit. When commit refuses,
// the calling method has to put value_ back itself.
constexpr std::string_view servers_key = "mcp_servers";

// Turns the parser's exception into an error value, so that open can hand on the report while
// commit simply treats a parse failure as a refusal.
std::expected<toml::table, std::string> parse_toml(std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        std::ostringstream report;
        report << error;
        return std::unexpected(report.str());
    }
}

// The byte offset of a toml++ source position (lines from 1, columns in code points from 1), or
// none when the text has no such place.
std::optional<std::size_t> offset_of(std::string_view text, toml::source_position position) {
    std::size_t at = 0;
    for (toml::source_index line = 1; line < position.line; ++line) {
        at = text.find('\n', at);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        ++at;
    }
    // One column is one code point, so the continuation bytes (10xxxxxx) after a lead byte are
    // stepped over. In a line starting with "é = 1", column 2 is byte 2 of the line, because é
    // takes two bytes.
    for (toml::source_index column = 1; column < position.column; ++column) {
        if (at >= text.size() || text[at] == '\n') {
            return std::nullopt;
        }
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

// Deletions in text order, those that overlap or touch made one.
std::vector<Splice> merged(std::vector<json::Span> removals) {
    std::ranges::sort(removals, {}, &json::Span::begin);
    std::vector<Splice> splices;
    for (const json::Span& removal : removals) {
        // Sorting by start makes the last splice the only one a removal can touch: {4,9}, {9,12},
        // {20,25} become {4,12}, {20,25}. The max matters when a removal lies wholly inside the
        // one before it.
        if (!splices.empty() && removal.begin <= splices.back().end) {
            splices.back().end = std::max(splices.back().end, removal.end);
        } else {
            splices.push_back({removal.begin, removal.end, ""});
        }
    }
    return splices;
}

// The removals that take the members starting with `name` out of an inline table: a member and
// the separator after it, or (for the last ones) the separator before it; all of them together
// leave "{}".
std::vector<json::Span> inline_member_removals(const TomlStatement& statement,
                                               const TomlPath& name) {
    const auto& members = statement.members;
    std::vector<bool> removed(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        removed[i] = path_starts_with(members[i].key, name);
    }
    if (std::ranges::all_of(removed, [](bool r) { return r; })) {
        return {{statement.value.begin + 1, statement.value.end - 1}};
    }
    std::vector<json::Span> removals;
    std::size_t i = 0;
    while (i < members.size()) {
        if (!removed[i]) {
            ++i;
            continue;
        }
        // Neighbouring removed members are handled as one run, so that a server written as several
        // dotted members does not have the separators between them claimed twice.
        std::size_t j = i;
        while (j + 1 < members.size() && removed[j + 1]) {
            ++j;
        }
        // Taking b from `{ a = 1, b = 2, c = 3 }` cuts from the start of b to the start of c and
        // leaves `{ a = 1, c = 3 }`. Taking c instead cuts from the end of b to the end of c.
        if (j + 1 < members.size()) {
            removals.push_back({members[i].span.begin, members[j + 1].span.begin});
        } else {
            // A run that reaches the last member cannot start at index 0, since the case where all
            // members go has returned above; members[i - 1] therefore exists.
            removals.push_back({members[i - 1].span.end, members[j].span.end});
        }
        i = j + 1;
    }
    return removals;
}

} // namespace

// The layout and the value are built from the members, not from the parameters, which have been
// moved from by then. This relies on text_ and table_ being declared before layout_, value_ and
// line_end_.
TomlDocument::TomlDocument(std::string text, toml::table table)
    : text_(std::move(text)), table_(std::move(table)), layout_(toml_layout(text_)),
      value_(toml_json_view(table_)), line_end_(json::line_ending_of(text_)) {}

std::expected<TomlDocument, std::string> TomlDocument::open(std::string_view text) {
    auto table = parse_toml(text);
    if (!table) {
        return std::unexpected(std::move(table).error());
    }
    // A text that parses but has no layout still opens: it can be read through table() and
    // value(), while each edit is refused.
    return TomlDocument(std::string(text), std::move(*table));
}

// Tells `[mcp_servers]` or `mcp_servers = …` from a table that exists only because something like
// `[mcp_servers.x]` implies it. It dereferences layout_, so callers check that first.
bool TomlDocument::defines_servers_itself() const {
    const TomlPath servers{std::string(servers_key)};
    return std::ranges::any_of(layout_->statements, [&](const TomlStatement& statement) {
        return statement.kind == TomlStatement::Kind::table_header
                   ? statement.key == servers
                   : !statement.is_header() && statement.full_key() == servers;
    });
}

std::size_t TomlDocument::section_end(std::size_t index) const {
    const auto& statements = layout_->statements;
    std::size_t end = statements[index].lines.end;
    // The end is that of the last statement, not the start of the next header, so text between the
    // two stays outside the section.
    for (std::size_t i = index + 1; i < statements.size() && !statements[i].is_header(); ++i) {
        end = statements[i].lines.end;
    }
    return end;
}

json::Span TomlDocument::section_lines(std::size_t index) const {
    return {layout_->statements[index].lines.begin, section_end(index)};
}

std::vector<json::Span> TomlDocument::with_blank_line(std::vector<json::Span> sections) const {
    const std::string_view text = text_;
    std::ranges::sort(sections, {}, &json::Span::begin);
    std::vector<json::Span> blocks;
    for (const json::Span& section : sections) {
        // Joining matters for `[mcp_servers.x]` and `[mcp_servers.x.env]`: handled apart, they
        // could leave the blank lines between them behind. The min keeps the length from wrapping
        // below zero when a section starts before the current block ends.
        if (!blocks.empty() &&
            json::is_white_space(text.substr(
                blocks.back().end, section.begin - std::min(section.begin, blocks.back().end)))) {
            blocks.back().end = std::max(blocks.back().end, section.end);
        } else {
            blocks.push_back(section);
        }
    }
    for (json::Span& block : blocks) {
        const std::size_t previous = json::previous_line_begin(text, block.begin);
        const std::size_t next_break = text.find('\n', block.end);
        const std::size_t next_end =
            next_break == std::string_view::npos ? text.size() : next_break + 1;
        // Only one side gives up its blank line, so neighbours that had one on both sides are
        // still one blank line apart. A block at the very start has no line before it and takes
        // the one after.
        if (block.begin > 0 &&
            json::is_white_space(text.substr(previous, block.begin - previous))) {
            block.begin = previous;
        } else if (block.end < text.size() &&
                   json::is_white_space(text.substr(block.end, next_end - block.end))) {
            block.end = next_end;
        }
    }
    return blocks;
}

// Expects value_ to hold the wanted result already. No member is written until the last check has
// passed, so a false return leaves the text, table, layout and last edit as they were.
bool TomlDocument::commit(std::vector<Splice> splices) {
    if (!json::splices_fit(splices, text_.size())) {
        return false;
    }
    std::string after = json::apply_splices(text_, splices);
    if (!json::keeps_outside(text_, after, splices)) {
        return false;
    }
    auto table = parse_toml(after);
    if (!table) {
        return false;
    }
    auto layout = toml_layout(after);
    nlohmann::json value = toml_json_view(*table);
    // A new text without a layout is refused even if its meaning is right, because the next edit
    // would have no offsets to work from.
    if (!layout || !json::json_equal(value, value_)) {
        return false;
    }
    text_ = std::move(after);
    table_ = std::move(*table);
    layout_ = std::move(layout);
    value_ = std::move(value);
    // These offsets count in the text before the edit, not in the new text_.
    last_edit_ = std::move(splices);
    return true;
}

std::expected<void, std::string> TomlDocument::put_server(std::string_view name,
                                                          const toml::table& entry) {
    const toml::node* node = table_.get(servers_key);
    const toml::table* servers = node != nullptr ? node->as_table() : nullptr;
    if (!layout_ || (node != nullptr && servers == nullptr) ||
        (servers != nullptr && servers->contains(name))) {
        return json::edit_refused();
    }
    const auto& statements = layout_->statements;
    const TomlPath servers_path{std::string(servers_key)};
    std::vector<Splice> splices;
    // TOML does not let a later `[mcp_servers.x]` header extend an inline table, so here the
    // server has to go inside the braces.
    if (servers != nullptr && servers->is_inline()) {
        const auto statement = std::ranges::find_if(statements, [&](const TomlStatement& s) {
            return !s.is_header() && s.inline_table && s.full_key() == servers_path;
        });
        // The parser and the layout must agree on where the inline table starts. An offset that
        // cannot be found is an empty optional, which compares unequal and refuses too.
        if (statement == statements.end() ||
            offset_of(text_, servers->source().begin) != statement->value.begin) {
            return json::edit_refused();
        }
        std::string member;
        append_toml_key(member, name);
        member += " = ";
        if (!append_toml_value(member, entry)) {
            return json::edit_refused();
        }
        if (statement->members.empty()) {
            // Into "{}" or "{ }": after the brace, the spaces inside kept.
            const std::size_t at = statement->value.begin + 1;
            const bool spaced = text_[at] == ' ' || text_[at] == '\t';
            // Both "{}" and "{ }" end up as `{ x = … }`: the first gets a space on each side, the
            // second already has the closing one.
            splices.push_back({at, at, " " + member + (spaced ? "" : " ")});
        } else {
            const std::size_t at = statement->members.back().span.end;
            splices.push_back({at, at, ", " + member});
        }
    } else {
        std::size_t at = text_.size();
        for (std::size_t i = statements.size(); i-- > 0;) {
            if (statements[i].is_header() && path_starts_with(statements[i].key, servers_path)) {
                // The new header goes after the section's last statement; directly below the old
                // header it would claim that section's remaining keys for the new server.
                at = section_end(i);
                break;
            }
        }
        // The new section closes the line before it and stands after a blank line, unless the
        // text before it is blank or already ends with a blank line.
        const std::string_view before = std::string_view(text_).substr(0, at);
        std::string section;
        const bool ends_line = before.empty() || before.back() == '\n' || before.back() == '\r';
        if (!ends_line) {
            section += line_end_;
        }
        const std::size_t last_line = json::previous_line_begin(before, before.size());
        // After "a = 1" without a line break two line endings are added, after "a = 1" with one
        // break a single one, and after a blank line none.
        if (!json::is_white_space(before) &&
            (!ends_line || !json::is_white_space(before.substr(last_line)))) {
            section += line_end_;
        }
        section += "[";
        section += servers_key;
        section += ".";
        append_toml_key(section, name);
        section += "]" + line_end_;
        for (const std::string& key : toml_write_order(entry)) {
            append_toml_key(section, key);
            section += " = ";
            // Failing here needs no undo, since value_ is first changed further down. The
            // dereference relies on toml_write_order naming only keys that entry has.
            if (!append_toml_value(section, *entry.get(key))) {
                return json::edit_refused();
            }
            section += line_end_;
        }
        splices.push_back({at, at, std::move(section)});
    }

    // Has to be read before the next line, whose operator[] creates the member. Without it a
    // refused edit would leave an empty `mcp_servers` in value_ that the text does not have, and
    // later comparisons would fail.
    const bool had_servers = value_.contains(servers_key);
    value_[servers_key][std::string(name)] = toml_json_view(entry);
    if (!commit(std::move(splices))) {
        if (had_servers) {
            value_[servers_key].erase(std::string(name));
        } else {
            value_.erase(servers_key);
        }
        return json::edit_refused();
    }
    return {};
}

std::expected<void, std::string> TomlDocument::take_out_server(std::string_view name) {
    const toml::node* node = table_.get(servers_key);
    const toml::table* servers = node != nullptr ? node->as_table() : nullptr;
    if (!layout_ || servers == nullptr || !servers->contains(name)) {
        return json::edit_refused();
    }
    const auto& statements = layout_->statements;
    const TomlPath servers_path{std::string(servers_key)};
    const TomlPath server_path{std::string(servers_key), std::string(name)};
    std::vector<json::Span> removals;
    std::vector<json::Span> sections;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const TomlStatement& statement = statements[i];
        if (statement.is_header()) {
            if (path_starts_with(statement.key, server_path)) {
                sections.push_back(section_lines(i));
            }
            continue;
        }
        const TomlPath key = statement.full_key();
        // Statements inside a section collected above match here as well, so the same lines can be
        // listed twice; merged folds them into one deletion before commit.
        if (path_starts_with(key, server_path)) {
            removals.push_back(statement.lines);
        } else if (key == servers_path && statement.inline_table) {
            // Member keys are relative to the inline table, hence the path of the bare name
            // instead of server_path.
            const auto members = inline_member_removals(statement, {std::string(name)});
            removals.insert(removals.end(), members.begin(), members.end());
        }
    }
    for (const json::Span& block : with_blank_line(std::move(sections))) {
        removals.push_back(block);
    }
    if (removals.empty()) {
        return json::edit_refused();
    }

    nlohmann::json& held = value_[servers_key];
    nlohmann::json removed = std::move(held[std::string(name)]);
    held.erase(std::string(name));
    // If `[mcp_servers.x]` was all there was, the new text has no `mcp_servers` and value_ must
    // lose it too. With a `[mcp_servers]` header of its own the table stays, as an empty object.
    const bool servers_go = held.empty() && !defines_servers_itself();
    if (servers_go) {
        value_.erase(servers_key);
    }
    if (!commit(merged(std::move(removals)))) {
        // Indexes value_ afresh because `held` dangles once `mcp_servers` has been erased;
        // operator[] recreates the object in that case.
        value_[servers_key][std::string(name)] = std::move(removed);
        return json::edit_refused();
    }
    return {};
}

std::expected<void, std::string> TomlDocument::drop_empty_servers() {
    const toml::node* node = table_.get(servers_key);
    const toml::table* servers = node != nullptr ? node->as_table() : nullptr;
    if (!layout_ || servers == nullptr || !servers->empty()) {
        return json::edit_refused();
    }
    const auto& statements = layout_->statements;
    const TomlPath servers_path{std::string(servers_key)};
    std::vector<json::Span> removals;
    std::vector<json::Span> sections;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const TomlStatement& statement = statements[i];
        if (statement.kind == TomlStatement::Kind::table_header && statement.key == servers_path) {
            sections.push_back(section_lines(i));
        } else if (!statement.is_header() && statement.full_key() == servers_path) {
            removals.push_back(statement.lines);
        }
    }
    for (const json::Span& block : with_blank_line(std::move(sections))) {
        removals.push_back(block);
    }
    if (removals.empty()) {
        return json::edit_refused();
    }
    value_.erase(servers_key);
    if (!commit(merged(std::move(removals)))) {
        // An empty object is exactly what value_ held, as the table was checked to be empty above.
        value_[servers_key] = nlohmann::json::object();
        return json::edit_refused();
    }
    return {};
}

} // namespace zuv::installer
