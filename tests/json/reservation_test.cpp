// Lists of records are reserved ahead from a look at their text: never for more elements than
// the text holds, however often a broken document repeats its commas, and never so that an
// exception leaves the reader. Short lists of texts are allocated once, at their length.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json {
namespace {

// Room for at most `capacity` elements in one block: a larger request fails as an exhausted heap
// would. Every request is recorded.
struct Heap {
    static constexpr std::size_t capacity = 128;
    std::size_t first_request = 0;
    std::size_t largest_request = 0;
    std::size_t requests = 0;
};
Heap heap;

template <class T>
struct SmallHeap {
    using value_type = T;

    SmallHeap() = default;
    template <class U>
    SmallHeap(const SmallHeap<U>&) {}

    T* allocate(std::size_t n) {
        if (heap.requests++ == 0)
            heap.first_request = n;
        heap.largest_request = std::max(heap.largest_request, n);
        if (n > Heap::capacity)
            throw std::bad_alloc();
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) { std::allocator<T>{}.deallocate(p, n); }

    template <class U>
    bool operator==(const SmallHeap<U>&) const {
        return true;
    }
};

// Large enough to be reserved for; `{}` reads one.
struct Wide {
    std::array<char, 256> bytes{};
};
constexpr auto json_schema(tag<Wide>) {
    return record<Wide>("Wide");
}

struct Batch {
    std::vector<Wide, SmallHeap<Wide>> items;
};
constexpr auto json_schema(tag<Batch>) {
    return record<Batch>("Batch", required("items", &Batch::items));
}

// The same list, declared to take about 8 bytes of text an element.
struct SizedBatch {
    std::vector<Wide, SmallHeap<Wide>> items;
};
constexpr auto json_schema(tag<SizedBatch>) {
    return record<SizedBatch>("SizedBatch",
                              required("items", &SizedBatch::items).reserve_from_text(8));
}

std::string batch_of(const std::string& elements) {
    return R"({"items":[)" + elements + "]}";
}

std::string repeated(const std::string& element, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += (i == 0 ? "" : ",") + element;
    return out;
}

class Reservation : public ::testing::Test {
protected:
    void SetUp() override { heap = Heap{}; }
};

TEST_F(Reservation, RepeatedCommasAreNoElementsToReserveFor) {
    // 4,096 commas after the first element: counted by commas, the look ahead asked for 4,097
    // elements before the second one failed.
    const std::string text = batch_of("{}" + std::string(4096, ','));
    const auto batch = read<Batch>(text);
    ASSERT_FALSE(batch);
    EXPECT_EQ(batch.error().to_string(), "expected value at line 1 column 14");
    EXPECT_LE(heap.largest_request, 2u);
    // Whatever the count, never more than the bytes after "[" hold: one and a comma each.
    EXPECT_LE(heap.largest_request, (text.size() - text.find('[')) / 2);
}

TEST_F(Reservation, AWellFormedListIsReservedOnce) {
    const auto batch = read<Batch>(batch_of(repeated("{}", 100)));
    ASSERT_TRUE(batch) << batch.error().to_string();
    EXPECT_EQ(batch->items.size(), 100u);
    EXPECT_EQ(heap.requests, 1u);
    EXPECT_EQ(heap.largest_request, 100u);
}

TEST_F(Reservation, AReservationTheHeapRefusesIsLeftToTheListsGrowth) {
    // 200 elements are more than the heap has room for; the 50th is no record, so the list
    // never needs that room.
    const std::string text = batch_of(repeated("{}", 49) + ",1," + repeated("{}", 150));
    const auto batch = read<Batch>(text);
    ASSERT_FALSE(batch);
    EXPECT_EQ(batch.error().to_string(),
              "invalid type: integer `1`, expected struct Wide at line 1 column 158");
    EXPECT_EQ(heap.largest_request, 200u);
}

TEST_F(Reservation, AListDeclaredBySizeIsReservedFromTheRemainingText) {
    const std::string text = batch_of(repeated("{}", 60));
    const auto batch = read<SizedBatch>(text);
    ASSERT_TRUE(batch) << batch.error().to_string();
    EXPECT_EQ(batch->items.size(), 60u);
    EXPECT_EQ(heap.first_request, (text.size() - text.find('[')) / 8);
    // The guess was short (22 elements): the list grew past it.
    EXPECT_GT(heap.requests, 1u);
}

TEST_F(Reservation, AListDeclaredBySizeIsNeverReservedPastTheText) {
    // 4,100 bytes from "[": the guess asks for more than the heap has, and the read goes on.
    const std::string text = batch_of("{}" + std::string(4096, ','));
    const auto batch = read<SizedBatch>(text);
    ASSERT_FALSE(batch);
    EXPECT_EQ(batch.error().to_string(), "expected value at line 1 column 14");
    EXPECT_EQ(heap.largest_request, (text.size() - text.find('[')) / 8); // 512, refused
}

// Texts: short lists (an item's tags) are allocated once, at their length.
struct Tags {
    std::vector<std::string, SmallHeap<std::string>> tags;
};
constexpr auto json_schema(tag<Tags>) {
    return record<Tags>("Tags", required("tags", &Tags::tags));
}

// The i-th text of a list: short ones and ones too long to be kept inside a string.
std::string list_text(std::size_t i) {
    return i % 3 == 0 ? "a text longer than a string keeps inside itself " + std::to_string(i)
                      : "t" + std::to_string(i);
}

std::string text_list(std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i)
        out += (i == 0 ? "\"" : ",\"") + list_text(i) + "\"";
    return out;
}

TEST_F(Reservation, ATextListKeepsEveryTextAndIsAllocatedOnceWhenShort) {
    for (std::size_t length = 0; length <= 20; ++length) {
        heap = Heap{};
        const auto tags = read<Tags>(R"({"tags":[)" + text_list(length) + "]}");
        ASSERT_TRUE(tags) << tags.error().to_string();
        ASSERT_EQ(tags->tags.size(), length);
        for (std::size_t i = 0; i < length; ++i)
            EXPECT_EQ(tags->tags[i], list_text(i)) << i << " of " << length;
        if (length <= 8) {
            EXPECT_EQ(heap.requests, length == 0 ? 0u : 1u) << length;
            EXPECT_EQ(heap.largest_request, length) << length;
        } else {
            EXPECT_EQ(heap.first_request, 16u) << length;
        }
    }
}

// A text that needed unescaping is read into a buffer that the next read reuses: wherever it
// stands among the first texts or after them, and however many follow in a row, each text of
// the list keeps its own decoded value.
TEST_F(Reservation, ATextListKeepsEscapedTextsWhereverTheyStand) {
    const auto escaped = [](std::size_t i) { return "e\\\"" + std::to_string(i) + "\\u00e9"; };
    const auto decoded = [](std::size_t i) { return "e\"" + std::to_string(i) + "\xc3\xa9"; };
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t from = 0; from < length; ++from) {
            for (const std::size_t run : {1UZ, 2UZ, 20UZ}) {
                std::string text = R"({"tags":[)";
                std::vector<std::string> expected;
                for (std::size_t i = 0; i < length; ++i) {
                    const bool is_escaped = i >= from && i < from + run;
                    text +=
                        (i == 0 ? "\"" : ",\"") + (is_escaped ? escaped(i) : list_text(i)) + "\"";
                    expected.push_back(is_escaped ? decoded(i) : list_text(i));
                }
                const auto tags = read<Tags>(text + "]}");
                ASSERT_TRUE(tags) << tags.error().to_string();
                EXPECT_EQ(std::vector<std::string>(tags->tags.begin(), tags->tags.end()), expected)
                    << length << " texts, " << run << " escaped from " << from;
            }
        }
    }
}

TEST_F(Reservation, ATextListFailsAtItsFirstBadElementWhereverItStands) {
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string before = R"({"tags":[)" + text_list(length) + (length == 0 ? "" : ",");
        const std::string text = before + R"(1,"after"]})";
        const auto tags = read<Tags>(text);
        ASSERT_FALSE(tags) << length;
        EXPECT_EQ(tags.error().to_string(), "invalid type: integer `1`, expected a string at "
                                            "line 1 column " +
                                                std::to_string(before.size() + 1))
            << length;
    }
    // A list that is not closed fails where the text ends, on the stack and past it.
    for (const std::size_t length : {3UZ, 12UZ}) {
        const std::string text = R"({"tags":[)" + text_list(length);
        const auto tags = read<Tags>(text);
        ASSERT_FALSE(tags);
        EXPECT_EQ(tags.error().to_string(),
                  "EOF while parsing a list at line 1 column " + std::to_string(text.size()));
    }
}

TEST_F(Reservation, NestedTextListsEachKeepTheirOwnTexts) {
    const auto lists = read<std::vector<std::vector<std::string>>>(R"([["a","b"],[],[)" +
                                                                   text_list(10) + R"(],["c"]])");
    ASSERT_TRUE(lists) << lists.error().to_string();
    ASSERT_EQ(lists->size(), 4u);
    EXPECT_EQ((*lists)[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE((*lists)[1].empty());
    ASSERT_EQ((*lists)[2].size(), 10u);
    EXPECT_EQ((*lists)[2][9], list_text(9));
    EXPECT_EQ((*lists)[3], (std::vector<std::string>{"c"}));
}

} // namespace
} // namespace zuv::json
