/*
 * Finds a skill's summary in a two-level table parsed from an embedded JSON document. The first
 * lookup builds the table in a function-local static, whose initialisation is thread-safe, and
 * later lookups only read it. The views handed out point into that table, so they stay valid
 * without copying while the program runs.
 */
#include "catalog/query/editorial_summaries.hpp"

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "catalog/embedded_documents.hpp"
#include "json/reader.hpp"

namespace zuv::catalog {
namespace {

using SkillSummaries = std::map<std::string, std::string, std::less<>>;
using SummaryTable = std::map<std::string, SkillSummaries, std::less<>>;

// A key met twice in one object keeps its later value.
SummaryTable read_summary_table(std::string_view document) {
    json::Reader reader(document, json::strict());
    nlohmann::json value;
    SummaryTable table;
    // A syntax error, text after the value or a top level that is not an object gives an empty
    // table, so lookups find nothing instead of failing.
    if (!reader.read_value(value, json::RepeatedKeys::keep_last) || !reader.finish() ||
        !value.is_object()) {
        return table;
    }
    for (const auto& [repo, skills] : value.items()) {
        if (!skills.is_object()) {
            continue;
        }
        SkillSummaries& summaries = table[repo];
        for (const auto& [name, summary] : skills.items()) {
            if (summary.is_string()) {
                summaries[name] = summary.get<std::string>();
            }
        }
    }
    return table;
}

const SummaryTable& summary_table() {
    static const SummaryTable table = read_summary_table(embedded_editorial_summaries_document());
    return table;
}

} // namespace

std::string_view editorial_summary(std::string_view repo, std::string_view name) {
    const SummaryTable& table = summary_table();
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    const auto skills = table.find(repo);
    if (skills == table.end()) {
        return {};
    }
    const auto summary = skills->second.find(name);
    return summary == skills->second.end() ? std::string_view() : summary->second;
}

} // namespace zuv::catalog
