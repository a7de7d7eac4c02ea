// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

/// A shared list with an optional filter. Every reader (iteration, size(), at(),
/// toList()) sees only the items that pass the current filter; append() adds to the
/// underlying list. reset() (a new empty list) also drops the filter.
/// An optional change handler hears about every structural change and filter change,
/// so that list models can follow.
template<typename T>
class FilteredList
{
public:
    using Predicate = std::function<bool(const T &)>;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = T;

        const_iterator() = default;
        /// A copy, so that a loop body may append to the list without a dangling element.
        T operator*() const { return (*m_items)[m_index]; }
        pointer operator->() const { return &(*m_items)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            skip();
            return *this;
        }
        const_iterator operator++(int)
        {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const const_iterator &other) const
        {
            return (atEnd() && other.atEnd()) || (m_items == other.m_items && m_index == other.m_index);
        }
        bool operator!=(const const_iterator &other) const { return !(*this == other); }

    private:
        friend class FilteredList;
        // A loop covers the items that were there when it began; items appended or
        // removed meanwhile never take it out of range.
        const_iterator(const QList<T> *items, const Predicate *filter, qsizetype index)
            : m_items(items), m_filter(filter), m_index(index), m_end(items->size())
        {
            skip();
        }
        [[nodiscard]] bool atEnd() const { return !m_items || m_index >= std::min(m_end, m_items->size()); }
        void skip()
        {
            while (!atEnd() && *m_filter && !(*m_filter)((*m_items)[m_index]))
                ++m_index;
        }
        const QList<T> *m_items = nullptr;
        const Predicate *m_filter = nullptr;
        qsizetype m_index = 0;
        qsizetype m_end = 0;
    };

    FilteredList() = default;
    explicit FilteredList(QList<T> items) : m_items(std::move(items)) { }
    /// A copy takes items and filter, not the change handler (that belongs to the original).
    FilteredList(const FilteredList &other) : m_items(other.m_items), m_filter(other.m_filter) { }
    /// Assigning keeps this list's change handler and tells it: `list = FilteredList()` is
    /// the replacement by a new empty list (no items, no filter).
    FilteredList &operator=(const FilteredList &other)
    {
        if (this != &other) {
            m_items = other.m_items;
            m_filter = other.m_filter;
            changed();
        }
        return *this;
    }

    // Readers: all go through the filter.
    [[nodiscard]] const_iterator begin() const { return const_iterator(&m_items, &m_filter, 0); }
    [[nodiscard]] const_iterator end() const { return const_iterator(&m_items, &m_filter, m_items.size()); }
    /// Number of items that pass the filter ("length").
    [[nodiscard]] qsizetype size() const
    {
        if (!m_filter)
            return m_items.size();
        qsizetype n = 0;
        for (const T &item : m_items)
            n += m_filter(item) ? 1 : 0;
        return n;
    }
    [[nodiscard]] qsizetype length() const { return size(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    /// The i-th item that passes the filter; i must be below size().
    [[nodiscard]] T at(qsizetype i) const
    {
        for (const T &item : *this) {
            if (i-- == 0)
                return item;
        }
        return T();
    }
    /// A copy of the items that pass the filter.
    [[nodiscard]] QList<T> toList() const
    {
        if (!m_filter)
            return m_items;
        QList<T> out;
        for (const T &item : *this)
            out.append(item);
        return out;
    }
    [[nodiscard]] bool contains(const T &value) const
    {
        for (const T &item : *this) {
            if (item == value)
                return true;
        }
        return false;
    }

    /// The whole underlying list, ignoring the filter (for code that must see all lines).
    [[nodiscard]] const QList<T> &source() const { return m_items; }

    // Writers.
    void append(const T &item)
    {
        m_items.append(item);
        changed();
    }
    /// Removes the item from the underlying list (whether or not it passes the filter).
    bool removeOne(const T &item)
    {
        const bool removed = m_items.removeOne(item);
        if (removed)
            changed();
        return removed;
    }
    /// Puts `with` in the place of the first `item` of the underlying list; the filter stays.
    bool replaceOne(const T &item, const T &with)
    {
        const qsizetype i = m_items.indexOf(item);
        if (i < 0)
            return false;
        m_items[i] = with;
        changed();
        return true;
    }
    /// A new empty list: drops the items and the filter.
    void reset()
    {
        m_items.clear();
        m_filter = nullptr;
        changed();
    }
    /// Replaces the whole content by a new list; the filter is dropped, as for any new list.
    void replace(QList<T> items)
    {
        m_items = std::move(items);
        m_filter = nullptr;
        changed();
    }

    void setFilter(Predicate filter)
    {
        m_filter = std::move(filter);
        changed();
    }
    void clearFilter() { setFilter(nullptr); }
    [[nodiscard]] bool hasFilter() const { return bool(m_filter); }

    /// Tells the change handler that items may have changed in a way the filter sees.
    void refresh() { changed(); }

    /// Called after every change of content or filter.
    void setChangeHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

private:
    void changed()
    {
        if (m_onChanged)
            m_onChanged();
    }

    QList<T> m_items;
    Predicate m_filter;
    std::function<void()> m_onChanged;
};
