/*
 * Changes the grade stored on movies and brings the picture, the panel and the list icons in line
 * with it. Most edits of the current movie end in setGrade, which rebuilds the filter chain and
 * then calls showCurrentGrade; the values must be stored before that, since the chain and the
 * display are made from them. Copying and pasting work on the list's selection instead and pass
 * the values through the session's copied grade.
 */
#include "ColourCorrection.h"

#include "platform/settings/Settings.h"
#include "session/Session.h"
#include "tools/GradeSurface.h"
#include "tools/GradingPanel.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerState.h"

namespace {
constexpr qint64 resetAllTag = 100;
constexpr qint64 firstValueTag = 101;
constexpr qint64 lastValueTag = 108;

GradeValues narrowedToSinglePrecision(GradeValues values)
{
    // The round trip through float drops digits: 0.1 becomes about 0.10000000149, so a pasted
    // value can differ slightly from its source.
    for (GradeValues::Value value : GradeValues::all)
        values[value] = double(float(values[value]));
    return values;
}
}

ColourCorrection::ColourCorrection(ViewerState& state, Session& session, GradeSurface& surface, GradingPanel& panel,
                                   ViewerHost& host)
    : m_state(state)
    , m_session(session)
    , m_surface(surface)
    , m_panel(panel)
    , m_host(host)
{
}

void ColourCorrection::showGradeTools(const Sender&)
{
    if (m_panel.isGradingPanelVisible()) {
        m_panel.setGradingPanelVisible(false);
        m_panel.setGradeButtonOn(false);
        Settings::restoreGradingWindow.set(0);
    } else {
        Settings::restoreGradingWindow.set(1);
        // Filled in before the panel appears, so it does not open with the values of an earlier
        // movie.
        showPanelValues();
        m_panel.setGradingPanelVisible(true);
        m_panel.setGradeButtonOn(true);
    }
    m_panel.releaseGradingPanelKeys();
}

void ColourCorrection::setGrade(const Sender& sender)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // A tag outside 100 to 108, such as the 0 of no sender, changes no value and only rebuilds and
    // shows the grade.
    if (sender.tag == resetAllTag) {
        current->setGradeValues(GradeValues());
    } else if (sender.tag >= firstValueTag && sender.tag <= lastValueTag) {
        // The tag is an offset into GradeValues::all: 103 gives index 2. Reordering that array
        // would make the reset buttons act on other values.
        const GradeValues::Value reset = GradeValues::all[sender.tag - firstValueTag];
        GradeValues values = current->gradeValues();
        values[reset] = GradeValues::neutral(reset);
        current->setGradeValues(values);
    }
    // Rebuilt after every change, so that a bypassed item never keeps a stale chain.
    current->setCIFilters();
    showCurrentGrade();
}

void ColourCorrection::setGradeValue(GradeValues::Value value, double v)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    GradeValues values = current->gradeValues();
    values[value] = v;
    current->setGradeValues(values);
    setGrade(Sender::none());
}

// Needs a current movie, which setGrade has checked; there is no null test here.
void ColourCorrection::showCurrentGrade()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    // Under bypass a default PictureGrade is shown, while the movie keeps its own values.
    if (m_state.movie())
        m_surface.showPictureGrade(current->applyGrade() ? current->pictureGrade() : PictureGrade());
    // Read before displayGradeIcon can change it, so the lists are redrawn only when the icon
    // really differs.
    const QString icon = current->gradeIcon();
    current->displayGradeIcon();
    showPanelValues();
    m_panel.releaseGradingPanelKeys();
    if (current->gradeIcon() != icon)
        m_host.refreshItemLists();
}

void ColourCorrection::showPanelValues()
{
    if (const MoviePtr& current = m_state.mCurrentMovie())
        m_panel.showGradeValues(current->gradeValues(), !current->applyGrade());
}

void ColourCorrection::toggleGrade(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (current && m_state.movie())
        current->setApplyGrade(!current->applyGrade());
    setGrade(Sender::none());
}

void ColourCorrection::loadGrade(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // A grade that is on needs no rebuilding when a movie is displayed. In the other case setGrade
    // rebuilds the chain and shows the bypass.
    if (current->applyGrade() && m_state.movie())
        m_surface.showPictureGrade(current->pictureGrade());
    else
        setGrade(Sender::none());
    const QString icon = current->gradeIcon();
    current->displayGradeIcon();
    showPanelValues();
    if (current->gradeIcon() != icon)
        m_host.refreshItemLists();
}

void ColourCorrection::copyAndPasteGradeValues(const Sender& sender)
{
    if (sender.title == QLatin1String("Copy"))
        copyGrade();
    else if (sender.title == QLatin1String("Paste"))
        pasteGrade();
}

void ColourCorrection::copyGrade()
{
    // With nothing selected the earlier copied grade stays as it was.
    if (const MoviePtr first = m_state.movieAC().firstSelectedObject())
        m_session.copiedGrade() = narrowedToSinglePrecision(first->gradeValues());
}

void ColourCorrection::pasteGrade()
{
    const GradeValues copied = m_session.copiedGrade();
    const QList<MoviePtr> selected = m_state.movieAC().selectedObjects();
    if (selected.isEmpty())
        return;
    for (const MoviePtr& movie : selected) {
        movie->setGradeValues(copied);
        movie->setCIFilters();
        // Pasting switches the grade on, so a bypassed movie shows it; applyGradeToAllMovies
        // leaves the bypass alone.
        movie->setApplyGrade(true);
        setGrade(Sender::none());
        movie->displayGradeIcon();
    }
    m_host.refreshItemLists();
}

void ColourCorrection::applyGradeToAllMovies(const Sender&)
{
    const GradeValues copied = m_session.copiedGrade();
    for (const MoviePtr& movie : m_state.movieAC().arrangedObjects()) {
        movie->setGradeValues(copied);
        movie->displayGradeIcon();
        movie->setCIFilters();
    }
    // The loop changes only the records, so the current movie's picture and panel are brought up
    // to date here.
    setGrade(Sender::none());
    // Asked for in any case, since setGrade notices only a change in the current movie's icon, not
    // in the others.
    m_host.refreshItemLists();
}
