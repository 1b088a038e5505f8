#pragma once
// An optional value kept on the heap. Items hold their rarely present nested records (the
// usage counters, the pick) this way, so that a catalogue of tens of thousands of items stays
// small. A Boxed is a value: copies are deep and comparison compares the contents. It has the
// optional's members the JSON toolkit reads and writes by (value_type, has_value, reset,
// emplace(value), operator*), so a record declares a boxed member as it declares an optional
// one.

#include <memory>
#include <optional>
#include <utility>

namespace zuv::catalog {

template <class T>
class Boxed {
public:
    using value_type = T;

    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        if (this != &other) {
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        }
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    Boxed& operator=(std::nullopt_t) {
        value_.reset();
        return *this;
    }
    ~Boxed() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

    template <class... Args>
    T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        if (!a || !b) {
            return !a && !b;
        }
        return *a == *b;
    }

private:
    std::unique_ptr<T> value_;
};

} // namespace zuv::catalog
