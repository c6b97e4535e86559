/*
 * Turns the numbers and names read from a media file into the short texts an item shows.
 * codecTexts() starts from "none" or "unknown" and replaces a text when the file has something to
 * show, with helpers that shorten titles and add profiles. Results depend on the arguments alone.
 */
#include "MediaPropertyTexts.h"

#include <QStringList>

namespace MediaPropertyTexts {

// The bounds are exclusive and leave gaps: 24.5 itself comes back unchanged, as does 59.94. The
// result 23.98 lies inside its own range, so normalising twice changes nothing.
float normaliseFrameRate(float rate)
{
    const double r = rate;
    if (r > 23.9 && r < 23.989)
        return 23.98f;
    if (r > 23.99 && r < 24.5)
        return 24.0f;
    if (r > 24.5 && r < 25.5)
        return 25.0f;
    if (r > 29.96 && r < 29.98)
        return 29.97f;
    return rate;
}

QString durationText(float seconds)
{
    // The cast drops the fraction: 3725.9 gives 3725, so h is 1, m is 62 % 60 = 2, c is 5 and the
    // text is "1:02:05".
    const auto s = static_cast<int32_t>(seconds);
    const int32_t h = s / 3600;
    const int32_t m = (s / 60) % 60;
    const int32_t c = s % 60;
    if (h == 0)
        return QString::asprintf("%02i:%02i", m, c);
    return QString::asprintf("%i:%02i:%02i", h, m, c);
}

namespace {
const QString unknown = QStringLiteral("unknown");
const QString none = QStringLiteral("none");

// "H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10" reads "H.264"; "AAC (Advanced Audio Coding)" reads "AAC".
QString shortTitle(const QString& title, const QString& fallback)
{
    QString first = title.section(QStringLiteral(" / "), 0, 0);
    // Requiring a position above 0 keeps a title that begins with the bracket from being cut to
    // nothing.
    if (const qsizetype bracket = first.indexOf(QLatin1String(" (")); bracket > 0)
        first.truncate(bracket);
    return first.isEmpty() ? fallback : first;
}

QString withProfile(const QString& codec, const QString& profile)
{
    return profile.isEmpty() ? codec : QStringLiteral("%1 (%2)").arg(codec, profile);
}
}

CodecTexts codecTexts(const AssetProperties& p)
{
    CodecTexts texts {p.hasVideo ? unknown : none, p.hasAudio ? unknown : none, p.hasAudio ? unknown : none,
                      p.hasAudio ? unknown : none};
    // Without a codec name the text stays "unknown", even if a pixel format or bit depth was read.
    if (p.hasVideo && !p.videoCodec.isEmpty()) {
        QStringList video {withProfile(shortTitle(p.videoCodecTitle, p.videoCodec), p.videoProfile)};
        if (!p.pixelFormat.isEmpty())
            video << p.pixelFormat;
        if (p.bitDepth > 0)
            video << QStringLiteral("%1-bit").arg(p.bitDepth);
        texts.videoCodec = video.join(QStringLiteral(", "));
    }
    if (p.hasAudio) {
        texts.audioCodec = withProfile(shortTitle(p.audioCodecTitle, p.audioCodec), p.audioProfile);
        // A count of 0 leaves "unknown"; 6 channels with the layout "5.1" read "6 (5.1)".
        if (p.audioChannelCount > 0)
            texts.audioChannelCount = p.audioChannelLayout.isEmpty()
                ? QString::number(p.audioChannelCount)
                : QStringLiteral("%1 (%2)").arg(p.audioChannelCount).arg(p.audioChannelLayout);
        if (p.audioSampleRate > 0)
            texts.audioSampleRate = QStringLiteral("%1 Hz").arg(p.audioSampleRate);
    }
    return texts;
}

// 12,345,678 bytes read "12.3"; a file of 40,000 bytes reads "0.0".
QString fileSizeText(uint64_t bytes)
{
    return QString::asprintf("%.1f", static_cast<double>(bytes) / 1000000.0);
}

}
