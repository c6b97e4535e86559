#pragma once

#include "session/ArrayControllerSignals.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>

// A selection model over a list of records that someone else owns (the
// session's playlists, a playlist's items, an item's bookmarks): the content,
// a filter predicate and sort descriptors give the arranged objects; the
// selection is a set of indexes into them. Changes made through the controller
// go into the content list itself. Main thread only.
//
// Selection follows the selected objects when the arrangement changes, and a
// non-empty arrangement always has a selection.
template<typename T>
class ArrayController : public ArrayControllerSignals {
public:
    using Ptr = std::shared_ptr<T>;
    using Predicate = std::function<bool(const T&)>;
    struct SortDescriptor {
        QString key;
        bool ascending = true;
        std::function<int(const T&, const T&)> compare; // <0, 0, >0
    };

    explicit ArrayController(QObject* parent = nullptr) : ArrayControllerSignals(parent) {}

    // The list the controller arranges and edits; `owner` keeps it alive.
    void setContent(std::shared_ptr<void> owner, QList<Ptr>* content)
    {
        m_owner = std::move(owner);
        m_content = content ? content : &m_empty;
        m_selection.clear();
        rearrange(false);
    }
    const QList<Ptr>& content() const { return *m_content; }
    QList<Ptr>* contentList() const { return m_content; }

    void setFilterPredicate(Predicate predicate)
    {
        m_filter = std::move(predicate);
        rearrangeObjects();
    }

    void setSortDescriptors(QList<SortDescriptor> descriptors)
    {
        m_sort = std::move(descriptors);
        rearrangeObjects();
    }
    const QList<SortDescriptor>& sortDescriptors() const { return m_sort; }

    void setSelectsInsertedObjects(bool v) { m_selectsInserted = v; }

    const QList<Ptr>& arrangedObjects() const { return m_arranged; }
    int indexOfArranged(const Ptr& object) const { return static_cast<int>(m_arranged.indexOf(object)); }

    // Re-applies filter and sort, keeping the selected objects selected.
    void rearrangeObjects() { rearrange(true); }

    void addObject(const Ptr& object) { addObjects({object}); }
    void addObjects(const QList<Ptr>& objects)
    {
        m_content->append(objects);
        afterInsert(objects);
    }
    // Inserts at a position of the arranged objects (at the end when past it).
    void insertObjectAtArrangedObjectIndex(const Ptr& object, int index)
    {
        const int contentIndex = index < m_arranged.size() ? static_cast<int>(m_content->indexOf(m_arranged.at(index)))
                                                           : static_cast<int>(m_content->size());
        m_content->insert(contentIndex < 0 ? m_content->size() : contentIndex, object);
        afterInsert({object});
    }
    void removeObject(const Ptr& object) { removeObjects({object}); }
    void removeObjects(const QList<Ptr>& objects)
    {
        const int firstSelected = m_selection.isEmpty() ? -1 : m_selection.first();
        for (const Ptr& object : objects)
            m_content->removeOne(object);
        rearrange(true);
        if (m_selection.isEmpty() && !m_arranged.isEmpty() && firstSelected >= 0)
            setSelectionIndexes({std::min(firstSelected, static_cast<int>(m_arranged.size()) - 1)});
    }
    void removeObjectsAtArrangedObjectIndexes(const QList<int>& indexes)
    {
        QList<Ptr> objects;
        for (int index : indexes)
            if (index >= 0 && index < m_arranged.size())
                objects << m_arranged.at(index);
        removeObjects(objects);
    }

    // Selection, as sorted indexes into the arranged objects.
    const QList<int>& selectionIndexes() const { return m_selection; }
    int selectionIndex() const { return m_selection.isEmpty() ? -1 : m_selection.first(); }
    bool setSelectionIndexes(QList<int> indexes)
    {
        std::sort(indexes.begin(), indexes.end());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        indexes.removeIf([this](int i) { return i < 0 || i >= m_arranged.size(); });
        if (sameIndexes(indexes, m_selection))
            return true;
        m_selection = indexes;
        emit selectionChanged();
        return true;
    }
    bool setSelectionIndex(int index) { return setSelectionIndexes({index}); }
    void setSelectedObjects(const QList<Ptr>& objects)
    {
        QList<int> indexes;
        for (const Ptr& object : objects)
            if (const int i = indexOfArranged(object); i >= 0)
                indexes << i;
        setSelectionIndexes(indexes);
    }
    QList<Ptr> selectedObjects() const
    {
        QList<Ptr> objects;
        for (int index : m_selection)
            objects << m_arranged.at(index);
        return objects;
    }
    Ptr firstSelectedObject() const { return m_selection.isEmpty() ? nullptr : m_arranged.at(m_selection.first()); }

private:
    // QList's operator== hands memcmp the null data of empty lists.
    static bool sameIndexes(const QList<int>& a, const QList<int>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    void afterInsert(const QList<Ptr>& inserted)
    {
        rearrange(true);
        if (m_selectsInserted)
            setSelectedObjects(inserted);
    }

    void rearrange(bool keepSelection)
    {
        const QList<Ptr> previouslySelected = keepSelection ? selectedObjects() : QList<Ptr>();
        m_arranged.clear();
        for (const Ptr& object : *m_content)
            if (!m_filter || m_filter(*object))
                m_arranged << object;
        if (!m_sort.isEmpty()) {
            std::stable_sort(m_arranged.begin(), m_arranged.end(), [this](const Ptr& a, const Ptr& b) {
                for (const SortDescriptor& d : m_sort) {
                    const int c = d.compare(*a, *b);
                    if (c != 0)
                        return d.ascending ? c < 0 : c > 0;
                }
                return false;
            });
        }
        QList<int> selection;
        for (const Ptr& object : previouslySelected)
            if (const int i = indexOfArranged(object); i >= 0)
                selection << i;
        if (selection.isEmpty() && !m_arranged.isEmpty() && !keepSelection)
            selection << 0;
        std::sort(selection.begin(), selection.end());
        const bool selectionMoved = !sameIndexes(selection, m_selection);
        m_selection = selection;
        emit arrangementChanged();
        if (selectionMoved)
            emit selectionChanged();
    }

    std::shared_ptr<void> m_owner;
    QList<Ptr> m_empty;
    QList<Ptr>* m_content = &m_empty;
    QList<Ptr> m_arranged;
    QList<int> m_selection;
    Predicate m_filter;
    QList<SortDescriptor> m_sort;
    bool m_selectsInserted = true;
};
