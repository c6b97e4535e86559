#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QString>

#include <functional>
#include <optional>

class PlaylistController;

// Narrows the item list of the selected playlist to the items that meet one
// condition: the text of the item search field, or a choice of the filter
// menu. The filter button's title names the active choice. Main thread only.
class ItemFilter {
public:
    explicit ItemFilter(PlaylistController& controller) : m_controller(controller) {}

    // From a filter menu item: clears the search field, then applies the rule
    // chosen by the item's title (or tag 901 to 908 for a flag).
    void setMovieFilter(const Sender& menuItem);
    // From the item search field: the path contains the text, ignoring case
    // and diacritics; an empty text removes the filter.
    void searchFieldDidChange(const QString& text);

    struct Rule {
        std::function<bool(const Movie&)> keeps;  // empty: show all
        QString buttonTitle;
    };
    // The rule a menu item selects, if any.
    static std::optional<Rule> ruleFor(const Sender& menuItem);
    // Text folded for comparisons that ignore case and diacritics.
    static QString folded(const QString& text);

    static inline const QString moreFiltersTitle = QStringLiteral("More Filters");

private:
    PlaylistController& m_controller;
    bool m_clearingField = false;
};
