// Text edits as splices, and the check that only the spliced ranges changed.

#include "json/edit/splice.hpp"

namespace zuv::json {

// A single comparison with the previous end catches both wrong order and overlap. Touching ranges
// pass: [2,5) then [5,5) fits, [2,5) then [4,6) does not. An empty list fits every size.
bool splices_fit(const std::vector<Splice>& splices, std::size_t size) {
    std::size_t at = 0;
    for (const Splice& splice : splices) {
        if (splice.begin < at || splice.end < splice.begin || splice.end > size) {
            return false;
        }
        at = splice.end;
    }
    return true;
}

// Requires splices_fit to hold, as begin - kept would wrap around for splices out of order. For
// "abcdef" with [2,4) replaced by "X", it joins "ab", "X" and "ef" into "abXef".
std::string apply_splices(std::string_view text, const std::vector<Splice>& splices) {
    std::string out;
    std::size_t kept = 0;
    std::size_t grown = 0;
    for (const Splice& splice : splices) {
        grown += splice.text.size();
    }
    out.reserve(text.size() + grown);
    for (const Splice& splice : splices) {
        out.append(text.substr(kept, splice.begin - kept));
        out.append(splice.text);
        kept = splice.end;
    }
    out.append(text.substr(kept));
    return out;
}

bool keeps_outside(std::string_view before, std::string_view after,
                   const std::vector<Splice>& splices) {
    if (!splices_fit(splices, before.size())) {
        return false;
    }
    std::size_t old_at = 0;
    std::size_t new_at = 0;
    // Advances only the new text's position; the loop moves old_at past the replaced range itself.
    // The length test comes first so that new_at never passes the end of the new text.
    const auto same_run = [&](std::size_t length) {
        if (new_at + length > after.size() ||
            after.substr(new_at, length) != before.substr(old_at, length)) {
            return false;
        }
        new_at += length;
        return true;
    };
    for (const Splice& splice : splices) {
        if (!same_run(splice.begin - old_at)) {
            return false;
        }
        // substr cuts off at the end of the text, so a new text that ends too early compares
        // unequal here.
        if (after.substr(new_at, splice.text.size()) != splice.text) {
            return false;
        }
        new_at += splice.text.size();
        old_at = splice.end;
    }
    // The tail must match and also end the new text, so extra bytes appended after it are refused.
    return same_run(before.size() - old_at) && new_at == after.size();
}

} // namespace zuv::json
