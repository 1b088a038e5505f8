// The TOML editing document of Codex's configuration, on any text.
//
// An edit is made or refused with the refusal text, never a crash. A server put into the text
// gives exactly the old meaning with that server in `mcp_servers` (read again with toml++); the
// new text is the old one with the edit's splices, and a put only inserts; taking the server out
// again gives the original meaning. A server of the text taken out leaves exactly the meaning
// without it (and without a `mcp_servers` that only it made); an emptied `mcp_servers` dropped
// leaves the meaning without it. A refused edit changes nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "installer/config_edit/toml_document.hpp"
#include "installer/config_edit/toml_json_view.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/equal.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

using Json = nlohmann::json;
using installer::TomlDocument;

std::optional<Json> meaning(std::string_view text) {
    try {
        return installer::toml_json_view(toml::parse(text));
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

void expect_refused(const std::expected<void, std::string>& result, std::string_view before,
                    const TomlDocument& document) {
    expect(result.error() == json::edit_refused_text, "an edit not made is refused so");
    expect(document.text() == before, "a refused edit changes nothing");
}

void expect_spliced(std::string_view before, const TomlDocument& document) {
    const auto& splices = document.last_edit();
    expect(json::splices_fit(splices, before.size()) &&
               json::apply_splices(before, splices) == document.text(),
           "the new text is the old one with the edit's splices");
}

void put_and_take_out(std::string_view text, const Json& original) {
    auto document = TomlDocument::open(text);
    expect(document.has_value(), "a text opens again");
    std::string name = "zuv-fuzz";
    while (original.contains("mcp_servers") && original["mcp_servers"].is_object() &&
           original["mcp_servers"].contains(name)) {
        name += "-";
    }
    const toml::table entry{{"command", "npx"}, {"args", toml::array{"-y", "a \"b\"\n"}}};
    const std::string before = document->text();
    const auto put = document->put_server(name, entry);
    if (!put) {
        expect_refused(put, before, *document);
        return;
    }
    Json expected = original;
    expected["mcp_servers"][name] = {{"command", "npx"}, {"args", {"-y", "a \"b\"\n"}}};
    const auto after = meaning(document->text());
    expect(after && json::json_equal(*after, expected), "a put gives exactly the meaning with it",
           [&] { return document->text(); });
    expect_spliced(before, *document);
    for (const json::Splice& splice : document->last_edit()) {
        expect(splice.begin == splice.end, "a put only inserts");
    }

    const auto taken = document->take_out_server(name);
    expect(taken.has_value(), "the server just put can be taken out",
           [&] { return document->text(); });
    const auto back = meaning(document->text());
    expect(back && json::json_equal(*back, original),
           "put then take-out gives the original meaning", [&] { return document->text(); });
}

void take_out_and_drop(std::string_view text, const Json& original, std::size_t choice) {
    const auto servers = original.find("mcp_servers");
    if (servers == original.end() || !servers->is_object() || servers->empty()) {
        return;
    }
    auto server = servers->begin();
    std::advance(server, static_cast<std::ptrdiff_t>(choice % servers->size()));
    const std::string name = server.key();
    auto document = TomlDocument::open(text);
    expect(document.has_value(), "a text opens again");
    const std::string before = document->text();
    const auto taken = document->take_out_server(name);
    if (!taken) {
        expect_refused(taken, before, *document);
        return;
    }
    Json expected = original;
    expected["mcp_servers"].erase(name);
    const auto after = meaning(document->text());
    expect(after.has_value(), "a take-out leaves a text toml++ reads");
    Json without_table = expected;
    without_table.erase("mcp_servers");
    const bool emptied = expected["mcp_servers"].empty();
    expect(json::json_equal(*after, expected) ||
               (emptied && json::json_equal(*after, without_table)),
           "a take-out gives exactly the meaning without it", [&] { return document->text(); });
    expect_spliced(before, *document);
    if (!emptied || !after->contains("mcp_servers")) {
        return;
    }
    const std::string kept = document->text();
    const auto dropped = document->drop_empty_servers();
    if (!dropped) {
        expect_refused(dropped, kept, *document);
        return;
    }
    const auto last = meaning(document->text());
    expect(last && json::json_equal(*last, without_table),
           "dropping the emptied table gives the meaning without it",
           [&] { return document->text(); });
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const auto original = fuzz::meaning(text);
    if (!original) {
        fuzz::expect(!installer::TomlDocument::open(text).has_value(),
                     "a text toml++ refuses does not open");
        return 0;
    }
    fuzz::put_and_take_out(text, *original);
    fuzz::take_out_and_drop(text, *original, std::hash<std::string_view>{}(text));
    return 0;
}
