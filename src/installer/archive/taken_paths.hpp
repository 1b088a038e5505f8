#pragma once
// The paths an archive check has taken so far, compared in full Unicode lower case: a second
// file of the same name in any letter case, and a file whose name is also a folder of another
// file ("a" and "a/b"), collide.

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct UCaseMap;

namespace zuv::installer {

class TakenPaths {
public:
    // ICU's error name when its case mapping cannot be set up.
    [[nodiscard]] static std::expected<TakenPaths, std::string> create();

    // Takes a '/'-separated path, or refuses it with "Arşivde çakışan dosya adları var." when
    // it collides with one taken before (nothing is taken then). Costs time in proportion to
    // the path's length, however deep it is.
    [[nodiscard]] std::expected<void, std::string> take(std::string_view path);

private:
    struct CloseCaseMap {
        void operator()(UCaseMap* map) const;
    };

    // A taken file or folder: its parent's number and its lower-case name.
    struct Key {
        std::size_t parent;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Node {
        std::size_t number;
        bool file;
    };

    explicit TakenPaths(UCaseMap* map) : case_map_(map) {}
    [[nodiscard]] std::expected<std::string, std::string> lower(std::string_view text) const;

    std::unique_ptr<UCaseMap, CloseCaseMap> case_map_;
    std::unordered_map<Key, Node, KeyHash> nodes_;
    std::size_t next_number_ = 1; // 0 is the skill folder itself
};

} // namespace zuv::installer
