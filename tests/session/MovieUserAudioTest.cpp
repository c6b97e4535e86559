/*
 * Gives a movie item a linked sound file, removes or restores its own sound, and checks which
 * files its opened movie then plays. Each test starts from an item with one generated clip already
 * loaded. Choices are made on that item, and roundTrip() sends it through a session file to get a
 * separate record, which must be loaded before trackFiles() can list its sound. The missing-file
 * test works on the original item throughout.
 */
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/media/MediaMovie.h"
#include "platform/media/WavExport.h"
#include "platform/settings/Settings.h"
#include "session/SessionFile.h"

#include "support/GeneratedMedia.h"
#include "support/GeneratedSound.h"
#include "support/TestEnvironment.h"

#include <QFile>

// The item's sound choices: the link and the removal of its own sound, kept in
// the session and applied whenever the item's movie is opened.
class MovieUserAudioTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
        item = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::WithAudio));
        ASSERT_TRUE(item->loadQTMovie());
        // value(0) gives a default track when the movie has none, and the assertion on its path
        // then ends the test. The path is kept as the expected sound after a revert.
        ownTrack = item->mQTMovie()->sound().tracks.value(0);
        ASSERT_FALSE(ownTrack.path.isEmpty());
    }

    // The item written to a session and read back.
    MoviePtr roundTrip()
    {
        // The playlist holds the fixture's own item, so the session records whatever the test last
        // did to it. The result is null if the session cannot be read, and callers assert on it
        // before use.
        auto playlist = Playlist::create();
        playlist->mutableMovieList() << item;
        QString error;
        EXPECT_TRUE(SessionFile::writeSession(path("review.trs"), {playlist}, &error)) << error.toStdString();
        const auto contents = SessionFile::read(path("review.trs"), &error);
        EXPECT_TRUE(contents) << error.toStdString();
        return contents ? contents->playlists.value(0)->movieList().value(0) : nullptr;
    }

    // One entry per track, not per file, so a file with two tracks appears twice. The movie must
    // be loaded.
    QList<QString> trackFiles(const Movie& movie) const
    {
        QList<QString> files;
        for (const SoundTrack& track : movie.mQTMovie()->sound().tracks)
            files << track.path;
        return files;
    }

    MoviePtr item;
    SoundTrack ownTrack;
};

TEST_F(MovieUserAudioTest, ALinkReplacesTheOwnSoundAndReturnsWithTheSession)
{
    const QString mix = GeneratedSound::shortTone();
    item->addAudioFile(QUrl::fromLocalFile(mix));
    EXPECT_TRUE(item->movieHasUserAudio());
    // Applies the link to the movie that is already open; the reopened item further down gets it
    // from loadQTMovie() alone.
    EXPECT_TRUE(item->loadUserAudio());
    EXPECT_TRUE(item->shouldRemoveAudioTracks());
    EXPECT_EQ(trackFiles(*item), QList<QString> {mix});
    EXPECT_EQ(item->userAudioPath(), mix);

    const MoviePtr reopened = roundTrip();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->movieHasUserAudio());
    EXPECT_TRUE(reopened->shouldRemoveAudioTracks());
    ASSERT_TRUE(reopened->loadQTMovie());
    EXPECT_EQ(trackFiles(*reopened), QList<QString> {mix}) << "the link plays again without asking";
    EXPECT_TRUE(reopened->userAudioProblem().isEmpty());
    QString error;
    ASSERT_TRUE(WavExport::write(reopened->mQTMovie()->sound(), path("reopened.wav"), {}, &error)) << error.toStdString();
    // Listening to the export proves more than the path in the track list: the tone must lie
    // between 985 and 1015.
    const std::vector<float> heard = GeneratedSound::decoded(path("reopened.wav"), 48000);
    EXPECT_NEAR(GeneratedSound::frequency(heard, 48000, 0, 48000), 1000, 15);
}

TEST_F(MovieUserAudioTest, RemovalRevertAndLinkTakeEffectWhenTheMovieOpens)
{
    const QString mix = GeneratedSound::shortTone();
    struct Step {
        const char* name;
        std::function<void(Movie&)> change;
        bool removes;
        bool linked;
        QList<QString> heard;
    };
    // The steps build on each other, since all of them change the same item: the link is added to
    // an item whose sound was removed, and the revert has to undo both. "linked anew" does not
    // call loadUserAudio(), so its link is picked up only when the reopened movie loads. Its file
    // is expected twice, once for each of its tracks.
    const QList<Step> steps {
        {"removed", [](Movie& m) { m.removeOriginalMovieAudio(); m.removeAddedMovieAudio(); }, true, false, {}},
        {"then linked", [&](Movie& m) { m.addAudioFile(QUrl::fromLocalFile(mix)); m.loadUserAudio(); }, true, true, {mix}},
        {"linked anew", [&](Movie& m) { m.addAudioFile(QUrl::fromLocalFile(GeneratedSound::twoTrackMix())); },
         true, true, {GeneratedSound::twoTrackMix(), GeneratedSound::twoTrackMix()}},
        {"reverted", [](Movie& m) { m.revertToOriginalMovieAudio(); }, false, false, {ownTrack.path}},
    };
    for (const Step& step : steps) {
        step.change(*item);
        // Written after every step, so each state is checked on a fresh record and not on the item
        // that was changed.
        const MoviePtr reopened = roundTrip();
        ASSERT_TRUE(reopened) << step.name;
        EXPECT_EQ(reopened->shouldRemoveAudioTracks(), step.removes) << step.name;
        EXPECT_EQ(reopened->movieHasUserAudio(), step.linked) << step.name;
        ASSERT_TRUE(reopened->loadQTMovie()) << step.name;
        EXPECT_EQ(trackFiles(*reopened), step.heard) << step.name;
    }
}

TEST_F(MovieUserAudioTest, AMissingLinkIsNamedAndKeptAndTheItemPlaysSilent)
{
    const QString mix = path("temp mix.wav");
    // A private copy, because the test deletes it and the generated tone is used by other tests.
    ASSERT_TRUE(QFile::copy(GeneratedSound::shortTone(), mix));
    item->addAudioFile(QUrl::fromLocalFile(mix));
    ASSERT_TRUE(QFile::remove(mix));
    ASSERT_TRUE(item->loadQTMovie());
    EXPECT_TRUE(trackFiles(*item).isEmpty());
    EXPECT_TRUE(item->userAudioProblem().contains(mix)) << item->userAudioProblem().toStdString();
    EXPECT_TRUE(item->movieHasUserAudio()) << "the link stays, so the file can come back";
    EXPECT_EQ(item->userAudioPath(), mix);

    ASSERT_TRUE(QFile::copy(GeneratedSound::shortTone(), mix));
    // Drops the open movie so that the next load opens it again and looks for the file. The link
    // is not added a second time: the one kept on the item must be enough.
    item->setMQTMovie(nullptr);
    ASSERT_TRUE(item->loadQTMovie());
    EXPECT_TRUE(item->userAudioProblem().isEmpty());
    EXPECT_EQ(trackFiles(*item), QList<QString> {mix});
}
