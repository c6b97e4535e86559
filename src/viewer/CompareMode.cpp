/*
 * Runs one A/B compare and links the view, B's decoder, the sound, the strokes and the session.
 * compareWith() sets up both tracks, starts a CompareDecoder and connects the view; B has no
 * picture until the decoder reports its file open. From then on a frame the view wants goes
 * through frameWanted(), is mapped to a frame of B and requested, and comes back in frameReady(),
 * which shows it with B's strokes. leaveCompare() undoes the setup and tells the view, while
 * dropCompare() undoes it silently.
 */
#include "CompareMode.h"

#include "export/StillFrame.h"
#include "model/DrawingDictionary.h"
#include "platform/media/MediaMovie.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "tools/DrawingTools.h"
#include "tools/Snapshots.h"
#include "viewer/CompareDecoder.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowSlot.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

CompareMode::CompareMode(Session& session, ViewerState& state, ViewerWindowSlot& slot, DrawingTools& tools,
                         Snapshots& snapshots, Interaction& interaction)
    : m_session(session)
    , m_state(state)
    , m_slot(slot)
    , m_tools(tools)
    , m_snapshots(snapshots)
    , m_interaction(interaction)
{
    // Every emit of changed() also updates the session's saved choice, so a path that must leave
    // that choice alone must not emit it.
    connect(this, &CompareMode::changed, this, &CompareMode::noteInSession);
}

CompareMode::~CompareMode()
{
    if (m_heardMovie)
        m_heardMovie->playSoundInstead(std::nullopt);
}

namespace {
// The other item's sound as its viewer would play it: a linked file's in place
// of its own, none when removed; silence when it cannot be read.
CompareDecoder::SoundSource compareSoundSourceOf(const Movie& other)
{
    if (other.movieHasUserAudio())
        return {other.userAudioPath(), false};
    if (other.shouldRemoveAudioTracks())
        return {};
    return {other.filepathString(), true};
}

// The first frame's source timecode in seconds at the side's rate; none without one.
std::optional<double> compareStartSeconds(const std::optional<Timecode::SourceTimecode>& start, double fps)
{
    // The rate is rounded for the division, so an offset of 86400 frames at 23.976 fps gives 86400
    // / 24 = 3600 seconds. A rate that rounds to 0 gives none, which also avoids dividing by zero.
    if (!start || std::round(fps) <= 0)
        return std::nullopt;
    return double(Timecode::offsetFrames(*start, float(fps))) / std::round(fps);
}
}

void CompareMode::noteInSession()
{
    if (!m_other || !m_item) {
        m_session.setCompareChoice(std::nullopt);
        return;
    }
    CompareChoice choice;
    choice.item = m_item;
    choice.other = m_other;
    choice.layout = compareLayoutName(m_layout);
    choice.divider = m_divider;
    choice.gain = m_gain;
    choice.alignByTimecode = m_alignByTimecode;
    m_session.setCompareChoice(choice);
}

void CompareMode::resumeSessionCompare()
{
    const std::optional<CompareChoice> choice = m_session.compareChoice();
    // Resumes only while the saved A is the current item and no compare is running. The saved
    // settings are put in place before compareWith(), because it shows the layout from these
    // members.
    if (!choice || isComparing() || choice->item != m_state.mCurrentMovie())
        return;
    m_layout = compareLayoutNamed(choice->layout).value_or(CompareLayout::Wipe);
    m_divider = std::clamp(choice->divider, 0.0, 1.0);
    m_gain = std::clamp(float(choice->gain), 1.0f, 64.0f);
    m_alignByTimecode = choice->alignByTimecode;
    compareWith(choice->other);
}

TRPlayerView* CompareMode::view() const
{
    MoviePlayerWindow* window = m_slot.window();
    return window ? window->playerView() : nullptr;
}

void CompareMode::compareWith(const MoviePtr& other)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    TRPlayerView* shown = view();
    MediaMovie* movie = m_state.movie();
    if (!other || !current || !shown || !movie)
        return;
    if (other == current) {
        m_interaction.runAlert({QStringLiteral("An item cannot be compared with itself."),
                                QStringLiteral("Choose another item of the playlist to compare with."),
                                {},
                                Interaction::Style::Warning,
                                true});
        return;
    }
    if (!other->fileIsFound()) {
        m_interaction.runAlert({QStringLiteral("The item to compare with cannot be found."),
                                QStringLiteral("Its media is missing: %1").arg(other->filepathString()),
                                {},
                                Interaction::Style::Warning,
                                true,
                                other->filepathString()});
        return;
    }
    // Reached only after the checks above, so a refused choice leaves a running compare as it was.
    // It must come before m_item and m_other are set, since leaving resets both.
    leaveCompare(Sender::none());
    m_item = current;
    m_other = other;
    m_trackA = {};
    m_trackA.frameCount = movie->frameCount();
    const double seconds = movie->duration().seconds();
    // The mean rate over the whole movie, so 240 frames in 10 seconds give 24 fps; the item's own
    // rate serves only when the duration is not positive.
    m_trackA.fps = seconds > 0 ? double(m_trackA.frameCount) / seconds : double(current->mMovieFPS());
    m_trackA.startSeconds = compareStartSeconds(current->readFirstSourceTimecode(), m_trackA.fps);
    // A frame count of 0 marks B as not open yet: until opened fills it in, frameWanted() requests
    // nothing and followShownSound() keeps A's own sound.
    m_trackB = {};
    m_soundB.clear();
    m_frameB = m_wantedB = 0;
    // The decoder's thread starts here, before its signals are connected. No result is lost,
    // because the thread posts them to this thread's event loop, which runs them only after this
    // method has returned.
    m_decoder = std::make_unique<CompareDecoder>(other->filepathString(), compareSoundSourceOf(*other));
    const std::optional<Timecode::SourceTimecode> startB = other->readFirstSourceTimecode();
    connect(m_decoder.get(), &CompareDecoder::opened, this, [this, startB](qint64 count, double fps,
                                                                              const QList<SoundTrack>& sound) {
        m_trackB.frameCount = count;
        m_trackB.fps = fps;
        m_trackB.startSeconds = compareStartSeconds(startB, fps);
        m_soundB = sound;
        // B's tracks and frame count are known only now, so the sound is chosen again, and the
        // frame that could not be requested earlier is requested below.
        followShownSound();
        frameWanted(m_frameA > 0 ? m_frameA : m_state.currentFrameNumber());
    });
    connect(m_decoder.get(), &CompareDecoder::failed, this, [this](const QString& reason) {
        // Taken before leaveCompare(), which resets m_other and with it the path the alert needs.
        const QString path = m_other ? m_other->filepathString() : QString();
        leaveCompare(Sender::none());
        m_interaction.runAlert({QStringLiteral("The item to compare with cannot be opened."),
                                QStringLiteral("%1: %2").arg(path, reason), {}, Interaction::Style::Warning, true,
                                path});
    });
    connect(m_decoder.get(), &CompareDecoder::frameReady, this, &CompareMode::frameReady);
    shown->beginCompare(other->mMovieWidth() > 0 && other->mMovieHeight() > 0
                            ? QSize(other->mMovieWidth(), other->mMovieHeight())
                            : QSize());
    shown->setCompareGrade(other->pictureGrade());
    connectView(*shown);
    showLayout();
    m_snapshots.setCompareFileName(other->filenameString());
    emit changed();
}

// Compares the pointers, so the same item given twice is refused just like a selection of one or
// three items.
bool CompareMode::acceptsPair(const QList<MoviePtr>& items)
{
    if (items.size() == 2 && items.first() != items.last())
        return true;
    m_interaction.runAlert({QStringLiteral("Select two items to compare."),
                            QStringLiteral("Compare shows two versions together: select the two items, the first "
                                           "one to be shown as A, then choose Compare."),
                            {},
                            Interaction::Style::Informational,
                            false});
    return false;
}

void CompareMode::connectView(TRPlayerView& shown)
{
    // The connections are kept in a list so that dropCompare() can cut exactly these and a later
    // compare does not receive each signal twice.
    m_view = &shown;
    m_viewConnections << connect(&shown, &TRPlayerView::compareFrameWanted, this, &CompareMode::frameWanted)
                      << connect(&shown, &TRPlayerView::compareMouseDown, this, &CompareMode::strokeDown)
                      << connect(&shown, &TRPlayerView::compareMouseDragged, this, &CompareMode::strokeDragged)
                      << connect(&shown, &TRPlayerView::compareMouseUp, this, &CompareMode::strokeUp)
                      << connect(&shown, &TRPlayerView::compareDividerMoved, this, [this](double divider) {
                             // The divider was moved in the view itself, so the value is only
                             // stored and announced, not sent back through showLayout().
                             m_divider = divider;
                             emit changed();
                         })
                      << connect(&shown, &QObject::destroyed, this, [this] {
                             // The window is going: nothing of it may be called or told any more.
                             m_view.clear();
                             dropCompare();
                         });
}

void CompareMode::leaveCompare(const Sender&)
{
    if (!m_other)
        return;
    // dropCompare() clears m_view, so the view is remembered here. endCompare() comes last, when
    // the connections are cut and nothing it emits can reach this object; the pointer is null if
    // the view has already been destroyed.
    const QPointer<TRPlayerView> shown = m_view;
    dropCompare();
    if (shown)
        shown->endCompare();
    emit changed();
}

// Does not emit changed(), so when the view is destroyed the session still holds the compare and
// resumeSessionCompare() can bring it back. leaveCompare() emits it afterwards, which clears the
// saved choice.
void CompareMode::dropCompare()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_viewConnections))
        disconnect(connection);
    m_viewConnections.clear();
    // Joins the decoder's thread, so this waits for a frame that is being decoded.
    m_decoder.reset();
    m_other.reset();
    m_item.reset();
    m_soundB.clear();
    // Must run after m_other is reset: with no other item it finds nothing to play and gives the
    // movie its own sound back.
    followShownSound();
    m_capturing = false;
    m_snapshots.setCompareFileName(QString());
    m_view.clear();
}

void CompareMode::showLayout()
{
    if (m_view)
        m_view->setCompareLayout(m_layout, m_divider, m_shown, m_gain);
    followShownSound();
    emit changed();
}

void CompareMode::followShownSound()
{
    // The movie to hear B through, or null unless the flip shows B, B's file is open and A is
    // still the current item. A movie that had B's sound and is no longer the one gets its own
    // back first, so at most one movie is replaced at a time.
    MediaMovie* movie = m_other && m_layout == CompareLayout::Flip && m_shown == CompareSide::B
                                && m_trackB.frameCount > 0 && m_state.mCurrentMovie() == m_item
                            ? m_state.movie()
                            : nullptr;
    if (m_heardMovie && m_heardMovie != movie)
        m_heardMovie->playSoundInstead(std::nullopt);
    m_heardMovie = movie;
    if (!movie)
        return;
    // A constant shift: A's movie time t plays B's time secondsOfB(t).
    const double shift = CompareSync::secondsOfB(0, m_trackA, m_trackB, m_alignByTimecode);
    MovieSound heard {{}, movie->duration().seconds()};
    for (SoundTrack track : std::as_const(m_soundB)) {
        // Shifts a copy, so m_soundB keeps its unshifted origins and a later call with another
        // alignment starts from them again. With a shift of 2 seconds, an origin of 0.5 becomes
        // 2.5.
        track.originSeconds += shift;
        heard.tracks << track;
    }
    movie->playSoundInstead(std::move(heard));
}

// Also works while nothing is compared: the layout is then only remembered, and the next
// compareWith() opens in it.
void CompareMode::setLayout(CompareLayout layout)
{
    m_layout = layout;
    showLayout();
}

// From the wipe, the first call only changes to the flip layout, on the side last shown there; the
// next call swaps A for B.
void CompareMode::flipSides(const Sender&)
{
    if (m_layout != CompareLayout::Flip)
        m_layout = CompareLayout::Flip;
    else
        m_shown = m_shown == CompareSide::A ? CompareSide::B : CompareSide::A;
    showLayout();
}

void CompareMode::setDivider(double divider)
{
    // Clamping cannot repair a NaN, so a value that is not finite gives the middle; 1.4 becomes
    // 1.0.
    m_divider = std::isfinite(divider) ? std::clamp(divider, 0.0, 1.0) : 0.5;
    showLayout();
}

void CompareMode::setGain(float gain)
{
    // A gain of 100 becomes 64, and one that is not finite falls back to 1.
    m_gain = std::isfinite(gain) ? std::clamp(gain, 1.0f, 64.0f) : 1.0f;
    showLayout();
}

void CompareMode::setAlignByTimecode(bool align)
{
    m_alignByTimecode = align;
    // The alignment changes both B's sound shift and the frame of B that belongs to the same frame
    // of A, so both are worked out again, even when playback is stopped.
    followShownSound();
    if (m_other)
        frameWanted(m_frameA > 0 ? m_frameA : m_state.currentFrameNumber());
    emit changed();
}

CompareSync::Frame CompareMode::frameOfOther(qint64 frameA) const
{
    return CompareSync::frameOfB(frameA, m_trackA, m_trackB, m_alignByTimecode);
}

QString CompareMode::infoText() const
{
    if (!m_other)
        return {};
    // Names the frame of B on show, which stays the previous one until the decoder delivers the
    // frame wanted now.
    QString text = QStringLiteral("A/B: %1 (B frame %2)").arg(m_other->filenameString()).arg(m_frameB);
    if (m_heldB)
        text += QStringLiteral(", held");
    if (CompareSync::ratesDiffer(m_trackA, m_trackB))
        text += QStringLiteral(", B at %1 fps shows the frame containing A's time").arg(m_trackB.fps, 0, 'f', 3);
    if (m_alignByTimecode && !CompareSync::canAlignByTimecode(m_trackA, m_trackB))
        text += QStringLiteral(", no timecode on both: aligned by first frames");
    return text;
}

void CompareMode::frameWanted(qint64 frameA)
{
    if (!m_other || !m_decoder)
        return;
    if (m_state.mCurrentMovie() != m_item) {
        // Another item became A: the compare ends and its frame shows alone.
        leaveCompare(Sender::none());
        return;
    }
    // Noted even while B is still opening, so that the opened handler can ask for this frame then.
    m_frameA = frameA;
    if (m_trackB.frameCount <= 0)
        return;
    const CompareSync::Frame frame = frameOfOther(frameA);
    // Must be set before request(): a cached frame is emitted from within that call, and
    // frameReady() drops any frame other than m_wantedB.
    m_wantedB = frame.frame;
    m_heldB = frame.held;
    // The direction makes the decoder work ahead towards lower frames when playing backwards.
    m_decoder->request(frame.frame, m_state.movieIsPlayingBackwards() ? -1 : 1);
}

void CompareMode::frameReady(qint64 frame, const VideoFramePtr& picture)
{
    // Drops late results: if frame 12 is wanted by now, a frame 11 that was still on its way is
    // not shown.
    if (frame != m_wantedB || !m_view)
        return;
    m_frameB = frame;
    showOtherStrokes(frame);
    m_view->showCompareFrame(picture);
    emit changed();
}

void CompareMode::showOtherStrokes(qint64 frameB)
{
    // While a stroke is being drawn the stored strokes are not sent to the view; strokeUp() sends
    // them once the stroke is finished.
    if (m_view && m_other && !m_capturing)
        m_view->showCompareStrokes(StillFrame::strokesOnFrame(*m_other, frameB));
}

void CompareMode::strokeDown(QPointF point)
{
    // Without a frame of B on show there is nothing to attach a stroke to, so drawing starts only
    // when m_frameB is above 0.
    if (m_tools.interactiveMode() != InteractiveMode::Draw || !m_view || m_frameB <= 0)
        return;
    m_stroke = m_tools.strokeFrom(point);
    m_capturing = true;
    m_view->beginCompareStroke(m_stroke);
}

void CompareMode::strokeDragged(QPointF point)
{
    if (!m_capturing || !m_view)
        return;
    m_stroke.points.append(point);
    m_view->extendCompareStroke(point);
}

void CompareMode::strokeUp(QPointF point)
{
    if (!m_capturing || !m_view)
        return;
    m_stroke.points.append(point);
    m_view->extendCompareStroke(point);
    m_view->endCompareStroke();
    // Cleared before showOtherStrokes(), which does nothing while it is set; the stroke is stored
    // in between, so that call already includes it.
    m_capturing = false;
    storeStroke(m_stroke);
    showOtherStrokes(m_frameB);
}

void CompareMode::storeStroke(const Stroke& stroke)
{
    if (!m_other || m_frameB <= 0)
        return;
    // As the viewer does for A: the last active bookmark on the frame, or a new one there.
    QList<BookmarkPtr> active;
    for (const BookmarkPtr& bookmark : m_other->bookmarkStore())
        if (!bookmark->mute() && bookmark->firstFrame() <= m_frameB && m_frameB <= bookmark->lastFrame())
            active << bookmark;
    // Sorted by first frame, then by last, and the last one gets the stroke. On frame 11 the
    // bookmarks 1-100, 10-20 and 10-12 sort to 1-100, 10-12, 10-20, so 10-20 is used. The stable
    // sort keeps equal ranges in store order, so the later of them wins.
    std::stable_sort(active.begin(), active.end(), [](const BookmarkPtr& a, const BookmarkPtr& b) {
        return a->firstFrame() != b->firstFrame() ? a->firstFrame() < b->firstFrame() : a->lastFrame() < b->lastFrame();
    });
    const QVariantMap drawing = DrawingDictionary::ofStroke(stroke);
    if (!active.isEmpty()) {
        active.last()->addDrawingToBookmark(drawing);
    } else {
        // The item's own rate comes first, and the decoder's mean rate stands in when the item has
        // none.
        const float fps = m_other->mMovieFPS() > 0 ? m_other->mMovieFPS() : float(m_trackB.fps);
        const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(m_frameB, 1, fps);
        const std::optional<Timecode::SourceTimecode> start = m_other->readFirstSourceTimecode();
        bookmark->setFirstTC(Timecode::stringFromFrameNumber(m_frameB, fps, start ? &*start : nullptr));
        bookmark->setLastTC(Timecode::stringFromFrameNumber(bookmark->lastFrame(), fps, start ? &*start : nullptr));
        bookmark->setDrawings(drawing);
        // Added only when its timecodes and drawing are set, so the store does not hold a
        // half-filled bookmark.
        m_other->mutableBookmarkStore() << bookmark;
    }
    m_other->displayBookmarkIcon();
    emit changed();
}

bool CompareMode::keyDown(QKeyEvent* event)
{
    // Shift is not among the modifiers refused here, so it does not stop a key from being taken.
    // False leaves the key to the caller.
    if (!m_other || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    switch (event->key()) {
    case Qt::Key_1:
        setLayout(CompareLayout::Wipe);
        return true;
    case Qt::Key_2:
        setLayout(CompareLayout::SideBySide);
        return true;
    case Qt::Key_3:
        setLayout(CompareLayout::Difference);
        return true;
    case Qt::Key_4:
    case Qt::Key_QuoteLeft:
        flipSides(Sender::none());
        return true;
    case Qt::Key_Escape:
        leaveCompare(Sender::none());
        return true;
    default:
        return false;
    }
}
