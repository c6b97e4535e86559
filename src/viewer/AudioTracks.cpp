/*
 * Changes and saves the sound of the viewer's current item, which is looked up anew in the viewer
 * state at each call. Linking, removing and reverting change the session item and mark the session
 * modified; reverting also has the loader open the item again. The two saves take the sound from
 * the open media movie, ask for a path and run a writer behind the progress panel. Without a
 * current item the commands return silently, and all but the removal need an open media movie as
 * well.
 */
#include "AudioTracks.h"

#include "platform/media/MediaMovie.h"
#include "platform/media/MovieRemux.h"
#include "platform/media/WavExport.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerState.h"

#include <QFileInfo>

#include <functional>

namespace {
// Movie containers stand beside the audio formats because a movie's sound can be linked too. The
// list only goes to the open dialog; whether the chosen file really has sound is found out after
// loading, in addAudioTrack.
const QStringList linkableExtensions {"wav", "wave", "aif", "aiff", "aifc", "caf", "mp3", "m4a", "aac", "flac",
                                      "ogg", "oga", "opus", "mka", "ac3", "mov", "mp4", "m4v", "mxf", "mkv",
                                      "avi", "mts", "m2ts", "webm"};

using AudioFileWriter = std::function<bool(const MediaFileOutput::Progress&, QString*)>;

// Runs the writer behind the progress panel, the percentage told as it changes;
// a failure is reported naming the file, a cancel is not.
void writeBehindPanel(Interaction& interaction, const QString& title, const QString& path, const QString& failure,
                      const AudioFileWriter& writer)
{
    const QString name = QFileInfo(path).fileName();
    // The task fills error and written by reference, so they are declared outside it and read only
    // once runTask has returned.
    QString error;
    bool written = false;
    const bool finished = interaction.runTask({title, name, true, [&](TaskProgress& progress) {
        // No percentage equals -1, so the first call sets the text even at 0%.
        int shown = -1;
        written = writer([&](double done) {
            // The percentage is truncated, so 0.256 shows as 25%, and the panel's text is left
            // alone until the whole number changes.
            if (const int percent = int(done * 100); percent != shown) {
                shown = percent;
                progress.setText(QStringLiteral("%1: %2%").arg(name).arg(percent));
            }
            // This is how a cancel reaches the writer: its progress callback returns false from
            // then on.
            return !progress.isCancelled();
        }, &error);
    }});
    if (finished && !written)
        interaction.informAboutFile(path, failure, error);
}
}

AudioTracks::AudioTracks(Session& session, ViewerState& state, Interaction& interaction, ViewerLoader& loader)
    : m_session(session)
    , m_state(state)
    , m_interaction(interaction)
    , m_loader(loader)
{
}

QString AudioTracks::proposedSoundName(const QString& fileName)
{
    // completeBaseName cuts only the last suffix, so "scene.v2.mov" is proposed as "scene.v2.wav".
    return QStringLiteral("%1.wav").arg(QFileInfo(fileName).completeBaseName());
}

QString AudioTracks::proposedMovieName(const QString& fileName)
{
    const QFileInfo file(fileName);
    const QString extension = MovieRemux::canWrite(fileName) ? file.suffix() : QStringLiteral("mov");
    // Both markers are filled in one pass, so a "%2" within the item's name stays as it is.
    return QStringLiteral("%1 (New Audio).%2").arg(file.completeBaseName(), extension);
}

void AudioTracks::reportUserAudioProblem(Interaction& interaction, const Movie& movie)
{
    // An empty text means there is nothing to report, so callers need not check before calling.
    if (movie.userAudioProblem().isEmpty())
        return;
    interaction.informAboutFile(movie.userAudioPath(), QStringLiteral("The linked audio cannot be played."),
                                movie.userAudioProblem());
}

QString AudioTracks::soundDescription() const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    const MediaMovie* movie = m_state.movie();
    if (!current || !movie)
        return QStringLiteral("No Item");
    // The link is looked at before the item's own sound, since hasAudio() alone cannot tell the
    // two apart. Within it the load problem comes first, so a linked file that failed to load is
    // not described as merely being without sound.
    if (current->movieHasUserAudio()) {
        const QString name = QFileInfo(current->userAudioPath()).fileName();
        if (!current->userAudioProblem().isEmpty())
            return QStringLiteral("Linked Audio Not Played: %1").arg(name);
        return movie->hasAudio() ? QStringLiteral("Linked Audio: %1").arg(name)
                                 : QStringLiteral("Linked Audio Without Sound: %1").arg(name);
    }
    if (!movie->hasAudio())
        return QStringLiteral("No Audio");
    return QStringLiteral("Own Audio");
}

void AudioTracks::addAudioTrack(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    if (!current || !m_state.movie())
        return;
    const QStringList chosen =
        m_interaction.runOpenPanel(Interaction::OpenRequest::files("Link Audio File", "Link", false, linkableExtensions));
    if (chosen.isEmpty())
        return;
    // The link has to be set before loadUserAudio can load it, and the problem text is read only
    // after that. A failed load does not undo the link: the session is still marked modified and
    // the user is told.
    current->addAudioFile(QUrl::fromLocalFile(chosen.first()));
    current->loadUserAudio();
    m_session.setSessionIsModified(true);
    // A file that could not be loaded brings its own reason; one that loaded but holds no sound
    // shows only in the movie's hasAudio().
    if (!current->userAudioProblem().isEmpty())
        reportUserAudioProblem(m_interaction, *current);
    else if (!m_state.movie()->hasAudio())
        m_interaction.informAboutFile(chosen.first(), QStringLiteral("The linked file has no sound."),
                                      QStringLiteral("The item plays silent."));
}

void AudioTracks::removeMovieAudioTracks(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    if (!current)
        return;
    // Both the item's own sound and a linked one are removed, so neither is left to play in the
    // other's place. Only the session item is needed here, so this works without an open media
    // movie.
    current->removeOriginalMovieAudio();
    current->removeAddedMovieAudio();
    m_session.setSessionIsModified(true);
}

void AudioTracks::revertMovieAudioTracks(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    MediaMovie* movie = m_state.movie();
    if (!current || !movie)
        return;
    // The position must be read before the item is displayed again, as that can replace the open
    // movie.
    const MediaTime time = movie->currentTime();
    current->revertToOriginalMovieAudio();
    m_session.setSessionIsModified(true);
    m_loader.displayCurrentMovie(Sender::none());
    // The movie is fetched again because the earlier pointer may no longer be valid after the
    // reload; if nothing could be opened, the position is dropped.
    if (MediaMovie* reopened = m_state.movie())
        reopened->setCurrentTime(time);
}

void AudioTracks::saveMovieAudioTracks(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    const MediaMovie* movie = m_state.movie();
    if (!current || !movie)
        return;
    // The sound is taken before the dialog runs, and the movie pointer is not used after it, so
    // the save does not depend on that movie staying open meanwhile.
    const MovieSound sound = movie->sound();
    if (sound.isSilent()) {
        m_interaction.informAboutFile(current->filepathString(), QStringLiteral("The item has no sound to save."),
                                      QStringLiteral("Link an audio file or revert to the item's own sound first."));
        return;
    }
    Interaction::SaveRequest request;
    request.title = QStringLiteral("Save Audio As...");
    request.prompt = QStringLiteral("Save Audio");
    request.fileName = proposedSoundName(current->filenameString());
    request.allowedExtensions = {QStringLiteral("wav")};
    request.canCreateDirectories = true;
    const std::optional<Interaction::SaveResult> chosen = m_interaction.runSavePanel(request);
    if (!chosen)
        return;
    const QString path = chosen->path;
    // The lambda may capture locals by reference because writeBehindPanel uses it only during this
    // call.
    writeBehindPanel(m_interaction, QStringLiteral("Saving Audio"), path, QStringLiteral("The audio could not be saved."),
                     [&](const MediaFileOutput::Progress& progress, QString* error) {
                         return WavExport::write(sound, path, progress, error);
                     });
}

void AudioTracks::saveMovieAs(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    const MediaMovie* movie = m_state.movie();
    if (!current || !movie)
        return;
    // Path and sound are both taken ahead of the dialog, as in saveMovieAudioTracks. A silent
    // sound is not refused here, so an item whose sound was removed can still be saved as a movie.
    const QString source = movie->path();
    const MovieSound sound = movie->sound();
    Interaction::SaveRequest request;
    request.title = QStringLiteral("Save Movie As...");
    request.prompt = QStringLiteral("Save");
    request.fileName = proposedMovieName(current->filenameString());
    // Taken from the proposed name, so the dialog allows just the container that proposedMovieName
    // settled on, "mov" when the item's own cannot be written.
    request.allowedExtensions = {QFileInfo(request.fileName).suffix()};
    request.canCreateDirectories = true;
    const std::optional<Interaction::SaveResult> chosen = m_interaction.runSavePanel(request);
    if (!chosen)
        return;
    // Must come before the writer starts, since it reads from source while writing to the chosen
    // path. Both sides are made absolute so that a relative and an absolute spelling of one path
    // compare equal.
    if (QFileInfo(chosen->path).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) {
        m_interaction.informAboutFile(chosen->path, QStringLiteral("The movie could not be saved."),
                                      QStringLiteral("The item's own file is never written; choose another name."));
        return;
    }
    const QString path = chosen->path;
    writeBehindPanel(m_interaction, QStringLiteral("Saving Movie"), path, QStringLiteral("The movie could not be saved."),
                     [&](const MediaFileOutput::Progress& progress, QString* error) {
                         return MovieRemux::write(source, sound, path, progress, error);
                     });
}
