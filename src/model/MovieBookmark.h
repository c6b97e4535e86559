/*
 * Carries one marked frame as plain values, filled either through the archive interface after
 * default construction or at once by the value constructor. The frame is held twice, as a number
 * and as text, and only the value constructor derives one from the other.
 */
#pragma once

#include "platform/archive/Archivable.h"

#include <QString>

#include <cstdint>
#include <memory>

// The single-frame bookmark of sessions written by older versions. Read from
// old files only, then converted into a one-frame Bookmark.
class MovieBookmark : public Archivable {
public:
    MovieBookmark() = default;

    QString archiveClassName() const override { return QStringLiteral("MovieBookmark"); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;

    // Notes are not among the arguments and start empty; they are set afterwards through
    // setMNotes.
    MovieBookmark(const QString& timecode, int64_t frameNumber, const QString& description);

    const QString& mTimecode() const { return m_timecode; }
    void setMTimecode(const QString& v) { m_timecode = v; }
    int64_t mFrameNumber() const { return m_frameNumber; }
    // Changes the number alone: mFrameString keeps its earlier text until setMFrameString is
    // called.
    void setMFrameNumber(int64_t v) { m_frameNumber = v; }
    const QString& mFrameString() const { return m_frameString; }
    void setMFrameString(const QString& v) { m_frameString = v; }
    const QString& mDescription() const { return m_description; }
    void setMDescription(const QString& v) { m_description = v; }
    const QString& mNotes() const { return m_notes; }
    void setMNotes(const QString& v) { m_notes = v; }

private:
    QString m_timecode;
    int64_t m_frameNumber = 0;
    QString m_frameString;
    QString m_description;
    QString m_notes;
};

using MovieBookmarkPtr = std::shared_ptr<MovieBookmark>;
