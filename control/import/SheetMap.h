#pragma once
// The few named entries of a sheet's row or of a shape's sections, kept in a vector and found by a
// search in order. A QHash sets aside room for 48 entries at its first insert: kilobytes for each of
// the hundreds of thousands of rows a large page holds, for a row of four cells. Its calls follow
// QHash's where the two meet, so the sheets' readers fill either alike.

#include <QString>
#include <utility>
#include <vector>

namespace DrawingViewer {

template <typename Value> class SheetMap {
    using Entries = std::vector<std::pair<QString, Value>>;

public:
    class const_iterator {
    public:
        explicit const_iterator(typename Entries::const_iterator at) : m_at(at) {}
        const QString& key() const { return m_at->first; }
        const Value& value() const { return m_at->second; }
        const Value& operator*() const { return m_at->second; }
        const Value* operator->() const { return &m_at->second; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename Entries::const_iterator m_at;
    };

    // Sets the entry of `key`, replacing the one there is.
    void insert(const QString& key, Value value) { (*this)[key] = std::move(value); }
    // The entry of `key`, made empty where there is none.
    Value& operator[](const QString& key) {
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                return entry.second;
            }
        }
        return m_entries.emplace_back(key, Value()).second;
    }
    // A copy of the entry of `key`, or an empty one. A key is any string QString compares with.
    template <typename Key> Value value(const Key& key) const {
        const auto at = constFind(key);
        return at == cend() ? Value() : *at;
    }
    template <typename Key> bool contains(const Key& key) const { return constFind(key) != cend(); }
    template <typename Key> const_iterator constFind(const Key& key) const {
        for (auto at = m_entries.cbegin(); at != m_entries.cend(); ++at) {
            if (at->first == key) {
                return const_iterator(at);
            }
        }
        return cend();
    }
    const_iterator cbegin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator cend() const { return const_iterator(m_entries.cend()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

private:
    Entries m_entries;
};

} // namespace DrawingViewer
