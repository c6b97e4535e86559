#pragma once

#include "model/CompareSync.h"
#include "model/Movie.h"
#include "platform/media/MovieSound.h"
#include "platform/media/VideoFrame.h"
#include "platform/picture/CompareLayout.h"
#include "platform/picture/Stroke.h"
#include "platform/ui/Sender.h"

#include <QObject>
#include <QPointer>

#include <memory>

class CompareDecoder;
class DrawingTools;
class Interaction;
class MediaMovie;
class Session;
class QKeyEvent;
class Snapshots;
class TRPlayerView;
class ViewerState;
class ViewerWindowSlot;

// Compare mode: the current item (A) shown with a second version (B) in a
// compare layout. A drives the one clock; each frame of A is shown together
// with B's frame that contains A's time (CompareSync), which B's own decoder
// brings on its own thread. B keeps its own grade and strokes: a stroke drawn
// over B's part is stored on B's bookmark in B's pixels. Nothing of the
// compare is written into either item. Main thread only.
class CompareMode : public QObject {
    Q_OBJECT
public:
    CompareMode(Session& session, ViewerState& state, ViewerWindowSlot& slot, DrawingTools& tools,
                Snapshots& snapshots, Interaction& interaction);
    ~CompareMode() override;

    // B becomes `other` (a different item than the current one), in the last layout used.
    void compareWith(const MoviePtr& other);
    void leaveCompare(const Sender& sender);
    // Two different items, the first to be A; otherwise the reviewer is told why not.
    bool acceptsPair(const QList<MoviePtr>& items);
    bool isComparing() const { return m_other != nullptr; }
    const MoviePtr& otherItem() const { return m_other; }

    CompareLayout layout() const { return m_layout; }
    void setLayout(CompareLayout layout);
    // A/B: flips to the other side (the flip layout first, when another one shows).
    void flipSides(const Sender& sender);
    double divider() const { return m_divider; }
    void setDivider(double divider);
    float gain() const { return m_gain; }
    void setGain(float gain);
    bool alignsByTimecode() const { return m_alignByTimecode; }
    void setAlignByTimecode(bool align);
    // B's frame for A's frame, and whether it is held or of another rate (for the on-screen info).
    CompareSync::Frame frameOfOther(qint64 frameA) const;
    QString infoText() const;

    // The keys while comparing, without modifiers: 1 wipe, 2 side by side, 3 difference,
    // 4 or ` the A/B flip, Escape leaves; true when the key was taken.
    bool keyDown(QKeyEvent* event);

    // The session's saved compare again, when the viewer shows its A.
    void resumeSessionCompare();

signals:
    void changed();

private:
    TRPlayerView* view() const;
    void connectView(TRPlayerView& view);
    // Ends the compare without a word to the view or the window.
    void dropCompare();
    void showLayout();
    // In the flip with B shown A's movie plays B's sound at B's time for A's;
    // otherwise its own.
    void followShownSound();
    void frameWanted(qint64 frameA);
    void frameReady(qint64 frame, const VideoFramePtr& picture);
    void showOtherStrokes(qint64 frameB);
    void strokeDown(QPointF point);
    void strokeDragged(QPointF point);
    void strokeUp(QPointF point);
    void storeStroke(const Stroke& stroke);

    // The session keeps the compare on show, to be saved with it.
    void noteInSession();

    Session& m_session;
    ViewerState& m_state;
    ViewerWindowSlot& m_slot;
    DrawingTools& m_tools;
    Snapshots& m_snapshots;
    Interaction& m_interaction;
    MoviePtr m_item;
    MoviePtr m_other;
    std::unique_ptr<CompareDecoder> m_decoder;
    CompareSync::Track m_trackA;
    CompareSync::Track m_trackB;
    // B's sound as B plays it, placed from B's first frame.
    QList<SoundTrack> m_soundB;
    // The movie given B's sound, to be given its own back.
    QPointer<MediaMovie> m_heardMovie;
    QPointer<TRPlayerView> m_view;
    QList<QMetaObject::Connection> m_viewConnections;
    CompareLayout m_layout = CompareLayout::Wipe;
    CompareSide m_shown = CompareSide::A;
    double m_divider = 0.5;
    float m_gain = 1.0f;
    bool m_alignByTimecode = false;
    qint64 m_frameA = 0;
    qint64 m_frameB = 0;
    qint64 m_wantedB = 0;
    bool m_heldB = false;
    Stroke m_stroke;
    bool m_capturing = false;
};
