#include "reports/measurement/keys.hpp"

#include <algorithm>
#include <array>
#include <span>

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

// Whether `text` lower-cased starts with `prefix`, as it stands.
bool lowered_starts_with(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (text::ascii_lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool equal_lowered(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](char x, char y) { return text::ascii_lower(x) == text::ascii_lower(y); });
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
    for (std::size_t start = 0; start + site_host.size() <= source.size(); ++start) {
        if (lowered_starts_with(source.substr(start), site_host)) {
            return true;
        }
    }
    return false;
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

// The slug of slug_of_name made in `out`; false when there is none.
bool make_slug(std::string& out, std::string_view name) {
    out.clear();
    bool after_other = false;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80) {
            return false;
        }
        if (!is_ascii_alnum(c)) {
            after_other = true;
            continue;
        }
        if (after_other && !out.empty()) {
            out += '-';
        }
        after_other = false;
        out += text::ascii_lower(static_cast<char>(c));
    }
    if (out.size() > slug_limit) {
        out.resize(slug_limit);
    }
    return !out.empty();
}

constexpr std::size_t most_candidates = 4;

// One item's key and the names that lead to it, made and hashed before they go into the tables,
// so that their slots can be loaded while the item before is inserted.
struct PreparedItem {
    std::string_view id;
    std::string key;
    std::size_t id_hash = 0;
    std::size_t key_hash = 0;
    std::array<std::string, most_candidates> names;
    std::array<std::size_t, most_candidates> name_hashes{};
    std::size_t name_count = 0;
};

// Builds the index's tables: the keys, the ids that lead to them, and the names marked when two
// keys meet. Items are prepared one ahead of their insertion: a build is mostly waiting for
// table slots in memory, and this way each item's wait overlaps the work on the one before.
class IndexBuilder {
public:
    explicit IndexBuilder(std::size_t items) {
        index_.texts.reserve(items, items * 24);
        index_.by_id.reserve(items, items * 32);
        index_.by_name.reserve(items * 3, items * 3 * 24);
    }

    // The item prepared next, to be filled by the caller and handed to `add`.
    PreparedItem& next() { return ring_[next_]; }

    // Hashes the prepared item's texts and starts to load their slots, then inserts the item
    // prepared before it. The names are those of `candidates` that are not empty and not an
    // earlier one but for case (which gives the same name).
    void add(std::string_view kind, std::span<const std::string_view> candidates) {
        PreparedItem& item = ring_[next_];
        item.id_hash = TextSet::hash_of(item.id);
        item.key_hash = TextSet::hash_of(item.key);
        index_.texts.prefetch(item.key_hash);
        index_.by_id.prefetch(item.id_hash);
        item.name_count = 0;
        for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
            const bool repeated =
                std::any_of(candidates.begin(), candidate, [&](std::string_view earlier) {
                    return equal_lowered(earlier, *candidate);
                });
            if (!candidate->empty() && !repeated) {
                std::string& name = item.names[item.name_count];
                name_key(name, kind, *candidate);
                item.name_hashes[item.name_count] = TextSet::hash_of(name);
                index_.by_name.prefetch(item.name_hashes[item.name_count]);
                ++item.name_count;
            }
        }
        if (waiting_) {
            insert(ring_[next_ ^ 1]);
        }
        waiting_ = true;
        next_ ^= 1;
    }

    CatalogueKeyIndex finish() && {
        if (waiting_) {
            insert(ring_[next_ ^ 1]);
        }
        index_.of_an_id.assign(index_.texts.size(), false);
        for (const std::uint32_t number : index_.by_id.values()) {
            index_.of_an_id[number] = true;
        }
        index_.key_count = static_cast<std::size_t>(std::ranges::count(index_.of_an_id, true));
        return std::move(index_);
    }

private:
    void insert(const PreparedItem& item) {
        const std::uint32_t number = index_.texts.insert(item.key, item.key_hash).first;
        index_.by_id.try_emplace(item.id, item.id_hash, number).first = number;
        for (std::size_t i = 0; i < item.name_count; ++i) {
            std::uint32_t& held =
                index_.by_name.try_emplace(item.names[i], item.name_hashes[i], number).first;
            if (held != number) {
                held = CatalogueKeyIndex::ambiguous_name;
            }
        }
    }

    CatalogueKeyIndex index_;
    std::array<PreparedItem, 2> ring_;
    std::size_t next_ = 0;
    bool waiting_ = false; // the other item of the ring is prepared and not yet inserted
};

} // namespace

std::optional<std::string_view> CatalogueKeyIndex::key_of_id(std::string_view id) const {
    const auto number = by_id.find(id);
    if (!number) {
        return std::nullopt;
    }
    return texts.text(*number);
}

std::optional<std::string_view> CatalogueKeyIndex::held_key(std::string_view key) const {
    const auto number = texts.find(key);
    if (!number || !of_an_id[*number]) {
        return std::nullopt;
    }
    return texts.text(*number);
}

std::optional<std::string> slug_of_name(std::string_view name) {
    std::string slug;
    if (!make_slug(slug, name)) {
        return std::nullopt;
    }
    return slug;
}

CatalogueKeyIndex build_catalogue_key_index(const std::vector<catalog::Item>& items,
                                            std::string_view site_host) {
    // Pass 1: how many items outside the picks give each name slug.
    constexpr std::uint32_t no_slug = UINT32_MAX;
    std::vector<std::uint32_t> slug_of_item(items.size(), no_slug);
    TextSet slugs;
    slugs.reserve(items.size(), items.size() * 24);
    std::vector<std::uint32_t> slug_counts; // by slug number
    std::string scratch;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (is_official_pick(items[i]) || !make_slug(scratch, items[i].name)) {
            continue;
        }
        const auto [number, added] = slugs.insert(scratch);
        if (added) {
            slug_counts.push_back(0);
        }
        ++slug_counts[number];
        slug_of_item[i] = number;
    }

    // Pass 2: one key an item, in catalogue order, and the names that lead to it.
    IndexBuilder builder(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const catalog::Item& item = items[i];
        PreparedItem& prepared = builder.next();
        prepared.id = item.id;
        std::string& key = prepared.key;
        if (is_official_pick(item)) {
            key.assign("p:").append(std::string_view(item.id).substr(pick_prefix.size()));
            if (is_measurement_key(key)) {
                builder.add(item.type, {});
            }
            continue;
        }
        if (auto linked = site_link_key(item.source, site_host)) {
            key = std::move(*linked);
        } else if (slug_of_item[i] != no_slug && slug_counts[slug_of_item[i]] == 1) {
            key.assign("k:").append(slugs.text(slug_of_item[i]));
        } else {
            continue;
        }
        const std::array<std::string_view, most_candidates> candidates = {
            item.name, after_last_slash(item.repo), after_last_slash(item.name),
            std::string_view(key).substr(2)};
        builder.add(item.type, candidates);
    }
    return std::move(builder).finish();
}

std::optional<std::string_view> lookup_catalogue_key(const CatalogueKeyIndex& index,
                                                     std::string_view kind, std::string_view name) {
    std::string wanted;
    name_key(wanted, kind, name);
    const auto number = index.by_name.find(wanted);
    if (!number || *number == CatalogueKeyIndex::ambiguous_name) {
        return std::nullopt;
    }
    return index.texts.text(*number);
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
    const std::optional<std::string_view> key = resolve_entry_id(text, in_inventory(text), index);
    if (!key || !taken.emplace(*key).second) {
        return std::nullopt;
    }
    nlohmann::json resolved = entry;
    resolved["id"] = std::string(*key);
    return resolved;
}

std::optional<std::string_view> resolve_entry_id(std::string_view id, bool in_inventory,
                                                 const CatalogueKeyIndex* index) {
    if (in_inventory) {
        return id;
    }
    return index ? resolve_report_item_key(*index, id) : std::nullopt;
}

} // namespace zuv::reports::measurement
