// The outbox file: lines read and skipped, the age and size rules, the list order, a byte-exact
// round trip, and a file that cannot be read is never replaced by a writer.

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/outbox.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

// A fixed present time in milliseconds, handed to write_outbox so that the age rule and the
// expected bytes do not depend on the machine's clock.
constexpr std::uint64_t outbox_now = 1'766'000'000'000;

// Builds an entry with two separate times: at lies inside the report and decides the list order,
// while received belongs to the entry and decides its age. Counters and optional fields keep their
// defaults.
Entry entry(std::string report_id, EntryStatus status, std::uint64_t received,
            std::int64_t at = 1) {
    Entry made;
    made.report = StoredReport(nlohmann::json{{"id", std::move(report_id)}, {"at", at}});
    made.status = status;
    made.receivedAt = received;
    return made;
}

// Pads a number with zeros to eight characters, so 3 becomes "00000003", because the reader skips
// ids that are too short. The min keeps the unsigned subtraction from wrapping for numbers of more
// than eight digits.
std::string id_of(int n) {
    std::string id = std::to_string(n);
    return std::string(8 - std::min<std::size_t>(id.size(), 8), '0') + id;
}

class Outbox : public ::testing::Test {
protected:
    // Replaces the whole file with these exact bytes. Binary mode keeps CRLF and invalid bytes as
    // given, and the temporary stream closes at the end of the statement, so the bytes are on file
    // before the test reads them.
    void plant(std::string_view bytes) const {
        std::filesystem::create_directories(state.privateDir);
        std::ofstream(state.privateDir / "outbox.jsonl", std::ios::binary) << bytes;
    }
    std::string file() const {
        std::ifstream in(state.privateDir / "outbox.jsonl", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Copies the ids into strings of their own, so the result stays valid when the entries passed
    // in are a temporary.
    static std::vector<std::string> ids(const std::vector<Entry>& entries) {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            out.emplace_back(e.report.id());
        }
        return out;
    }

    // Must stay declared before state: members are initialised in this order and state is built
    // from data's path. Destruction runs in reverse, so the folder outlives the state.
    testing::TempDir data;
    ReportsState state = init_reports_state(data.path(), data.path());
};

TEST_F(Outbox, AMissingFileIsEmptyAndAnEmptyListWritesAnEmptyFile) {
    EXPECT_TRUE(read_outbox(state).empty());
    EXPECT_TRUE(list_outbox(state, 10).empty());
    // The result separates a failed read from an empty list, so a missing file has to arrive as
    // success with no entries.
    auto for_change = read_outbox_for_change(state);
    ASSERT_TRUE(for_change);
    EXPECT_TRUE(for_change->empty());
    std::vector<Entry> none;
    ASSERT_TRUE(write_outbox(state, none, outbox_now));
    EXPECT_EQ(file(), "");
}

TEST_F(Outbox, ReadsGoodLinesAndSkipsTheRest) {
    // The kept lines show what is tolerated: CRLF, a null sentAt, white space around the line and
    // an unknown member. The others each break one rule: a negative attempts, a time written with
    // an exponent, a repeated status, an unknown status, an id that is too short, has spaces, is a
    // number or has 65 characters, a missing report, or text that is not JSON.
    plant(R"({"report":{"id":"aaaaaaaa"},"status":"pending","receivedAt":1}
{"report":{"id":"bbbbbbbb"},"status":"sent","attempts":2,"receivedAt":2,"sentAt":null})"
          "\r\n"
          R"({"report":{"id":"cccccccc"},"status":"pending","attempts":-1,"receivedAt":3}
{"report":{"id":"dddddddd"},"status":"pending","receivedAt":1.5e12}
{"report":{"id":"eeeeeeee"},"status":"pending","status":"sent","receivedAt":5}
{"report":{"id":"ffffffff"},"status":"queued","receivedAt":6}
{"report":{"id":"abc"},"status":"pending","receivedAt":7}
{"report":{"id":"a b c d e"},"status":"pending","receivedAt":8}
{"report":{"id":12345678},"status":"pending","receivedAt":9}
{"report":{"id":")" +
          std::string(65, 'x') + R"("},"status":"pending","receivedAt":10}
{"status":"pending","receivedAt":11}
not json

  {"report":{"id":"0123456789abcdef0123456789abcdef"},"status":"local","receivedAt":12,"extra":[1]}  
{"report":{"id":"gggggggg"},"status":"rejected","receivedAt":13,"error":"expired"})");
    const std::vector<Entry> entries = read_outbox(state);
    EXPECT_EQ(ids(entries),
              (std::vector<std::string>{"aaaaaaaa", "bbbbbbbb", "0123456789abcdef0123456789abcdef",
                                        "gggggggg"}));
    // A line without attempts reads as 0, and a null sentAt below reads the same as one that is
    // not there.
    EXPECT_EQ(entries[0].attempts, 0u);
    EXPECT_EQ(entries[1].attempts, 2u);
    EXPECT_FALSE(entries[1].sentAt);
    EXPECT_EQ(entries[3].error, "expired");
}

TEST_F(Outbox, WritesCompactLinesInTheirOrderAndReadsThemBackExactly) {
    Entry full = entry("aaaaaaaa", EntryStatus::sent, outbox_now - 5);
    // The keys are given out of order on purpose. Inside the report they are written sorted at
    // each depth, while the entry's own members keep a fixed order.
    full.report =
        StoredReport(nlohmann::json::parse(R"({"z":{"b":1,"a":"ç"},"id":"aaaaaaaa","at":-3})"));
    full.attempts = 3;
    full.nextAttemptAt = 6;
    full.sentAt = 7;
    // The line feed has to be written as an escape; a raw one would split the entry over two
    // lines, and neither half would parse.
    full.error = "x\ny";
    std::vector<Entry> entries = {full, entry("bbbbbbbb", EntryStatus::pending, 9)};
    ASSERT_TRUE(write_outbox(state, entries, outbox_now));
    const std::string written = file();
    EXPECT_EQ(
        written,
        R"({"report":{"at":-3,"id":"aaaaaaaa","z":{"a":"ç","b":1}},"status":"sent","attempts":3,"receivedAt":1765999999995,"nextAttemptAt":6,"sentAt":7,"error":"x\ny"})"
        "\n"
        R"({"report":{"at":1,"id":"bbbbbbbb"},"status":"pending","attempts":0,"receivedAt":9})"
        "\n");
    std::vector<Entry> again = read_outbox(state);
    EXPECT_EQ(again, entries);
    // Writing what was just read must give the same bytes, so repeated read and write rounds do
    // not alter the file.
    ASSERT_TRUE(write_outbox(state, again, outbox_now));
    EXPECT_EQ(file(), written);
}

TEST_F(Outbox, ReportsInAnotherFormAreWrittenBackInTheWritersForm) {
    // The report anywhere in its entry and followed by white space; members out of order at
    // some depth, escapes and numbers the writer writes otherwise, a key twice deep inside.
    plant(
        R"({"status":"pending","report":{"at":2,"id":"aaaaaaaa","z":[{"b":1,"a":1}]} ,"receivedAt":1}
{"report":{"id":"bbbbbbbb","at":1e0,"s":"\u00e7\/"},"receivedAt":1765999999002,"status":"sent"}
{"report":{"id":"cccccccc","z":[[{"a":1,"b":{"c":1,"c":2}}]]},"status":"pending","receivedAt":3}
{"report":{"at":4,"id":"dddddddd"}x,"status":"pending","receivedAt":4}
{"report":{"at":5,"id":"eeeeeeee","n":-0},"status":"local","receivedAt":1765999999005}
)");
    // The entry of cccccccc is lost to the key c given twice deep in its report, and dddddddd to
    // the stray x after its report.
    std::vector<Entry> entries = read_outbox(state);
    EXPECT_EQ(ids(entries), (std::vector<std::string>{"aaaaaaaa", "bbbbbbbb", "eeeeeeee"}));
    // The sent and local entries carry times close to outbox_now, or the age rule would drop them
    // here. The pending one survives with a time of 1. The output shows the writer's spelling: 1e0
    // becomes 1.0, -0 becomes -0.0, and the escapes become plain characters.
    ASSERT_TRUE(write_outbox(state, entries, outbox_now));
    EXPECT_EQ(
        file(),
        R"({"report":{"at":2,"id":"aaaaaaaa","z":[{"a":1,"b":1}]},"status":"pending","attempts":0,"receivedAt":1}
{"report":{"at":1.0,"id":"bbbbbbbb","s":"ç/"},"status":"sent","attempts":0,"receivedAt":1765999999002}
{"report":{"at":5,"id":"eeeeeeee","n":-0.0},"status":"local","attempts":0,"receivedAt":1765999999005}
)");
    EXPECT_EQ(entries[1].report.at(), 0); // a fraction sorts as 0
    EXPECT_EQ(entries[2].report.at(), 5);
}

TEST_F(Outbox, FinishedEntriesAreKeptNinetyDays) {
    // Ninety days are 90 x 86,400,000 = 7,776,000,000 ms. An entry of exactly that age goes, and
    // one a millisecond younger stays. Pending entries stay at a year old, and times after
    // outbox_now count as not yet expired.
    std::vector<Entry> entries = {
        entry("aaaaaaaa", EntryStatus::sent, outbox_now - 7'776'000'000),
        entry("bbbbbbbb", EntryStatus::sent, outbox_now - 7'775'999'999),
        entry("cccccccc", EntryStatus::pending, outbox_now - 31'536'000'000),
        entry("dddddddd", EntryStatus::rejected, outbox_now + 1'000),
        entry("eeeeeeee", EntryStatus::local, 0),
        entry("ffffffff", EntryStatus::local, std::numeric_limits<std::uint64_t>::max()),
    };
    // write_outbox also removes the dropped entries from the vector it is given, so the caller's
    // list and the file agree afterwards.
    ASSERT_TRUE(write_outbox(state, entries, outbox_now));
    EXPECT_EQ(ids(entries),
              (std::vector<std::string>{"bbbbbbbb", "cccccccc", "dddddddd", "ffffffff"}));
    EXPECT_EQ(ids(read_outbox(state)), ids(entries));
    // Times at both ends of the range do not wrap.
    std::vector<Entry> edge = {entry("gggggggg", EntryStatus::sent, 1)};
    ASSERT_TRUE(write_outbox(state, edge, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_TRUE(edge.empty());
}

TEST_F(Outbox, TheCapDropsFinishedEntriesFirstThenTheOldest) {
    std::vector<Entry> entries;
    for (int i = 0; i < 20'005; ++i) {
        // Ids 0 to 2 and 20001 to 20004 are finished, seven in all, and five entries are over the
        // cap. The earliest five finished ones go: 0, 1, 2, 20001 and 20002. That leaves 3 to
        // 20000 at indexes 0 to 19,997, followed by 20003 and 20004.
        const bool rejected = i < 3 || i >= 20'001;
        entries.push_back(
            entry(id_of(i), rejected ? EntryStatus::rejected : EntryStatus::pending, outbox_now));
    }
    ASSERT_TRUE(write_outbox(state, entries, outbox_now));
    ASSERT_EQ(entries.size(), 20'000u);
    EXPECT_EQ(ids(entries).front(), id_of(3));
    EXPECT_EQ(entries[19'997].report.id(), id_of(20'000));
    EXPECT_EQ(entries[19'998].report.id(), id_of(20'003));
    EXPECT_EQ(entries[19'999].report.id(), id_of(20'004));

    // With no finished entries to give up, the ten over the cap are taken from the front, so the
    // list starts at id 10. All have the same received time, so the place in the list decides
    // which is oldest.
    std::vector<Entry> pending;
    for (int i = 0; i < 20'010; ++i) {
        pending.push_back(entry(id_of(i), EntryStatus::pending, outbox_now));
    }
    ASSERT_TRUE(write_outbox(state, pending, outbox_now));
    ASSERT_EQ(pending.size(), 20'000u);
    EXPECT_EQ(pending.front().report.id(), id_of(10));
    EXPECT_EQ(read_outbox(state).size(), 20'000u);
}

TEST_F(Outbox, ListsTheNewestReportsFirst) {
    // A larger at comes first. Among equals the entry received later, which here also stands later
    // in the file, comes before the earlier one, so bbbbbbbb precedes aaaaaaaa.
    std::vector<Entry> entries = {
        entry("aaaaaaaa", EntryStatus::pending, 1, 10),
        entry("bbbbbbbb", EntryStatus::pending, 2, 10),
        entry("cccccccc", EntryStatus::pending, 3, 30),
        entry("dddddddd", EntryStatus::pending, 4, 5),
        entry("eeeeeeee", EntryStatus::pending, 9, 5),
    };
    // These two replace the reports made above: one has no at and the other a fraction. Both sort
    // as 0, and the later received eeeeeeee leads.
    entries[3].report = StoredReport(nlohmann::json{{"id", "dddddddd"}});
    entries[4].report = StoredReport(nlohmann::json{{"id", "eeeeeeee"}, {"at", 2.5}}); // as 0
    ASSERT_TRUE(write_outbox(state, entries, outbox_now));
    EXPECT_EQ(
        ids(list_outbox(state, 10)),
        (std::vector<std::string>{"cccccccc", "bbbbbbbb", "aaaaaaaa", "eeeeeeee", "dddddddd"}));
    // A limit of 0 is raised to 1, and at the end of this test a limit of 5,000 is cut to 1,000
    // although 1,500 entries are stored.
    EXPECT_EQ(list_outbox(state, 0).size(), 1u);
    EXPECT_EQ(
        entry_json(list_outbox(state, 1).front()),
        R"({"report":{"at":30,"id":"cccccccc"},"status":"pending","attempts":0,"receivedAt":3})");

    std::vector<Entry> many;
    for (int i = 0; i < 1'500; ++i) {
        many.push_back(entry(id_of(i), EntryStatus::pending, outbox_now));
    }
    ASSERT_TRUE(write_outbox(state, many, outbox_now));
    EXPECT_EQ(list_outbox(state, 5'000).size(), 1'000u);
}

TEST_F(Outbox, AnUnreadableFileIsEmptyToReadersAndRefusedToWriters) {
    // The byte 0xff never occurs in valid UTF-8. Unlike a malformed line, which is skipped alone,
    // it makes the whole file count as unreadable.
    plant("{\"report\":{\"id\":\"aaaaaaaa\"},\"status\":\"pending\",\"receivedAt\":1,\"x\":"
          "\"\xff\"}\n");
    EXPECT_TRUE(read_outbox(state).empty());
    EXPECT_TRUE(list_outbox(state, 5).empty());
    // A writer that took this file for an empty list would then save over it and lose its entries,
    // so it gets an error where plain readers get nothing.
    auto refused = read_outbox_for_change(state);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "The report outbox could not be read. Nothing was changed.");

    std::filesystem::remove(state.privateDir / "outbox.jsonl");
    // A directory under the file's name exists but cannot be read as a file. It must be refused
    // too, and not be mistaken for a missing outbox.
    std::filesystem::create_directories(state.privateDir / "outbox.jsonl");
    EXPECT_TRUE(read_outbox(state).empty());
    EXPECT_FALSE(read_outbox_for_change(state));
}

// A large outbox is read in two halves at a line feed near its middle: every line, wherever the
// cut falls, is read once and in its place, bad and CRLF-ended lines around it included.
TEST_F(Outbox, ALargeFileReadsEveryLineOnceInOrderWhereverItsMiddleFalls) {
    // Makes each good line more than 600 bytes long, so that 9,000 lines pass the size checked
    // below.
    const std::string padding(600, 'p');
    const auto good_line = [&](int n) {
        return R"({"report":{"at":1,"id":")" + id_of(n) + R"(","pad":")" + padding +
               R"("},"status":"pending","receivedAt":)" + std::to_string(n) + "}";
    };
    std::string bytes;
    std::vector<std::string> expected;
    // The remainders mix the kinds of line throughout the file, so whatever line lies at the
    // middle has different neighbours: 10 gets the short id, 5 is cut off inside its padding, 0
    // ends in CRLF and 1 in a plain line feed. Only good lines enter expected.
    for (int n = 0; n < 9'000; ++n) {
        if (n % 7 == 3) {
            bytes += R"({"report":{"id":"short"},"status":"pending","receivedAt":1})"
                     "\n"; // an id too short
        } else if (n % 11 == 5) {
            bytes += good_line(n).substr(0, 300) + "\n"; // cut short
        } else {
            bytes += good_line(n) + (n % 5 == 0 ? "\r\n" : "\n");
            expected.push_back(id_of(n));
        }
    }
    // Stops the test if the lines ever become too short to add up to more than 4 MiB, since a
    // small file would not exercise the cut.
    ASSERT_GT(bytes.size(), std::size_t{4} << 20);
    plant(bytes);
    EXPECT_EQ(ids(read_outbox(state)), expected);

    // One line longer than the rest of the file together: the middle falls inside it, with and
    // without a line feed after it.
    const std::string huge = R"({"report":{"at":1,"id":"huge-one","pad":")" +
                             std::string(5 << 20, 'h') + R"("},"status":"sent","receivedAt":2})";
    const std::string first = good_line(1) + "\n";
    // The huge line has 5 MiB of padding against well under 1 KiB before it, so the middle byte
    // lies inside it. Cutting there would leave two broken pieces and lose huge-one.
    plant(first + huge);
    EXPECT_EQ(ids(read_outbox(state)), (std::vector<std::string>{id_of(1), "huge-one"}));
    plant(first + huge + "\n");
    EXPECT_EQ(ids(read_outbox(state)), (std::vector<std::string>{id_of(1), "huge-one"}));
    // With a line after the huge one, the part beyond the cut is no longer empty, and its entry
    // must still come last.
    plant(first + huge + "\n" + good_line(2) + "\n");
    EXPECT_EQ(ids(read_outbox(state)), (std::vector<std::string>{id_of(1), "huge-one", id_of(2)}));
}

} // namespace
} // namespace zuv::reports
