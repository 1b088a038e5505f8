// zuv-picks-format: rewrites the staff picks document in its shipped form and checks that the
// program keeps every pick of it.
//
//   zuv-picks-format FILE
//
// The shipped form: members in the writer's order, one space of indentation per level, ": "
// after each key, CRLF line ends, the last line ended too. The document is edited by hand; run
// this after an edit.

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "json/document.hpp"
#include "json/writer.hpp"
#include "catalog/builtin_picks.hpp"
#include "platform/bounded_read.hpp"

namespace {

// The writer's pretty form indents by two spaces and ends lines with LF; strings never hold a
// raw line break, so every line can be re-indented on its own.
std::string shipped_form(std::string_view pretty) {
    std::string out;
    while (!pretty.empty()) {
        const std::size_t end = pretty.find('\n');
        std::string_view line = pretty.substr(0, end);
        pretty = end == std::string_view::npos ? std::string_view() : pretty.substr(end + 1);
        const std::size_t indent = line.find_first_not_of(' ');
        line.remove_prefix(indent == std::string_view::npos ? line.size() : indent);
        out.append(indent == std::string_view::npos ? 0 : indent / 2, ' ');
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: zuv-picks-format FILE\n");
        return 2;
    }
    constexpr std::size_t limit = 4 * 1024 * 1024;
    const auto read = zuv::platform::read_file_bounded(argv[1], limit);
    if (!read) {
        fmt::print(stderr, "{}: {}\n", argv[1], read.error().message());
        return 1;
    }
    const std::string& text = *read;
    const auto bundle = zuv::catalog::read_bundle(text);
    const auto whole = zuv::json::parse_value(text);
    if (!bundle || !whole) {
        fmt::print(stderr, "{}: {}\n", argv[1],
                   !bundle ? bundle.error().to_string() : whole.error().to_string());
        return 1;
    }
    const auto kept = zuv::catalog::load_builtin_picks(text);
    if (!kept || kept->size() != bundle->items.size()) {
        fmt::print(stderr, "{}: the program would drop {} of its {} items\n", argv[1],
                   bundle->items.size() - (kept ? kept->size() : 0), bundle->items.size());
        return 1;
    }

    std::string pretty;
    zuv::json::Writer writer(pretty, zuv::json::Style::pretty);
    writer.begin_object();
    writer.key("source");
    writer.string(whole->value("source", ""));
    writer.key("items");
    writer.begin_array();
    for (const zuv::catalog::Item& item : bundle->items) {
        zuv::catalog::write_item(item, writer);
    }
    writer.end_array();
    writer.end_object();

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << shipped_form(pretty);
    out.close();
    if (!out) {
        fmt::print(stderr, "cannot write {}\n", argv[1]);
        return 1;
    }
    fmt::print("{}: {} picks\n", argv[1], bundle->items.size());
    return 0;
}
