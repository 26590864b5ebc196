#pragma once
// The look-up tables of one graph build: from a node name, or from a model
// record, to a node index. Open addressing in one array, so that a build of
// many nodes makes a handful of allocations instead of one per node. Keys
// are not owned: the names and records they view outlive the table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

template <class Key, class Hash = std::hash<Key>>
class GraphPathFlatIndex {
public:
    void clear()
    {
        m_slots.clear();
        m_used = 0;
    }

    void reserve(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    // The value stored for key, or -1.
    int find(const Key& key) const
    {
        if (m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash()(key) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.value < 0)
                return -1;
            if (s.key == key)
                return s.value;
        }
    }

    // Sets the value of key (value >= 0), replacing an earlier one.
    void assign(const Key& key, int value)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        Slot& s = slotFor(key);
        if (s.value < 0)
            ++m_used;
        s.key = key;
        s.value = value;
    }

private:
    struct Slot {
        Key key{};
        int value = -1;   // -1: empty
    };

    Slot& slotFor(const Key& key)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash()(key) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.value < 0 || s.key == key)
                return s;
        }
    }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.value >= 0)
                slotFor(s.key) = s;
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// Record pointers: their low bits are alignment, so mix the bits first.
struct GraphPathPointerHash {
    std::size_t operator()(const void* p) const
    {
        uint64_t x = reinterpret_cast<uintptr_t>(p);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }
};
