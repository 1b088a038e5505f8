#pragma once
// Whether a JSON text is already what the compact writer makes of the generic value it reads
// as, so that a stored value can be carried as its text without building the value: no white
// space, object members in strictly increasing byte order of their keys (so no key twice),
// strings with only the writer's escapes (\" \\ \b \f \n \r \t and \u00xx in lower-case hex
// for the other control characters) and valid UTF-8, integers as the reader classifies them
// (so not -0 and within the 64-bit ranges), other numbers in the writer's shortest form.
//
// A text that is not in that form may still be good JSON (other key order, other escapes,
// white space) or may be broken: the answer does not tell, and the caller reads it with the
// Reader, which does.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

// Called for each member of the value when it is an object: the member's key (unescaped) and
// the whole text of its value.
using WrittenMember = std::function<void(std::string_view key, std::string_view value)>;

// The end of the value that begins at `at` in `text` when that value is in the writer's form
// with at most `max_depth` arrays and objects nested, else none. Only the value is looked at:
// what follows it is the caller's.
std::optional<std::size_t> written_form_end(std::string_view text, std::size_t at,
                                            std::size_t max_depth,
                                            const WrittenMember& member = {});

class Reader;

// Where the reader's next value begins, for a reader of stored values that takes their text
// without building them: the whole text, the value's first byte, the arrays and objects open
// there and how many more may open. None when no value follows (the reader has failed).
struct NextValue {
    std::string_view text;
    std::size_t start = 0;
    std::size_t depth = 0;
    std::size_t depth_left = 0;
};
std::optional<NextValue> next_value(Reader& reader);
// The reader moved past a value that ends at `end` of its text, as if it had read it.
void move_past(Reader& reader, std::size_t end);

// The generic value of a stored value's text, read strictly with at most `max_depth` arrays and
// objects nested; null when the text does not read as one value.
nlohmann::json written_value(std::string_view text, std::size_t max_depth);

} // namespace zuv::json
