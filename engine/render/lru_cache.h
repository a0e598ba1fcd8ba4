#pragma once
// A map of bounded size that forgets the least recently used entry first. Pointers it hands
// out stay valid until that entry is evicted or the cache is cleared.

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Value> class LruCache {
    using Entries = std::list<std::pair<std::string, Value>>;

public:
    // An entry held by the caller: valid while its entry is in the cache.
    using Handle = typename Entries::iterator;

    explicit LruCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // Marks the entry as just used.
    Value* Find(const std::string& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    // Replaces an entry of the same key; may evict the least recently used other entry, whose
    // value then goes to `evicted` when given.
    Value& Insert(const std::string& key, Value value, std::optional<Value>* evicted = nullptr) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        if (entries_.size() >= capacity_) {
            if (evicted != nullptr) {
                evicted->emplace(std::move(entries_.back().second));
            }
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        return entries_.front().second;
    }

    // Removes the least recently used entry while `stale` says so of it, handing each to `removed`.
    template <typename Stale, typename Removed> void EvictOldestWhile(Stale stale, Removed removed) {
        while (!entries_.empty() && stale(entries_.back().second)) {
            removed(std::move(entries_.back().second));
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
    }

    // The entry found or inserted last.
    Handle MostRecent() { return entries_.begin(); }
    // Marks the entry as just used, as Find would.
    void Touch(Handle entry) { entries_.splice(entries_.begin(), entries_, entry); }

    std::size_t Size() const { return entries_.size(); }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

private:
    std::size_t capacity_;
    Entries entries_;
    std::unordered_map<std::string, typename Entries::iterator> index_;
};

} // namespace engine
