#pragma once

#include "model/Movie.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A playlist as an OpenTimelineIO timeline: Timeline.1 holding a Stack.1 of one
// video Track.1 of Clip.2, each clip an ExternalReference.1 to its file with
// the available range at the item's rate (from its source timecode when it has
// one) and a Marker.2 per bookmark. Flags and notes go into each clip's
// metadata under "tellreel". Any thread, except clipsOf.
namespace OtioDocument {

struct Marker {
    qint64 firstFrame = 0;
    qint64 lastFrame = 0;
    QString description;
    QString note;
};

struct Clip {
    QString name;
    QString path;
    float fps = 0.0f;
    qint64 durationFrames = 0;
    // The source timecode's frame count at the first frame, and its text.
    qint64 startFrame = 0;
    QString startTimecode;
    QString flagCode;
    QString flagLabel;
    QString notes1;
    QString notes2;
    QList<Marker> markers;
};

// The items as clips, bookmarks by first frame. Main thread.
QList<Clip> clipsOf(const QList<MoviePtr>& movies);

// Reads what the records may lack from the file: the start of its timecode
// track and, when not known, its rate and length. Any thread; may read the file.
void readMedia(Clip& clip);

// The rate OpenTimelineIO writes for a frame rate: 24000/1001 for 23.976 and its kin.
double rateOf(float fps);

// The marker colour of a flag ("GREEN" for 901, ...); empty where none maps.
QString markerColourOf(const QString& flagCode);

QByteArray json(const QString& timelineName, const QList<Clip>& clips);

}
