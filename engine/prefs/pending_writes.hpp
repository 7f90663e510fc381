// The writes of an open batch of preferences (Preferences::beginBatch), in the order they were
// made, until the outermost batch ends and they are stored together.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PendingWrites {
  public:
    struct Write {
        std::string key;
        int value = 0;
        bool storable = true; // false: a key that lasts for the session only
    };

    void begin() { ++depth_; }
    // True when this ends the outermost batch: the writes are then to be stored.
    bool end() { return depth_ > 0 && --depth_ == 0; }
    bool open() const { return depth_ > 0; }

    void add(std::string_view key, int value, bool storable) {
        writes_.push_back({std::string(key), value, storable});
    }
    std::vector<Write> take() { return std::exchange(writes_, {}); }

    // The keys to store of `writes`, each once.
    static std::vector<std::string> storableKeys(const std::vector<Write>& writes) {
        std::vector<std::string> keys;
        for (const Write& w : writes)
            if (w.storable && std::find(keys.begin(), keys.end(), w.key) == keys.end())
                keys.push_back(w.key);
        return keys;
    }

  private:
    int depth_ = 0;
    std::vector<Write> writes_;
};

} // namespace eng
