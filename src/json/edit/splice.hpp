#pragma once
// Text edits as splices: each replaces one byte range of the old text with new bytes, and
// everything between them stays as it was. The layout-keeping editors of configuration files
// describe every change this way and check the result against it before they accept it.
//
//   const std::vector<Splice> edit = {{.begin = 10, .end = 10, .text = ",\n  \"b\": 2"}};
//   const std::string after = apply_splices(before, edit);
//   assert(keeps_outside(before, after, edit));

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::json {

struct Splice {
    std::size_t begin = 0; // the replaced range of the old text: [begin, end)
    std::size_t end = 0;
    std::string text; // what stands there in the new text

    bool operator==(const Splice&) const = default;
};

// Whether the splices are in text order, do not overlap and lie inside a text of `size` bytes.
bool splices_fit(const std::vector<Splice>& splices, std::size_t size);

// The text with every splice made (they must fit the text).
std::string apply_splices(std::string_view text, const std::vector<Splice>& splices);

// Whether `after` is `before` with exactly these splices: every byte outside the replaced ranges
// is where the splices leave it, and each range holds its new text.
bool keeps_outside(std::string_view before, std::string_view after,
                   const std::vector<Splice>& splices);

} // namespace zuv::json
