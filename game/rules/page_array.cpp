#include "game/rules/page_array.h"

#include <sys/mman.h>

#include <new>

namespace Game {

Pages::Pages(std::size_t bytes) : bytes_(bytes) {
    if (bytes == 0) {
        return;
    }
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    start_ = pages;
}

Pages::~Pages() {
    if (start_ != nullptr) {
        munmap(start_, bytes_);
    }
}

Pages& Pages::operator=(Pages&& other) noexcept {
    if (this != &other) {
        if (start_ != nullptr) {
            munmap(start_, bytes_);
        }
        start_ = std::exchange(other.start_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

} // namespace Game
