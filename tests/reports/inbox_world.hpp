#pragma once
// A home and data folder with the reports inbox beside them: inbox files written, appended to
// and aged against a fixed ingest time, the pass run with that clock and counted UUIDs, and the
// files it leaves read back.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "reports/ids.hpp"
#include "reports/inbox_state.hpp"
#include "reports/ingest.hpp"
#include "reports/outbox.hpp"
#include "reports/reports_folder.hpp"

namespace zuv::reports::test {

inline constexpr std::int64_t ingest_now = 1'766'000'000'000;
inline constexpr std::int64_t minute_ms = 60'000;
inline constexpr std::int64_t day_ms = 86'400'000;

// The key two counted UUIDs make: "...0001" and "...0002" without their hyphens.
inline const std::string counted_key =
    std::string("00000000000040008000000000000001") + "00000000000040008000000000000002";

class InboxWorld : public ReportsFolderTest {
protected:
    std::filesystem::path inbox() const { return state.inboxRoot / "inbox"; }
    std::filesystem::path processed() const { return state.inboxRoot / "processed"; }

    // Appends to an inbox file (made when missing), last modified `age_ms` before now.
    void append(std::string_view name, std::string_view bytes,
                std::int64_t age_ms = minute_ms) const {
        std::filesystem::create_directories(inbox());
        std::ofstream(inbox() / name, std::ios::binary | std::ios::app) << bytes;
        age(inbox() / name, age_ms);
    }
    static void age(const std::filesystem::path& path, std::int64_t age_ms) {
        const std::int64_t at = ingest_now - age_ms;
        const timespec time{.tv_sec = at / 1000, .tv_nsec = (at % 1000) * 1'000'000};
        const timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    std::expected<IngestStats, std::string> pass(std::int64_t now = ingest_now) {
        return ingest_agent_reports(state, context, now, [this] {
            ++uuids_made;
            const std::string n = std::to_string(uuids_made);
            return std::expected<std::string, std::string>("00000000-0000-4000-8000-" +
                                                           std::string(12 - n.size(), '0') + n);
        });
    }
    // A pass that must succeed, as its counters.
    IngestStats counted(std::int64_t now = ingest_now) {
        auto stats = pass(now);
        EXPECT_TRUE(stats.has_value()) << stats.error();
        return stats.value_or(IngestStats{});
    }

    std::vector<Entry> outbox() const { return read_outbox(state); }
    std::map<std::string, std::uint64_t> offsets() const { return load_inbox_state(state).offsets; }
    std::uint64_t inbox_size(std::string_view name) const {
        return std::filesystem::file_size(inbox() / name);
    }
    // The report id ingest gives a prepared line of a file under the counted key.
    static std::string id_of(std::string_view file, std::string_view line) {
        return derive_report_id(counted_key, file, line);
    }

    SkillKeyContext context;
    int uuids_made = 0;
};

// A report line of agent `agent` with the given outcome and any further members, ended by a
// line feed.
inline std::string report_line(std::string_view agent = "codex",
                               nlohmann::json more = nlohmann::json::object(),
                               std::string_view outcome = "completed") {
    nlohmann::json line = std::move(more);
    line["agent"] = std::string(agent);
    line["outcome"] = std::string(outcome);
    return line.dump() + "\n";
}

inline IngestStats stats_of(std::uint64_t added, std::uint64_t duplicate, std::uint64_t invalid,
                            std::uint64_t ignored) {
    return IngestStats{
        .added = added, .duplicate = duplicate, .invalid = invalid, .ignored = ignored};
}

} // namespace zuv::reports::test
