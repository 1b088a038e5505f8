/*
 * Reads the outbox into a vector of entries, trims that list by age and size, and writes it back
 * whole. A change starts with read_outbox_for_change, which reports an unreadable file as an
 * error, and ends in write_outbox or prepare_outbox, which trim the caller's vector in place
 * before writing. read_outbox and list_outbox turn the same error into an empty list, so what they
 * return is for showing and must not be written back. Large files are parsed on two threads, with
 * file order kept.
 */
#include "reports/outbox.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "json/record.hpp"
#include "reports/private_file.hpp"
#include "storage/optional_file.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::reports {
namespace {

constexpr std::string_view outbox_file = "outbox.jsonl";
constexpr std::uint64_t list_cap = 1000;

bool is_report_id(std::string_view id) {
    if (id.size() < 8 || id.size() > 64) {
        return false;
    }
    // Plain ASCII ranges keep the locale out of the test, and a byte of a multi-byte character
    // fails it.
    return std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// The number of line feeds, found with the library's search rather than byte by byte: the
// outbox runs to megabytes.
std::size_t line_feeds_in(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        ++count;
    }
    return count;
}

// The entries of whole lines, appended in file order.
void parse_lines(std::string_view text, std::vector<Entry>& entries) {
    // One more than the line feeds, since the last line may lack its own.
    entries.reserve(entries.size() + line_feeds_in(text) + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further line feed, end is npos and substr takes all that is left, so an
        // unended last line is still read.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // A faulty line costs only itself here, but the file is rewritten from this list, so the
        // next write drops that line for good.
        auto entry = json::read<Entry>(line);
        if (entry && is_report_id(entry->report.id())) {
            entries.push_back(std::move(*entry));
        }
    }
}

// From this size on, the lines after the middle are read on a second thread while this one
// reads those before it: a full outbox is tens of megabytes, read on every ingest pass.
constexpr std::size_t split_read_bytes = 4 << 20;

std::vector<Entry> parse_outbox(std::string_view text) {
    std::vector<Entry> entries;
    // The search for a line feed starts at the middle, so the cut never falls inside a line. In a
    // text of 6,000,000 bytes it starts at byte 3,000,000; a line feed found at 3,000,120 ends the
    // first part, and the second begins at 3,000,121. If the second half has none, one thread
    // reads everything.
    const std::size_t middle =
        text.size() >= split_read_bytes ? text.find('\n', text.size() / 2) : std::string_view::npos;
    if (middle == std::string_view::npos) {
        parse_lines(text, entries);
        return entries;
    }
    std::vector<Entry> later;
    std::exception_ptr later_failure;
    // Declared after the two objects the thread writes to, so it is destroyed, and thereby joined,
    // before them if parse_lines throws on this thread.
    std::optional<std::jthread> second;
    try {
        second.emplace([&later, &later_failure, rest = text.substr(middle + 1)] {
            // An exception that left the thread's function would end the process through
            // std::terminate.
            try {
                parse_lines(rest, later);
            } catch (...) {
                later_failure = std::current_exception(); // raised again on this thread
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the lines are read here one after the other.
        parse_lines(text, entries);
        return entries;
    }
    parse_lines(text.substr(0, middle + 1), entries);
    // Neither later nor later_failure may be touched before this join.
    second->join();
    if (later_failure) {
        std::rethrow_exception(later_failure);
    }
    // The second half goes behind the first: apply_limits drops from the front and list_outbox
    // breaks ties by position, so both rely on file order.
    entries.insert(entries.end(), std::make_move_iterator(later.begin()),
                   std::make_move_iterator(later.end()));
    return entries;
}

// now - receivedAt as a signed 64-bit difference, saturating at both ends.
std::int64_t age_of(const Entry& entry, std::uint64_t now_ms) {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The smaller value is always taken from the larger, so the unsigned difference cannot wrap.
    // With receivedAt 5000, a now_ms of 7000 gives 2000 and one of 3000 gives -2000; after a clock
    // set back the age is negative and the entry stays.
    if (now_ms >= entry.receivedAt) {
        const std::uint64_t age = now_ms - entry.receivedAt;
        return age > max ? std::numeric_limits<std::int64_t>::max()
                         : static_cast<std::int64_t>(age);
    }
    const std::uint64_t ahead = entry.receivedAt - now_ms;
    return ahead > max ? std::numeric_limits<std::int64_t>::min()
                       : -static_cast<std::int64_t>(ahead);
}

// Pending entries are spared for as long as possible: age removes only the others, and so does the
// first pass over the cap. Only when the pending ones alone exceed the cap do the earliest of them
// go. With 20,005 young entries of which 3 are not pending, the first pass removes those 3 and the
// last step the first 2 that remain.
void apply_limits(std::vector<Entry>& entries, std::uint64_t now_ms) {
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.status != EntryStatus::pending && age_of(entry, now_ms) >= outbox_retention_ms;
    });
    if (entries.size() > outbox_entry_cap) {
        std::size_t surplus = entries.size() - outbox_entry_cap;
        // surplus is captured by reference, so the count stays right even if the algorithm copies
        // the predicate.
        std::erase_if(entries, [&](const Entry& entry) {
            if (surplus == 0 || entry.status == EntryStatus::pending) {
                return false;
            }
            --surplus;
            return true;
        });
    }
    if (entries.size() > outbox_entry_cap) {
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(
                                                             entries.size() - outbox_entry_cap));
    }
}

} // namespace

std::vector<Entry> read_outbox(const ReportsState& state) {
    auto entries = read_outbox_for_change(state);
    return entries ? std::move(*entries) : std::vector<Entry>{};
}

std::expected<std::vector<Entry>, std::string> read_outbox_for_change(const ReportsState& state) {
    auto bytes =
        storage::read_optional_file(state.privateDir / outbox_file, storage::no_size_limit);
    // The outer result is the read itself, the inner optional the file's presence. UTF-8 is
    // checked for the whole file before parsing, so a single bad byte makes it unreadable rather
    // than costing one line.
    if (!bytes || (*bytes && !text::is_well_formed_utf8(**bytes))) {
        return std::unexpected(std::string(outbox_unreadable_text));
    }
    if (!*bytes) {
        return std::vector<Entry>{};
    }
    return parse_outbox(**bytes);
}

std::string entry_json(const Entry& entry) {
    return json::dump(entry);
}

std::expected<storage::PreparedReplacement, std::string>
prepare_outbox(const ReportsState& state, std::vector<Entry>& entries, std::uint64_t now_ms) {
    apply_limits(entries, now_ms);
    // The reports' texts and, beside each, room for the upload state's members.
    constexpr std::size_t state_room = 160;
    std::size_t size = 0;
    for (const Entry& entry : entries) {
        // Only a reservation: a longer entry, for example one with a long error text, just makes
        // the string grow.
        size += entry.report.text().size() + state_room;
    }
    std::string text;
    text.reserve(size);
    json::Writer writer(text);
    for (const Entry& entry : entries) {
        json::write(writer, entry);
        text.push_back('\n');
    }
    return prepare_private_file(state, outbox_file, text);
}

std::expected<void, std::string> write_outbox(const ReportsState& state,
                                              std::vector<Entry>& entries, std::uint64_t now_ms) {
    auto prepared = prepare_outbox(state, entries, now_ms);
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    return std::move(*prepared).commit();
}

std::vector<Entry> list_outbox(const ReportsState& state, std::uint64_t limit) {
    std::vector<Entry> entries = read_outbox(state);
    // Stable, so entries equal in both values keep their file order.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        const std::int64_t at_a = a.report.at();
        const std::int64_t at_b = b.report.at();
        return at_a != at_b ? at_a > at_b : a.receivedAt > b.receivedAt;
    });
    // A limit of 0 gives 1 entry and one of 5000 gives 1000.
    const std::uint64_t kept = std::clamp<std::uint64_t>(limit, 1, list_cap);
    if (entries.size() > kept) {
        entries.resize(kept);
    }
    return entries;
}

} // namespace zuv::reports
