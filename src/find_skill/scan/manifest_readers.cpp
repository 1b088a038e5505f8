/*
 * Pulls names out of manifests, with line scanners for requirements.txt, go.mod and compose files
 * and with parsers for JSON and TOML. The dependency readers add to a set the caller owns, so
 * names from several manifests merge and repeats collapse; each name is lower-cased on the way in
 * because the dependency table is written in lower case. compose_image_names instead returns a
 * list and leaves the case alone. Input of another shape is passed over without an error, and
 * names already in the set stay there.
 */
#include "find_skill/scan/manifest_readers.hpp"

#include <nlohmann/json.hpp>

#include "find_skill/limited_text.hpp"
#include "find_skill/unicode_text.hpp"
#include "json/reader.hpp"

namespace zuv::find_skill {
namespace {

// Plain ASCII ranges keep the answer independent of the locale, and a byte of a multi-byte UTF-8
// character ends a name.
bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// The text's lines: split at line feeds, a carriage return before one dropped, no empty
// line after a final line feed.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The views point into `text`, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Worked out while `end` may still be npos, and guarded because npos + 1 wraps to 0, which
        // would start the loop over.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // The size test tells a line ended by a line feed from an unfinished last one: "a\r\nb\r"
        // gives "a" and "b\r".
        if (end < text.size() && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = next;
    }
    return lines;
}

void add_member_names(const nlohmann::json& object, DependencyNames& names) {
    // Without this check an array would add its indexes "0", "1" and so on, since items() uses
    // them as keys.
    if (!object.is_object()) {
        return;
    }
    for (const auto& member : object.items()) {
        names.insert(lower_case(member.key()));
    }
}

// A null `item` stands for a missing key, so the result of a table's get can be passed straight
// in.
void add_requirement_array(const toml::node* item, DependencyNames& names) {
    const toml::array* requirements = item != nullptr ? item->as_array() : nullptr;
    if (requirements == nullptr) {
        return;
    }
    for (const toml::node& requirement : *requirements) {
        // Elements that are not strings are skipped one by one; the rest of the array still
        // counts.
        if (const auto* text = requirement.as_string()) {
            if (const auto name = requirement_name(text->get())) {
                names.insert(lower_case(*name));
            }
        }
    }
}

// The first white-space-separated token, or an empty text.
std::string_view first_token(std::string_view text) {
    const std::vector<std::string_view> tokens = split_white_space(text);
    return tokens.empty() ? std::string_view() : tokens.front();
}

// Takes off every quote at either end, paired or not, so a value with only an opening quote is
// cleaned as well.
std::string_view strip_quotes(std::string_view text) {
    const auto quote = [](char c) { return c == '"' || c == '\''; };
    while (!text.empty() && quote(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && quote(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<std::string_view> requirement_name(std::string_view line) {
    // Trimming the end as well changes nothing: white space ends the run anyway.
    const std::string_view rest = trim_white_space(line);
    std::size_t length = 0;
    // Stops at the first version operator, bracket, semicolon or space: "psycopg2-binary==2.9"
    // gives "psycopg2-binary", which is a different name from "psycopg2".
    while (length < rest.size() && is_name_character(rest[length])) {
        ++length;
    }
    if (length == 0) {
        return std::nullopt;
    }
    return rest.substr(0, length);
}

void add_table_keys(const toml::node* item, DependencyNames& names) {
    const toml::table* table = item != nullptr ? item->as_table() : nullptr;
    if (table == nullptr) {
        return;
    }
    // Values are ignored, so a plain version string and an inline table with options both add just
    // their key.
    for (const auto& [key, value] : *table) {
        names.insert(lower_case(key.str()));
    }
}

std::optional<toml::table> read_toml_limited(const std::filesystem::path& folder,
                                             std::string_view file_name) {
    const std::optional<std::string> text = read_text_limited(folder / file_name, manifest_limit);
    if (!text) {
        return std::nullopt;
    }
    try {
        // A syntax error arrives as an exception and is turned into none below, so callers treat a
        // malformed file like a missing one.
        return toml::parse(*text);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

void add_package_json_names(std::string_view text, DependencyNames& names) {
    // As a generic JSON value is read elsewhere: a repeated key keeps its last value.
    json::Reader reader(text, json::strict());
    nlohmann::json document;
    // Nothing is added until the whole text has been read, so a document that breaks off halfway
    // leaves `names` untouched.
    if (!reader.read_value(document, json::RepeatedKeys::keep_last) || !reader.finish() ||
        !document.is_object()) {
        return;
    }
    for (const char* member : {"dependencies", "devDependencies"}) {
        if (const auto found = document.find(member); found != document.end()) {
            add_member_names(*found, names);
        }
    }
}

void add_requirements_names(std::string_view text, DependencyNames& names) {
    for (const std::string_view line : lines_of(text)) {
        if (const auto name = requirement_name(line)) {
            names.insert(lower_case(*name));
        }
    }
}

void add_pyproject_names(const toml::table& document, DependencyNames& names) {
    // Indexing a missing key gives an empty view whose as_table is null, so absent tables need no
    // check of their own.
    if (const toml::table* project = document["project"].as_table()) {
        add_requirement_array(project->get("dependencies"), names);
        if (const toml::table* optional = (*project)["optional-dependencies"].as_table()) {
            // The group's own name is not a dependency: `dev = ["pytest"]` adds "pytest" and not
            // "dev".
            for (const auto& [group, requirements] : *optional) {
                add_requirement_array(&requirements, names);
            }
        }
    }
    // Poetry lists packages as table keys instead of requirement strings, hence add_table_keys
    // here and not add_requirement_array.
    const toml::node* poetry = document["tool"]["poetry"].node();
    if (poetry != nullptr && poetry->is_table()) {
        add_table_keys(poetry->as_table()->get("dependencies"), names);
        add_table_keys(poetry->as_table()->get("dev-dependencies"), names);
    }
}

void add_cargo_names(const toml::table& document, DependencyNames& names) {
    // Shared by the root and `workspace`, which hold the same three tables; a missing one comes
    // back from get as null and adds nothing.
    const auto add_tables = [&](const toml::table& table) {
        for (const char* key : {"dependencies", "dev-dependencies", "build-dependencies"}) {
            add_table_keys(table.get(key), names);
        }
    };
    add_tables(document);
    if (const toml::table* workspace = document["workspace"].as_table()) {
        add_tables(*workspace);
    }
}

void add_go_mod_names(std::string_view text, DependencyNames& names) {
    constexpr std::string_view single = "require ";
    bool in_block = false;
    for (const std::string_view raw : lines_of(text)) {
        const std::string_view line = trim_white_space(raw);
        std::string_view requirement;
        // Must be tested before the single form: this line also starts with "require " and would
        // otherwise give "(" as a module.
        if (line == "require (") {
            in_block = true;
            continue;
        }
        if (line == ")") {
            in_block = false;
            continue;
        }
        if (line.size() > single.size() && line.starts_with(single)) {
            requirement = line.substr(single.size());
        } else if (in_block) {
            // Inside a block the line has no keyword, so all of it is the requirement; outside
            // one, lines such as `module` or `go` are skipped below.
            requirement = line;
        } else {
            continue;
        }
        // The version after the path is dropped but a major-version suffix stays:
        // "github.com/jackc/pgx/v5 v5.5.0" gives "github.com/jackc/pgx/v5", as the dependency
        // table spells it.
        if (const std::string_view module = first_token(requirement); !module.empty()) {
            names.insert(lower_case(module));
        }
    }
}

std::vector<std::string> compose_image_names(std::string_view text) {
    constexpr std::string_view key = "image:";
    std::vector<std::string> images;
    for (const std::string_view raw : lines_of(text)) {
        const std::string_view line = trim_white_space(raw);
        // The key must open the trimmed line, so a commented-out "# image: redis" is not taken.
        if (!line.starts_with(key)) {
            continue;
        }
        std::string_view image = strip_quotes(first_token(line.substr(key.size())));
        // Without this a trailing slash would leave an empty name after the cut below.
        if (image.ends_with('/')) {
            image.remove_suffix(1);
        }
        // The path goes before the tag because a registry's port has a colon too:
        // "registry:5000/redis:7" becomes "redis:7" and then "redis", while cutting at the first
        // colon would give "registry".
        if (const auto slash = image.rfind('/'); slash != std::string_view::npos) {
            image.remove_prefix(slash + 1);
        }
        if (const auto tag = image.find_first_of("@:"); tag != std::string_view::npos) {
            image = image.substr(0, tag);
        }
        // An `image:` line without a value adds an empty name, which matches no row of the image
        // table.
        images.emplace_back(image);
    }
    return images;
}

} // namespace zuv::find_skill
