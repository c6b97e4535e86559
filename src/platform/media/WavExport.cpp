/*
 * Copies a movie's mixed sound to a WAV output in fixed blocks, so the sample buffer stays the
 * same size however long the movie is; a failing step or a stop leaves before `output.finish`.
 */
#include "WavExport.h"

#include "SoundEncoder.h"
#include "SoundMixer.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <vector>

namespace WavExport {

namespace {
constexpr qint64 wavChunkFrames = 8192;
// The 4096 bytes below the 32-bit limit leave room for headers. With stereo at two bytes a sample,
// RF64 starts above 1,073,740,799 frames.
constexpr qint64 riffLimitBytes = 0xFFFFFFFFLL - 4096;
}

bool write(const MovieSound& sound, const QString& path, const MediaFileOutput::Progress& progress, QString* error)
{
    if (sound.isSilent()) {
        *error = QStringLiteral("The movie has no sound.");
        return false;
    }
    const std::unique_ptr<SoundMixer> mixer = SoundMixer::open(sound, 0, error);
    if (!mixer)
        return false;
    MediaFileOutput output;
    SoundEncoder encoder;
    if (!output.open(path, "wav", error)
        || !encoder.open(output.context(), AV_CODEC_ID_PCM_S16LE, mixer->sampleRate(), mixer->channelCount(), error))
        return false;
    // Past 4 GB a plain RIFF header cannot hold the size: such a sound is written as RF64.
    if (mixer->frameCount() * mixer->channelCount() * 2 > riffLimitBytes)
        av_opt_set(output.context()->priv_data, "rf64", "always", 0);
    if (!output.begin(error))
        return false;
    std::vector<float> samples(size_t(wavChunkFrames) * mixer->channelCount());
    // A read of zero frames ends the loop; a short last block is written at its own length.
    while (const qint64 frames = mixer->read(samples.data(), wavChunkFrames)) {
        if (!encoder.write(samples.data(), frames, error))
            return false;
        // An empty callback means nobody can stop the export.
        if (progress && !progress(double(mixer->position()) / double(mixer->frameCount()))) {
            *error = QStringLiteral("The export was stopped.");
            return false;
        }
    }
    return encoder.finish(error) && output.finish(error);
}

}
