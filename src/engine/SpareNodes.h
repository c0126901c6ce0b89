#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Nodes made ahead for a store's map of keys, so that the first write of a key costs no heap
/// allocation: a run's end writes its counters in one frame, and on a young store some of them
/// are new. A spare node is not in the map (it is a node handle held here), so the map and all
/// it shows (Has, reads, listing, what is saved) are exactly what they would be without the
/// stock. Its key has room for kKeyRoom characters; `prepare` may make room in its value too.
template <class Map>
class SpareNodes {
public:
    using Node = typename Map::node_type;
    using Value = typename Map::mapped_type;
    static constexpr size_t kKeyRoom = 31;

    explicit SpareNodes(size_t count, void (*prepare)(Value&) = nullptr) : count_(count), prepare_(prepare) {
        nodes_.reserve(count_);
        Refill();
    }

    /// Tops the stock up to its size. Allocates: call where that is expected (start-up, Flush).
    void Refill() {
        Map scratch;
        while (nodes_.size() < count_) {
            Node node = scratch.extract(scratch.emplace().first);
            node.key().reserve(kKeyRoom);
            if (prepare_) prepare_(node.mapped());
            nodes_.push_back(std::move(node));
        }
    }

    /// Puts `key`, which `map` does not hold, into it with a default value, in a node from the
    /// stock (a new node once the stock is used up).
    typename Map::iterator Insert(Map& map, std::string_view key) {
        if (nodes_.empty()) return map.emplace(std::string(key), Value{}).first;
        Node node = std::move(nodes_.back());
        nodes_.pop_back();
        node.key().assign(key);
        return map.insert(std::move(node)).position;
    }

    size_t size() const { return nodes_.size(); }

private:
    size_t count_;
    void (*prepare_)(Value&);
    std::vector<Node> nodes_;
};
