#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QString>

#include <functional>
#include <optional>

class MainWindowPort;
class Session;

// Narrows the item list of the selected playlist to the items that meet one
// condition: the text of the item search field, or a choice of the filter
// menu. The filter button's title names the active choice. Main thread only.
class ItemFilter {
public:
    struct Rule {
        std::function<bool(const Movie&)> keeps;  // empty: show all
        QString buttonTitle;
    };

    ItemFilter(Session& session, MainWindowPort& window) : m_session(session), m_window(window) {}

    // From a filter menu item: clears the search field, then applies the rule
    // chosen by the item's title (or tag 901 to 908 for a flag).
    void setMovieFilter(const Sender& menuItem);
    // Clears the search field, then keeps the items the rule keeps.
    void applyRule(const Rule& rule);
    // From the item search field: the path contains the text, ignoring case
    // and diacritics; an empty text removes the filter.
    void searchFieldDidChange(const QString& text);

    // The rule a menu item selects, if any.
    static std::optional<Rule> ruleFor(const Sender& menuItem);
    // Text folded for comparisons that ignore case and diacritics.
    static QString folded(const QString& text);

    static inline const QString moreFiltersTitle = QStringLiteral("More Filters");

private:
    void clearSearchField();

    Session& m_session;
    MainWindowPort& m_window;
    bool m_clearingField = false;
};
