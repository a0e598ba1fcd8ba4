#pragma once
// A table by string key that remembers the order in which keys were first added, for the asset
// managers' caches: they are searched in that order.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TOOLS {

template <class Value> class OrderedTable {
public:
    using Entry = std::pair<std::string, Value>;

    Value* Find(std::string_view key) {
        const auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.contains(std::string(key)); }
    // The value under `key`, added (from `value`) if the key is new.
    Value& FindOrAdd(std::string_view key, Value value = {}) {
        if (Value* existing = Find(key)) {
            return *existing;
        }
        index_.emplace(std::string(key), entries_.size());
        return entries_.emplace_back(std::string(key), std::move(value)).second;
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace TOOLS
