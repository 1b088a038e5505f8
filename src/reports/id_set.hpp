#pragma once
// The ids one ingest pass has met (the outbox's reports, the queued events): tens of thousands
// of short texts looked up once each. They are copied into a few large blocks and found by open
// addressing, so that adding one allocates nothing of its own and dropping the set frees a few
// blocks instead of a node and a text for every id.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zuv::reports {

class IdSet {
public:
    // Room for `expected` ids before the table grows.
    explicit IdSet(std::size_t expected = 0);

    // True when the id was not in the set yet.
    bool insert(std::string_view id);
    bool contains(std::string_view id) const;
    std::size_t size() const { return size_; }

private:
    // The slot holding `id`, or the free one where it goes.
    std::size_t slot_of(std::string_view id, std::size_t hash) const;
    std::string_view keep(std::string_view id);
    void grow();

    // A free slot's view has no data; a kept id's view always has some, the empty id too.
    std::vector<std::string_view> slots_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t block_left_ = 0;
    char* block_free_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace zuv::reports
