#include "reports/measurement/keys.hpp"

#include <nlohmann/json.hpp>

#include "base/percent_decode.hpp"
#include "catalog/item.hpp"
#include "catalog/live/live_records.hpp"
#include "reports/ids.hpp"
#include "text/ascii_case.hpp"
#include "url/url.hpp"

namespace zuv::reports::measurement {
namespace {

constexpr std::size_t slug_limit = 60;
constexpr std::string_view pick_prefix = "zuv-pick:";

bool is_ascii_alnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_official_pick(const catalog::Item& item) {
    if (!item.pick || !item.id.starts_with(pick_prefix) || item.id.size() < 10 ||
        item.id.size() > 169) {
        return false;
    }
    for (const char c : std::string_view(item.id).substr(pick_prefix.size())) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return true;
}

// application/x-www-form-urlencoded: "+" is a space, then the percent escapes.
std::string form_decoded(std::string_view text) {
    std::string spaced(text);
    for (char& c : spaced) {
        if (c == '+') {
            c = ' ';
        }
    }
    return percent_decode(spaced);
}

// The value of the query's first pair named "id".
std::optional<std::string> first_id_value(std::string_view query) {
    while (true) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            if (form_decoded(pair.substr(0, equals)) == "id") {
                return equals == std::string_view::npos ? std::string()
                                                        : form_decoded(pair.substr(equals + 1));
            }
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        query.remove_prefix(end + 1);
    }
}

// Whether the link's host can be the site's at all. The parser takes tabs and line breaks out
// of a link, decodes percent escapes and maps non-ASCII characters in a host, and reads a host
// that ends in a number as an address; past those, a host is only lower-cased, so a link
// whose lowered text does not hold the site's host cannot name it. Most links of a catalogue
// point elsewhere, and this spares them the parse.
bool may_name_host(std::string_view source, std::string_view site_host) {
    const bool numeric_host =
        !site_host.empty() && site_host.back() >= '0' && site_host.back() <= '9';
    if (numeric_host || site_host.size() > source.size()) {
        return true;
    }
    for (const char c : source) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' ||
            static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    const std::string lowered = text::ascii_lower(source);
    return lowered.find(site_host) != std::string::npos;
}

// The key a link to the site names, when it names a well-formed one.
std::optional<std::string> site_link_key(std::string_view source, std::string_view site_host) {
    if (site_host.empty() || !may_name_host(source, site_host)) {
        return std::nullopt;
    }
    const auto url = url::parse_url(source);
    if (!url || url->scheme != "https" || site_host.empty() || url->host != site_host) {
        return std::nullopt;
    }
    std::optional<std::string> candidate;
    if (url->path == "/product" || url->path == "/skill") {
        const std::string_view prefix = url->path == "/product" ? "u:" : "p:";
        if (const auto id = url->query ? first_id_value(*url->query) : std::nullopt) {
            candidate = std::string(prefix) + *id;
        }
    } else if (url->path.starts_with("/k/")) {
        candidate = "k:" + url->path.substr(3);
    }
    if (candidate && is_measurement_key(*candidate)) {
        return candidate;
    }
    return std::nullopt;
}

std::string_view after_last_slash(std::string_view text) {
    const std::size_t slash = text.rfind('/');
    return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

constexpr std::uint32_t ambiguous = UINT32_MAX;

// "kind", a zero byte and the lower-cased name: the by_name table's key, made in `out`.
void name_key(std::string& out, std::string_view kind, std::string_view name) {
    out.assign(kind);
    out.push_back('\0');
    const std::size_t start = out.size();
    out.append(name);
    for (std::size_t i = start; i < out.size(); ++i) {
        out[i] = text::ascii_lower(out[i]);
    }
}

// Builds the index's tables: the key texts, and the names marked when two keys meet.
class IndexBuilder {
public:
    explicit IndexBuilder(std::size_t items) {
        index_.by_id.reserve(items);
        index_.by_name.reserve(items * 3);
    }

    // Two items rarely share a key: a shared one is simply held twice.
    std::uint32_t number_of(std::string key) {
        index_.texts.push_back(std::move(key));
        return static_cast<std::uint32_t>(index_.texts.size() - 1);
    }

    void set_id(const std::string& id, std::uint32_t number) { index_.by_id[id] = number; }

    void add_name(std::string_view kind, std::string_view candidate, std::uint32_t number) {
        if (candidate.empty()) {
            return;
        }
        name_key(scratch_, kind, candidate);
        if (const auto found = index_.by_name.find(std::string_view(scratch_));
            found != index_.by_name.end()) {
            if (found->second != ambiguous && index_.texts[found->second] != index_.texts[number]) {
                found->second = ambiguous;
            }
            return;
        }
        index_.by_name.emplace(scratch_, number);
    }

    CatalogueKeyIndex finish() && {
        std::erase_if(index_.by_name, [](const auto& entry) { return entry.second == ambiguous; });
        index_.keys.reserve(index_.by_id.size());
        for (const auto& [id, number] : index_.by_id) {
            index_.keys.insert(index_.texts[number]);
        }
        return std::move(index_);
    }

private:
    CatalogueKeyIndex index_;
    std::string scratch_;
};

} // namespace

std::size_t TextHash::operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
}

std::optional<std::string_view> CatalogueKeyIndex::key_of_id(std::string_view id) const {
    const auto found = by_id.find(id);
    if (found == by_id.end()) {
        return std::nullopt;
    }
    return texts[found->second];
}

std::optional<std::string> slug_of_name(std::string_view name) {
    std::string slug;
    bool after_other = false;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80) {
            return std::nullopt;
        }
        if (!is_ascii_alnum(c)) {
            after_other = true;
            continue;
        }
        if (after_other && !slug.empty()) {
            slug += '-';
        }
        after_other = false;
        slug += text::ascii_lower(static_cast<char>(c));
    }
    if (slug.size() > slug_limit) {
        slug.resize(slug_limit);
    }
    if (slug.empty()) {
        return std::nullopt;
    }
    return slug;
}

CatalogueKeyIndex build_catalogue_key_index(const std::vector<catalog::Item>& items,
                                            std::string_view site_host) {
    // Pass 1: how many items outside the picks give each name slug.
    std::vector<std::optional<std::string>> slugs(items.size());
    std::unordered_map<std::string_view, std::size_t, TextHash, std::equal_to<>> slug_counts;
    slug_counts.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (is_official_pick(items[i])) {
            continue;
        }
        slugs[i] = slug_of_name(items[i].name);
        if (slugs[i]) {
            ++slug_counts[*slugs[i]];
        }
    }

    // Pass 2: one key an item, in catalogue order, and the names that lead to it.
    IndexBuilder builder(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const catalog::Item& item = items[i];
        if (is_official_pick(item)) {
            std::string key = "p:" + item.id.substr(pick_prefix.size());
            if (is_measurement_key(key)) {
                builder.set_id(item.id, builder.number_of(std::move(key)));
            }
            continue;
        }
        std::optional<std::string> key = site_link_key(item.source, site_host);
        if (!key) {
            const auto count =
                slugs[i] ? slug_counts.find(std::string_view(*slugs[i])) : slug_counts.end();
            if (count == slug_counts.end() || count->second != 1) {
                continue;
            }
            key = "k:" + *slugs[i];
        }
        const std::string rest = key->substr(2);
        const std::uint32_t number = builder.number_of(std::move(*key));
        builder.set_id(item.id, number);
        builder.add_name(item.type, item.name, number);
        builder.add_name(item.type, after_last_slash(item.repo), number);
        builder.add_name(item.type, after_last_slash(item.name), number);
        builder.add_name(item.type, rest, number);
    }
    return std::move(builder).finish();
}

std::optional<std::string_view> lookup_catalogue_key(const CatalogueKeyIndex& index,
                                                     std::string_view kind, std::string_view name) {
    std::string wanted;
    name_key(wanted, kind, name);
    const auto found = index.by_name.find(std::string_view(wanted));
    if (found == index.by_name.end()) {
        return std::nullopt;
    }
    return index.texts[found->second];
}

std::optional<std::string> resolve_measurement_key(const CatalogueKeyIndex& index,
                                                   const catalog::LiveCatalog& live,
                                                   std::string_view item_id) {
    std::optional<std::string> candidate;
    if (auto slug = catalog::live_slug_for_id(live, item_id)) {
        candidate = "k:" + *slug;
    } else if (const auto key = index.key_of_id(item_id)) {
        candidate = std::string(*key);
    }
    if (candidate && is_measurement_key(*candidate)) {
        return candidate;
    }
    return std::nullopt;
}

std::optional<nlohmann::json>
resolve_skill_entry_key(const nlohmann::json& entry,
                        const std::function<bool(const std::string&)>& in_inventory,
                        const CatalogueKeyIndex* index, std::set<std::string>& taken) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) {
        return std::nullopt;
    }
    const std::string& text = id->get_ref<const std::string&>();
    std::optional<std::string> key;
    if (in_inventory(text)) {
        key = text;
    } else if (index) {
        if (const auto resolved = resolve_report_item_key(*index, text)) {
            key = std::string(*resolved);
        }
    }
    if (!key || !taken.insert(*key).second) {
        return std::nullopt;
    }
    nlohmann::json resolved = entry;
    resolved["id"] = *key;
    return resolved;
}

} // namespace zuv::reports::measurement
