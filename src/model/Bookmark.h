#pragma once

#include "model/Timecode.h"
#include "platform/archive/Archivable.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// A range of frames of one item, inclusive at both ends, with the reviewer's
// two texts, a mute and loop state and a drawing dictionary. Held by its
// Movie's bookmarkStore. Main thread only.
class Bookmark : public Archivable {
public:
    // An empty record, as the session decoder fills it.
    Bookmark() = default;

    QString archiveClassName() const override { return QStringLiteral("Bookmark"); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;

    // Creation: the range [firstFrame, firstFrame + duration - 1]; a duration
    // below 1 gives a one-frame range that keeps the given duration.
    Bookmark(int64_t firstFrame, int64_t duration, float fps);
    static std::shared_ptr<Bookmark> initWithFirstFrame(int64_t firstFrame, int64_t duration, float fps)
    {
        return std::make_shared<Bookmark>(firstFrame, duration, fps);
    }

    // The drawing dictionary of a new bookmark: five empty parallel arrays.
    static QVariantMap emptyDrawings();

    // Drawing side. Appends every stroke of a drawing dictionary, in order.
    void addDrawingToBookmark(const QVariantMap& drawing);
    // The drawing becomes five empty arrays.
    void removeDrawingFromBookmark();
    // Drops the last stroke; a drawing left with none, or that had none, becomes five empty arrays.
    void removeLastStrokeFromDrawing();

    void updateLastFrame();
    void updateDuration();
    void updateFirstFrame();
    void setActive(bool active);
    void muteBookmark();
    // At least one polyline in "strokesArray".
    bool hasDrawings() const;
    const QVariantMap& drawingsDictionary() const { return m_drawings; }

    // firstTC and lastTC both become the timecode of that one frame.
    void computeTimecodeWithFrameNumber(int64_t frameNumber, float fps, const Timecode::SourceTimecode* offset);

    int64_t firstFrame() const { return m_firstFrame; }
    void setFirstFrame(int64_t v) { m_firstFrame = v; }
    int64_t lastFrame() const { return m_lastFrame; }
    void setLastFrame(int64_t v) { m_lastFrame = v; }
    int64_t duration() const { return m_duration; }
    void setDuration(int64_t v) { m_duration = v; }
    float fps() const { return m_fps; }
    void setFps(float v) { m_fps = v; }
    const QString& firstTC() const { return m_firstTC; }
    void setFirstTC(const QString& v) { m_firstTC = v; }
    const QString& lastTC() const { return m_lastTC; }
    void setLastTC(const QString& v) { m_lastTC = v; }
    const QString& overlayString() const { return m_overlayString; }
    void setOverlayString(const QString& v) { m_overlayString = v; }
    const QString& overlayString2() const { return m_overlayString2; }
    void setOverlayString2(const QString& v) { m_overlayString2 = v; }
    bool mute() const { return m_mute; }
    void setMute(bool v) { m_mute = v; }
    // Image names, looked up in the image library; empty means none.
    const QString& activeImage() const { return m_activeImage; }
    void setActiveImage(const QString& v) { m_activeImage = v; }
    const QString& activeStrip() const { return m_activeStrip; }
    void setActiveStrip(const QString& v) { m_activeStrip = v; }
    const QString& uniqueKey() const { return m_uniqueKey; }
    void setUniqueKey(const QString& v) { m_uniqueKey = v; }
    const QVariantMap& drawings() const { return m_drawings; }
    QVariantMap& mutableDrawings() { return m_drawings; }
    void setDrawings(const QVariantMap& v) { m_drawings = v; }
    bool loopStatus() const { return m_loopStatus; }
    void setLoopStatus(bool v) { m_loopStatus = v; }
    const QString& loopImage() const { return m_loopImage; }
    void setLoopImage(const QString& v) { m_loopImage = v; }

    static inline const QString statusNone = QStringLiteral("NSStatusNone");
    static inline const QString statusUnavailable = QStringLiteral("NSStatusUnavailable");
    static inline const QString activeStripImage = QStringLiteral("greenBar_05.png");
    static inline const QString loopOffImage = QStringLiteral("loop_OFF.png");
    static inline const QString loopOnImage = QStringLiteral("loop_ON.png");

private:
    int64_t m_firstFrame = 0;
    int64_t m_lastFrame = 0;
    int64_t m_duration = 0;
    float m_fps = 0.0f;
    QString m_firstTC;
    QString m_lastTC;
    QString m_overlayString;
    QString m_overlayString2;
    bool m_mute = false;
    QString m_activeImage;
    QString m_activeStrip;
    QString m_uniqueKey;
    QVariantMap m_drawings;
    bool m_loopStatus = false;
    QString m_loopImage;
};

using BookmarkPtr = std::shared_ptr<Bookmark>;
