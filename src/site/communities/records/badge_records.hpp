#pragma once
// The badge records of the community commands: one badge of a community or of a member, a
// progress pair (the count reached, then the target), a community's badges as the site sends
// and the command answers them, and the signed-in user's badges in one community as the site
// sends them (any value per progress key) and as they are answered (the pairs that read).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::site::communities {

// `at`: when it was earned, in milliseconds since 1970; `years`: an anniversary badge's years.
struct Badge {
    std::string key;
    std::optional<std::int64_t> at;
    std::optional<std::int64_t> years;
};

constexpr auto json_schema(json::tag<Badge>) {
    using namespace zuv::json;
    return record<Badge>("Badge", defaulted("key", &Badge::key),
                         with_reader("at", &Badge::at, lenient_optional_integer),
                         with_reader("years", &Badge::years, lenient_optional_integer))
        .allow_array();
}

// Written as [reached, target]; read strictly: an array of exactly two JSON integers within
// the signed 64-bit range, nothing else.
struct ProgressPair {
    std::int64_t reached = 0;
    std::int64_t target = 0;

    bool operator==(const ProgressPair&) const = default;
};

bool json_read(json::Reader& reader, ProgressPair& pair);
void json_write(json::Writer& writer, const ProgressPair& pair);

// A progress key given twice keeps the later pair; the answer lists the keys in byte order.
struct CommunityBadges {
    std::vector<Badge> community;
    std::map<std::string, ProgressPair> progress;
    std::vector<std::string> stars; // the ids of the community's chat stars
};

constexpr auto json_schema(json::tag<CommunityBadges>) {
    using namespace zuv::json;
    using C = CommunityBadges;
    return record<C>("CommunityBadges", defaulted("community", &C::community),
                     defaulted("progress", &C::progress).keep_later_keys(),
                     with_reader("stars", &C::stars, lenient_text_list))
        .allow_array();
}

struct RawMyBadges {
    std::vector<Badge> mine;
    std::map<std::string, nlohmann::json> progress;
};

constexpr auto json_schema(json::tag<RawMyBadges>) {
    using namespace zuv::json;
    return record<RawMyBadges>("RawMyBadges", defaulted("mine", &RawMyBadges::mine),
                               defaulted("progress", &RawMyBadges::progress).keep_later_keys())
        .allow_array();
}

struct MyBadges {
    std::vector<Badge> mine;
    std::map<std::string, ProgressPair> progress;
};

constexpr auto json_schema(json::tag<MyBadges>) {
    using namespace zuv::json;
    return record<MyBadges>("MyBadges", defaulted("mine", &MyBadges::mine),
                            defaulted("progress", &MyBadges::progress));
}

// The pair of the first two elements of an array: integers as they are (past the signed range
// held to it), fractions rounded half away from zero, texts read as decimal floating point
// ("inf" and "nan" in any case; NaN gives 0); none for anything else, for an array of fewer
// than two, and when either element gives none.
[[nodiscard]] std::optional<ProgressPair> read_progress_pair(const nlohmann::json& value);

// The badges with a key, in order; the progress entries that give a pair.
[[nodiscard]] MyBadges convert_my_badges(RawMyBadges raw);

} // namespace zuv::site::communities
