/*
 * Makes the sound files for tests with ffmpeg, once per name, in the folder shared with
 * GeneratedMedia, and measures samples decoded from a file. A test typically passes a file to
 * decoded, then asks frequency or peak about a stretch of the result, with positions counted in
 * samples at the rate it decoded to.
 */
#include "GeneratedSound.h"

#include "GeneratedMedia.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GeneratedSound {

namespace {
// The name is both the key and the file name, and its extension chooses the container. A recipe
// leaves out the output path, which is added here. Failures are kept as empty paths and not
// retried.
QString made(const QString& name, const QStringList& recipe)
{
    static QMutex mutex;
    static QHash<QString, QString> files;
    QMutexLocker lock(&mutex);
    if (files.contains(name))
        return files.value(name);
    const QString out = GeneratedMedia::folder() + "/" + name;
    const bool ok = GeneratedMedia::runFfmpeg(recipe + QStringList {out});
    files.insert(name, ok && QFileInfo(out).size() > 0 ? out : QString());
    return files.value(name);
}
}

QString twoMinuteItem()
{
    return made("A001_C002.mov", {"-f", "lavfi", "-i", "testsrc2=size=32x32:rate=24:duration=120", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=48000:duration=120", "-c:v", "libx264", "-preset",
                                  "ultrafast", "-g", "48", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-timecode",
                                  "01:00:00:00"});
}

QString twoToneItem()
{
    // 1000 Hz for the first 2 s, then 2000 Hz, so the pitch tells which half is heard. Its
    // timecode starts one second after that of twoMinuteItem.
    return made("B001_C002.mov",
                {"-f", "lavfi", "-i", "testsrc2=size=32x32:rate=24:duration=4", "-f", "lavfi", "-i",
                 "aevalsrc=0.5*sin(2*PI*if(lt(t\\,2)\\,1000\\,2000)*t):s=48000:d=4", "-c:v", "libx264", "-preset",
                 "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-timecode", "01:00:01:00"});
}

QString tenMinuteMix()
{
    return made("mix-10min.flac", {"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=8000:duration=600"});
}

QString shortTone()
{
    return made("tone-1000.wav", {"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=5"});
}

QString twoTrackMix()
{
    // The tracks sound in turn, the first during second 0 and the other during second 1, so a
    // mix-up between them is audible in the samples.
    return made("two-tracks.mka",
                {"-f", "lavfi", "-i", "aevalsrc=if(lt(t\\,1)\\,0.5*sin(2*PI*1000*t)\\,0):s=48000:d=2", "-f", "lavfi",
                 "-i", "aevalsrc=if(lt(t\\,1)\\,0\\,0.5*sin(2*PI*1000*t)):s=48000:d=2", "-map", "0", "-map", "1",
                 "-c:a", "pcm_s16le"});
}

QString silentMovie()
{
    return made("no-sound.mp4", {"-f", "lavfi", "-i", "testsrc2=size=32x32:rate=24:duration=1", "-c:v", "libx264",
                                 "-pix_fmt", "yuv420p"});
}

std::vector<float> decoded(const QString& file, int rate, int track)
{
    QProcess process;
    // Mixes down to one channel at the given rate, so an index divided by rate is a time in
    // seconds. Tracks count from 0 among the audio streams.
    process.start("ffmpeg", {"-v", "error", "-nostdin", "-i", file, "-map", QStringLiteral("0:a:%1").arg(track), "-ac",
                             "1", "-ar", QString::number(rate), "-f", "f32le", "-"});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    const QByteArray bytes = process.readAllStandardOutput();
    // The division drops an incomplete sample at the end.
    std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

double frequency(const std::vector<float>& samples, int rate, qint64 from, qint64 count)
{
    const qint64 end = std::min<qint64>(from + count, qint64(samples.size()));
    // A peak below 0.01 counts as silence and gives 0. from must not be negative here; peak clamps
    // it, but the loop below does not.
    if (peak(samples, from, count) < 0.01f || end - from < 2)
        return 0;
    int crossings = 0;
    for (qint64 i = from + 1; i < end; ++i)
        if ((samples[size_t(i - 1)] < 0) != (samples[size_t(i)] < 0))
            ++crossings;
    // A tone changes sign twice per cycle: 2000 crossings in 48000 samples at 48000 per second
    // give 1000 Hz.
    return crossings / 2.0 * rate / double(end - from);
}

float peak(const std::vector<float>& samples, qint64 from, qint64 count)
{
    float most = 0;
    // Clamped to the samples there are, so an empty or outlying stretch gives 0.
    for (qint64 i = std::max<qint64>(from, 0); i < std::min<qint64>(from + count, qint64(samples.size())); ++i)
        most = std::max(most, std::abs(samples[size_t(i)]));
    return most;
}

}
