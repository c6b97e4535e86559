/*
 * Turns a filter menu choice or a search text into a predicate on the item list. A menu choice
 * becomes a Rule, which holds the predicate and the filter button's title, while a search text
 * builds its predicate directly. Setting either one replaces the other, so the two never combine.
 * A flag guards against the field's own clearing being taken for user input.
 */
#include "ItemFilter.h"

#include "library/MainWindowPort.h"
#include "session/Session.h"

namespace {
using Keeps = std::function<bool(const Movie&)>;

// Builds a test on whether a text field is filled. With present true, a filled field gives false
// != true and the item is kept; with present false, only empty fields pass.
Keeps has(const QString& (Movie::*field)() const, bool present)
{
    return [field, present](const Movie& m) { return (m.*field)().isEmpty() != present; };
}
}

QString ItemFilter::folded(const QString& text)
{
    // Decomposition splits an accented letter into base letter and mark, so dropping the marks and
    // then folding case turns "É" into "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    return result.toCaseFolded();
}

std::optional<ItemFilter::Rule> ItemFilter::ruleFor(const Sender& item)
{
    if (item.title == QLatin1String("Show All"))
        return Rule {{}, moreFiltersTitle};
    if (item.tag >= 901 && item.tag <= 908) {
        // Compared as text, because FlagOperations stores the code as a decimal string.
        const QString code = QString::asprintf("%lu", static_cast<unsigned long>(item.tag));
        return Rule {[code](const Movie& m) { return m.flagString() == code; }, "Flagged"};
    }
    // The titles are compared exactly, including case, so they must stay equal to the menu items'
    // titles.
    static const struct {
        const char* title;
        const QString& (Movie::*field)() const;
        bool present;
        const char* button;
    } icons[] = {
        {"Unflagged", &Movie::flag, false, "Unflagged"},
        {"Any Flag", &Movie::flag, true, "Any Flag"},
        {"With Notes", &Movie::notesIcon, true, "Notes"},
        {"Without Notes", &Movie::notesIcon, false, "No Notes"},
        {"With Drawings", &Movie::drawingIcon, true, "Drawings"},
        {"Without Drawings", &Movie::drawingIcon, false, "No Drawings"},
        {"With Bookmarks", &Movie::bookmarkIcon, true, "BMs"},
        {"Without Bookmarks", &Movie::bookmarkIcon, false, "No BMs"},
        {"With Colour Correction", &Movie::gradeIcon, true, "CCs"},
        {"Without Colour Correction", &Movie::gradeIcon, false, "No CCs"},
    };
    for (const auto& row : icons)
        if (item.title == QLatin1String(row.title))
            return Rule {has(row.field, row.present), row.button};
    if (item.title == QLatin1String("Missing"))
        return Rule {[](const Movie& m) { return m.isMissing(); }, "Missing"};
    if (item.title == QLatin1String("Not Missing"))
        return Rule {[](const Movie& m) { return !m.isMissing(); }, "Not Missing"};
    return std::nullopt;
}

void ItemFilter::setMovieFilter(const Sender& menuItem)
{
    if (const std::optional<Rule> rule = ruleFor(menuItem))
        applyRule(*rule);
    else
        clearSearchField();
}

void ItemFilter::applyRule(const Rule& rule)
{
    clearSearchField();
    m_session.movieArrayController().setFilterPredicate(rule.keeps);
    m_window.setFilterButtonTitle(rule.buttonTitle);
}

void ItemFilter::clearSearchField()
{
    // Setting the text can call searchFieldDidChange(). Without the flag, the empty text would
    // remove the predicate and reset the button title. The flag covers only calls made before
    // setSearchText() returns.
    m_clearingField = true;
    m_window.setSearchText(QString());
    m_clearingField = false;
}

void ItemFilter::searchFieldDidChange(const QString& text)
{
    if (m_clearingField)
        return;
    if (text.isEmpty()) {
        m_session.movieArrayController().setFilterPredicate({});
    } else {
        // Folded once here and captured by value, since the predicate outlives this call.
        const QString needle = folded(text);
        m_session.movieArrayController().setFilterPredicate(
            [needle](const Movie& m) { return folded(m.filepathString()).contains(needle); });
    }
    // The text has replaced any menu rule, so the button must no longer name one.
    m_window.setFilterButtonTitle(moreFiltersTitle);
}
