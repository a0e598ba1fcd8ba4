#pragma once
// An array on pages of its own, given back to the system when it goes. A large scratch table taken
// from the heap may stay resident after it is freed (the allocator keeps the memory for later);
// one of these leaves nothing behind. For plain element types only.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Game {

// The pages themselves: `bytes` rounded up to whole pages. Throws std::bad_alloc when the system
// has no room.
class Pages {
public:
    Pages() = default;
    explicit Pages(std::size_t bytes);
    ~Pages();
    Pages(Pages&& other) noexcept
        : start_(std::exchange(other.start_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    Pages& operator=(Pages&& other) noexcept;
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    void* start() const { return start_; }

private:
    void* start_ = nullptr;
    std::size_t bytes_ = 0;
};

template <typename T> class PageArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PageArray() = default;
    // `size` value-initialised elements.
    explicit PageArray(std::size_t size) : pages_(size * sizeof(T)), size_(size) {
        std::uninitialized_value_construct_n(data(), size);
    }
    PageArray(PageArray&& other) noexcept
        : pages_(std::move(other.pages_)), size_(std::exchange(other.size_, 0)) {}
    PageArray& operator=(PageArray&& other) noexcept {
        pages_ = std::move(other.pages_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    T* data() const { return static_cast<T*>(pages_.start()); }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }

private:
    Pages pages_;
    std::size_t size_ = 0;
};

} // namespace Game
