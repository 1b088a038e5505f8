/*
 * Reads the api/me body from a JSON reader into a RawMe and reshapes that into the Me answered to
 * the interface. read_fields serves both the outer record and its config: it turns a key, or a
 * place in the array form, into a field index and hands that to a switch, which reads the value at
 * the reader's place. The helpers share one reader and pass a false result upwards, so a failure
 * ends in deserialize_raw_me, which returns the reader's error.
 */
#include "site/client/me_record.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "json/messages.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"

namespace zuv::site {
namespace {

// The position of a name is its place in the array form and its case number in read_raw_me_field
// ("wallet" is 10), so both must change together.
constexpr std::array<std::string_view, 15> raw_me_keys = {
    "config", "oauth",   "country", "official", "user",  "admin", "plan",   "subscription",
    "whop",   "credits", "wallet",  "freeLeft", "shelf", "owned", "bundles"};

// The positions match the cases in read_site_config and the order of the array form.
constexpr std::array<std::string_view, 6> site_config_keys = {
    "plans", "packs", "payoutPerCredit", "commissionRate", "minPayoutCredits", "freeViews"};

// An object of the record `name` whose fields are `keys`, or the array of its field values in
// that order (trailing ones may be left out). `read_field(i)` reads field i at the reader's
// place. A key that names no field is skipped with its value; a field's key given twice fails.
template <std::size_t N, class ReadField>
bool read_fields(json::Reader& r, std::string_view name,
                 const std::array<std::string_view, N>& keys, ReadField&& read_field) {
    json::Kind kind;
    if (!r.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::array) {
        if (!r.begin_array()) {
            return false;
        }
        for (std::size_t i = 0;; ++i) {
            const json::Step step = r.next_element();
            if (step != json::Step::item) {
                // Only a proper end of the array is success; fields not reached keep their
                // defaults.
                return step == json::Step::end;
            }
            // Tested before the read, as index N would otherwise fall into the default case and
            // overwrite the last field. For RawMe a 16th element fails here.
            if (i == N) {
                return r.fail(json::invalid_length(N + 1, "fewer elements in array"));
            }
            if (!read_field(i)) {
                return false;
            }
        }
    }
    if (kind != json::Kind::object) {
        return r.fail_invalid_type("struct " + std::string(name));
    }
    // One bit per known field; skipped keys are not tracked, so an unknown key may repeat.
    std::bitset<N> seen;
    return r.read_members([&](std::string_view key) {
        const auto found = std::ranges::find(keys, key);
        if (found == keys.end()) {
            return r.skip_value();
        }
        const auto index = static_cast<std::size_t>(found - keys.begin());
        if (seen[index]) {
            return r.fail(json::duplicate_field(key));
        }
        seen[index] = true;
        return read_field(index);
    });
}

// An object of records in which a key given twice keeps its later value.
template <class T>
bool read_later_wins(json::Reader& r, std::map<std::string, T>& out) {
    json::Kind kind;
    if (!r.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::object) {
        return r.fail_invalid_type("a map");
    }
    out.clear();
    return r.read_members([&](std::string_view key) {
        std::string name(key); // the view ends with the next read
        T value{};
        if (!json::read_into(r, value)) {
            return false;
        }
        // insert_or_assign replaces an earlier value, where insert would keep it.
        out.insert_or_assign(std::move(name), std::move(value));
        return true;
    });
}

bool read_site_config(json::Reader& r, SiteConfig& out) {
    return read_fields(r, "SiteConfig", site_config_keys, [&](std::size_t field) {
        switch (field) {
        case 0:
            return read_later_wins(r, out.plans);
        case 1:
            return read_later_wins(r, out.packs);
        case 2:
            return json::read_into(r, out.payoutPerCredit);
        case 3:
            return json::read_into(r, out.commissionRate);
        case 4:
            return json::read_into(r, out.minPayoutCredits);
        // Stands for index 5, the last one; read_fields passes no index beyond the table.
        default:
            return json::read_into(r, out.freeViews);
        }
    });
}

// Any well-formed value; kept only when it reads as an OfficialCommunity.
bool read_lenient_official(json::Reader& r, std::optional<OfficialCommunity>& out) {
    json::Kind kind;
    if (!r.peek(kind)) {
        return false;
    }
    // The offsets before and after the skip mark out the value's own text, which is then parsed
    // apart from the main reader.
    const std::size_t begin = r.offset();
    // Malformed JSON still fails the whole reply; the leniency covers only the shape of a
    // well-formed value.
    if (!r.skip_value()) {
        return false;
    }
    // Read as a whole value first, so that a key the record repeats counts with its last value.
    const nlohmann::json value =
        nlohmann::json::parse(r.text().substr(begin, r.offset() - begin), nullptr, false);
    // The parsed value is written out again before the strict read, so a repeated key reaches it
    // just once.
    auto official = json::read<OfficialCommunity>(value.dump(), json::strict());
    if (official) {
        out = std::move(*official);
    } else {
        // A value of another shape is dropped and the read goes on, since the main reader already
        // stands behind it.
        out.reset();
    }
    return true;
}

bool read_raw_me_field(json::Reader& r, std::size_t field, RawMe& out) {
    switch (field) {
    case 0:
        return read_site_config(r, out.config);
    case 1:
        return json::read_into(r, out.oauth);
    case 2:
        return json::read_into(r, out.country);
    case 3:
        return read_lenient_official(r, out.official);
    case 4:
        return json::read_into(r, out.user);
    case 5:
        return json::read_into(r, out.admin);
    case 6:
        return json::read_into(r, out.plan);
    case 7:
        return json::read_into(r, out.subscription);
    case 8:
        return json::read_into(r, out.whop);
    case 9:
        return json::read_into(r, out.credits);
    case 10:
        return json::read_into(r, out.wallet);
    case 11:
        return json::read_into(r, out.freeLeft);
    case 12:
        return json::read_into(r, out.shelf);
    case 13:
        return json::read_into(r, out.owned);
    // Stands for index 14, "bundles".
    default:
        return json::read_into(r, out.bundles);
    }
}

std::int64_t saturating_sum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum can overflow only when both terms have the same sign, so the sign of a tells which
        // limit was passed: the maximum plus 1 stays the maximum.
        return a > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

} // namespace

std::expected<RawMe, json::Error> deserialize_raw_me(std::string_view body) {
    json::Reader reader(body, json::strict());
    RawMe raw;
    const bool read = read_fields(reader, "RawMe", raw_me_keys, [&](std::size_t field) {
        return read_raw_me_field(reader, field, raw);
    });
    // finish() runs only after a successful read and rejects text left behind the value; either
    // failure leaves its error in the reader.
    if (!read || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return raw;
}

// Takes the record by value so that its texts and lists can be moved into the answer.
Me convert_me(RawMe raw) {
    Me me;
    me.user = std::move(raw.user);
    me.config = std::move(raw.config);
    me.oauth = raw.oauth;
    me.country = std::move(raw.country);
    me.official = std::move(raw.official);
    me.admin = raw.admin.has_value();
    // Absent monthly credits stay absent in `monthly` but count as 0 in the total: a wallet of 30
    // with none gives 30, with 20 gives 50. `freeLeft` is not part of the total.
    me.credits = Credits{
        .plan = std::move(raw.plan),
        .monthly = raw.credits,
        .wallet = raw.wallet,
        .freeLeft = raw.freeLeft,
        .total = saturating_sum(raw.wallet, raw.credits.value_or(0)),
        .subscription = std::move(raw.subscription),
    };
    me.whop = raw.whop.value_or(WhopLink{});
    me.shelf = std::move(raw.shelf);
    me.owned = std::move(raw.owned);
    me.bundles = std::move(raw.bundles);
    return me;
}

std::string serialize_me(const Me& me) {
    return json::dump(me);
}

} // namespace zuv::site
