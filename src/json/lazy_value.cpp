// The lazily decoded value: the check of a value as the reader reads it, the shared text and
// its once-decoded value.

#include "json/lazy_value.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "json/messages.hpp"
#include "json/writer.hpp"

namespace zuv::json {
namespace {

// Passes over one value as Reader::read_value reads it in strict mode, building nothing: the
// reader is called in the same order, so a failure is the one that read reports, where it
// reports it. The keys of the open objects are kept to refuse a repeated one as that read
// does, before its value is read: views into the text, or copies of the keys that held an
// escape (whose views the reader's next string reuses), all in a small arena that needs no
// heap for an ordinary value.
class StrictCheck {
public:
    explicit StrictCheck(Reader& reader) : reader_(reader) { keys_.reserve(32); }

    bool value() {
        Kind kind;
        if (!reader_.peek(kind))
            return false;
        if (kind == Kind::object)
            return object();
        if (kind == Kind::array)
            return reader_.read_elements([this] { return value(); });
        return reader_.skip_value();
    }

private:
    using KeySet = std::pmr::set<std::string_view>;

    bool object() {
        const std::size_t first = keys_.size();
        // While the keys come in ascending order (as written objects have them), a key after the
        // last one is new; from the first key out of order on, they are looked up in a set.
        std::optional<KeySet> unordered;
        const bool read = reader_.read_members([&](std::string_view key) {
            if (!is_new(key, first, unordered))
                return reader_.fail_at(reader_.last_key_span().end, duplicate_field(key));
            return value();
        });
        keys_.resize(first);
        return read;
    }

    bool is_new(std::string_view key, std::size_t first, std::optional<KeySet>& unordered) {
        const std::string_view kept = keep(key);
        if (!unordered) {
            if (keys_.size() == first || keys_.back() < kept) {
                keys_.push_back(kept);
                return true;
            }
            unordered.emplace(keys_.begin() + static_cast<std::ptrdiff_t>(first), keys_.end(),
                              &arena_);
        }
        return unordered->insert(kept).second;
    }

    // The key as a view that outlives the reader's next string.
    std::string_view keep(std::string_view key) {
        const std::string_view text = reader_.text();
        const std::less_equal<const char*> not_after;
        if (key.empty() || (not_after(text.data(), key.data()) &&
                            not_after(key.data() + key.size(), text.data() + text.size())))
            return key;
        auto* copy = static_cast<char*>(arena_.allocate(key.size(), 1));
        std::memcpy(copy, key.data(), key.size());
        return {copy, key.size()};
    }

    Reader& reader_;
    std::array<std::byte, 1024> buffer_;
    std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
    std::pmr::vector<std::string_view> keys_{&arena_}; // the open objects' keys, innermost last
};

// The value of a text that was checked when it was read: the reader's own generic read of it,
// which the check has already seen succeed (its nesting limit included).
nlohmann::json decode_checked(std::string_view text, Mode mode) {
    Reader reader(text, ParseOptions{mode, std::numeric_limits<std::size_t>::max()});
    nlohmann::json value;
    if (!reader.read_value(value) || !reader.finish())
        throw std::logic_error("a checked JSON value failed to decode: " +
                               reader.error().to_string());
    return value;
}

} // namespace

// The text and its value, shared by the copies of one holder. The value of a text is decoded
// once, by the first of any threads that asks; until a changing access takes it over, nothing
// else in it changes.
class LazyValue::Held {
public:
    explicit Held(nlohmann::json value) : value_(std::move(value)) {}
    Held(std::string_view text, Mode mode) : text_(text), mode_(mode), from_text_(true) {}

    const nlohmann::json& value() const {
        if (from_text_)
            std::call_once(decoded_, [this] { value_ = decode_checked(text_, mode_); });
        return value_;
    }

    // For the only holder of this block: the value, from now on one of its own (no text).
    nlohmann::json& take_over() {
        value();
        from_text_ = false;
        text_ = std::string();
        return value_;
    }

    bool from_text() const { return from_text_; }
    const std::string& text() const { return text_; }

private:
    std::string text_; // the value as read, when it came from a text
    Mode mode_ = Mode::strict;
    bool from_text_ = false;
    mutable std::once_flag decoded_;
    mutable nlohmann::json value_;
};

LazyValue::LazyValue(std::optional<nlohmann::json> value) {
    if (value)
        held_ = std::make_shared<Held>(std::move(*value));
}

LazyValue::LazyValue(nlohmann::json value, FromValue)
    : held_(std::make_shared<Held>(std::move(value))) {}

LazyValue::LazyValue(std::string_view checked_text, Mode mode)
    : held_(std::make_shared<Held>(checked_text, mode)) {}

const nlohmann::json& LazyValue::operator*() const {
    return held_->value();
}

nlohmann::json& LazyValue::operator*() {
    if (held_.use_count() != 1) {
        held_ = std::make_shared<Held>(nlohmann::json(held_->value()));
        return held_->take_over();
    }
    // The last other copy may have just let go of the block: what it did with the block
    // happened before the changes made here.
    std::atomic_thread_fence(std::memory_order_acquire);
    return held_->take_over();
}

const nlohmann::json& LazyValue::value() const {
    if (!held_)
        throw std::bad_optional_access();
    return **this;
}

nlohmann::json& LazyValue::value() {
    if (!held_)
        throw std::bad_optional_access();
    return **this;
}

bool LazyValue::holds_null() const {
    return held_ && !held_->from_text() && held_->value().is_null();
}

bool operator==(const LazyValue& a, const LazyValue& b) {
    if (!a.held_ || !b.held_)
        return !a.held_ && !b.held_;
    // One text decodes to one value (and a text holds no NaN, the value unequal to itself).
    if (a.held_->from_text() && b.held_->from_text() && a.held_->text() == b.held_->text())
        return true;
    return *a == *b;
}

bool json_read(Reader& reader, LazyValue& out) {
    Kind kind;
    if (!reader.peek(kind))
        return false;
    if (kind == Kind::null) {
        out.reset();
        return reader.read_null();
    }
    const std::size_t begin = reader.offset();
    // Relaxed, the generic read keeps the later of repeated keys: it refuses nothing that a
    // pass over the value would let through.
    const bool checked = reader.is_relaxed() ? reader.skip_value() : StrictCheck(reader).value();
    if (!checked)
        return false;
    out = LazyValue(reader.text().substr(begin, reader.offset() - begin), reader.options().mode);
    return true;
}

void json_write(Writer& writer, const LazyValue& value) {
    if (value)
        writer.value(*value);
    else
        writer.null();
}

} // namespace zuv::json
