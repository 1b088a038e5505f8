/*
 * Reads and writes the insights through the header's schemas alone, so a field added there needs
 * no change here.
 */
#include "site/manage/records/insight_records.hpp"

#include "json/record.hpp"
#include "site/manage/records/manage_records.hpp"

namespace zuv::site::manage {

std::expected<Insights, json::Error> deserialize_insights(std::string_view body) {
    return json::read<Insights>(body, json::strict(management_reply_depth));
}

std::string serialize_insights(const Insights& insights) {
    return json::dump(insights);
}

} // namespace zuv::site::manage
