#pragma once

#include "MediaTime.h"

#include <QMetaType>
#include <QSizeF>
#include <QString>

// What the asset side reads from a media file without playing it.
struct AssetProperties {
    bool hasVideo = false;
    float nominalFrameRate = 0;   // first video track's frame rate; 0 when not known
    QSizeF naturalSize;           // first video track's picture size in pixels
    MediaTime duration;           // video: first frame start to last frame end; else the container's
    qint64 frameCount = 0;        // video frames (edit-list cut samples are not frames)
    bool hasTimecodeTrack = false;
    bool hasAudio = false;
    QString videoCodec;           // FFmpeg codec names, empty when there is no such track
    QString audioCodec;
    int audioChannelCount = 0;
    int audioSampleRate = 0;
    // As FFmpeg describes them: the codecs' titles ("H.264 / AVC / ..."), their
    // profiles ("High", "HQ"; empty when the codec has none), the picture's pixel
    // format and its bits per component, the sound's channel layout ("stereo", "5.1").
    QString videoCodecTitle;
    QString videoProfile;
    QString pixelFormat;
    int bitDepth = 0;
    QString audioCodecTitle;
    QString audioProfile;
    QString audioChannelLayout;
    qint64 mediaBytes = 0;        // a sequence's frames together; 0 for one file (its own size)
};
Q_DECLARE_METATYPE(AssetProperties)
