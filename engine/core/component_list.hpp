// The components of one object, in the order they were added. Most objects have one or two:
// those are held in the object itself, so that making one (a copy of a screen makes hundreds)
// takes no heap block for the list. Used like a vector of owning pointers.
#pragma once

#include "engine/core/component.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

class ComponentList {
  public:
    using value_type = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // First to last, as a vector destroys its elements.
    ~ComponentList() {
        for (std::uint32_t i = 0; i < size_; ++i)
            data()[i].reset();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    value_type& operator[](std::size_t i) { return data()[i]; }
    const value_type& operator[](std::size_t i) const { return data()[i]; }
    value_type* begin() { return data(); }
    value_type* end() { return data() + size_; }
    const value_type* begin() const { return data(); }
    const value_type* end() const { return data() + size_; }

    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    void push_back(value_type c) {
        if (size_ == capacity_) grow(std::size_t(capacity_) * 2);
        data()[size_++] = std::move(c);
    }

  private:
    static constexpr std::uint32_t kInPlace = 2;
    value_type* data() { return spill_ ? spill_.get() : inPlace_; }
    const value_type* data() const { return spill_ ? spill_.get() : inPlace_; }
    void grow(std::size_t n) {
        auto bigger = std::make_unique<value_type[]>(n);
        for (std::uint32_t i = 0; i < size_; ++i)
            bigger[i] = std::move(data()[i]);
        spill_ = std::move(bigger);
        capacity_ = static_cast<std::uint32_t>(n);
    }

    value_type inPlace_[kInPlace];
    std::unique_ptr<value_type[]> spill_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
};

} // namespace eng
