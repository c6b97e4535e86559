/*
 * Works the viewer's Audio menu with scripted dialogs and checks what plays, what the item
 * remembers and what is written to disk. Two objects are kept apart: current() is the playlist
 * item, which holds the link and remove choices, and state().movie() is the opened movie, whose
 * sound tracks are the ones heard. Answers are queued in `interaction` before a command runs, and
 * requests and alerts are recorded there, so a test can also check that none appeared. Written
 * sounds are told apart by pitch, 440 Hz for the item's own and 1000 Hz for the linked tone.
 */
#include "ViewerFixture.h"

#include "support/GeneratedSound.h"

#include "session/Session.h"
#include "viewer/AudioTracks.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/ViewerMenus.h"

#include <QDir>
#include <QFile>
#include <QMenu>

// The viewer's Audio menu: link, remove, revert, save the sound, save the movie.
class AudioTracksTest : public ViewerFixture {
protected:
    void openOnItemWithSound()
    {
        addPlaylist({GeneratedMedia::path(Kind::WithAudio), GeneratedMedia::path(Kind::Numbered100)});
        open();
        ASSERT_NE(viewer().window(), nullptr);
        ASSERT_TRUE(viewer().state().movie());
    }
    AudioTracks& audio() { return viewer().audioTracks(); }
    MoviePtr current() { return viewer().state().mCurrentMovie(); }
    // Read from the opened movie and not from the item, so a linked file that cannot be played
    // does not appear.
    QList<QString> heardFiles()
    {
        QList<QString> files;
        for (const SoundTrack& track : viewer().state().movie()->sound().tracks)
            files << QFileInfo(track.path).fileName();
        return files;
    }
    void link(const QString& file)
    {
        // The answer goes in first, as the dialog takes it during the call; with the queue empty
        // the dialog counts as cancelled.
        interaction.openAnswers.enqueue({file});
        audio().addAudioTrack(Sender::none());
    }
    void choose(const QString& item)
    {
        QMenu* menu = viewer().window()->menus().menu("Audio");
        ASSERT_TRUE(menu);
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text() == item)
                return action->trigger();
        FAIL() << "no item " << item.toStdString();
    }
    QStringList menuTitles()
    {
        QMenu* menu = viewer().window()->menus().menu("Audio");
        emit menu->aboutToShow();
        QStringList titles;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                titles << action->text();
        return titles;
    }
};

TEST(AudioTracksNames, AreProposedFromTheItemsFileName)
{
    struct Case {
        const char* file;
        const char* sound;
        const char* movie;
    };
    // Only the last extension is replaced, so reel.v2.mp4 keeps reel.v2. A movie name keeps mov or
    // mp4, while an mxf file or a name without an extension gets mov.
    for (const Case& c : {Case {"A001_C002.mov", "A001_C002.wav", "A001_C002 (New Audio).mov"},
                          Case {"reel.v2.mp4", "reel.v2.wav", "reel.v2 (New Audio).mp4"},
                          Case {"A002_C001.mxf", "A002_C001.wav", "A002_C001 (New Audio).mov"},
                          Case {"untitled", "untitled.wav", "untitled (New Audio).mov"}}) {
        EXPECT_EQ(AudioTracks::proposedSoundName(c.file), c.sound) << c.file;
        EXPECT_EQ(AudioTracks::proposedMovieName(c.file), c.movie) << c.file;
    }
}

TEST_F(AudioTracksTest, TheMenuLinksRemovesAndRevertsAndSaysWhatPlays)
{
    openOnItemWithSound();
    EXPECT_EQ(menuTitles(), (QStringList {"Own Audio", "Link Audio File...", "Remove Audio", "Revert to Original Audio",
                                          "Save Audio As...", "Save Movie As..."}));
    // value(0) gives an empty string when nothing plays, so the comparisons below would fail
    // instead of the test crashing here.
    const QString own = heardFiles().value(0);

    // No answer is queued, so this first dialog is cancelled.
    choose("Link Audio File...");
    ASSERT_EQ(interaction.openRequests.size(), 1);
    EXPECT_EQ(interaction.openRequests[0].title, "Link Audio File");
    EXPECT_FALSE(interaction.openRequests[0].allowsMultipleSelection);
    EXPECT_TRUE(interaction.openRequests[0].allowedExtensions.contains("wav"));
    EXPECT_TRUE(interaction.openRequests[0].allowedExtensions.contains("mov"));
    EXPECT_EQ(heardFiles(), QList<QString> {own}) << "a cancelled dialog changes nothing";
    EXPECT_FALSE(current()->movieHasUserAudio());

    link(GeneratedSound::shortTone());
    EXPECT_EQ(heardFiles(), QList<QString> {"tone-1000.wav"});
    EXPECT_TRUE(controller->session().sessionIsModified());
    EXPECT_EQ(menuTitles().first(), "Linked Audio: tone-1000.wav");

    choose("Remove Audio");
    EXPECT_TRUE(heardFiles().isEmpty());
    // Removing clears the link and sets the remove mark, so the item falls silent and does not go
    // back to its own sound.
    EXPECT_FALSE(current()->movieHasUserAudio());
    EXPECT_TRUE(current()->shouldRemoveAudioTracks());
    EXPECT_EQ(menuTitles().first(), "No Audio");

    link(GeneratedSound::shortTone());
    EXPECT_EQ(heardFiles(), QList<QString> {"tone-1000.wav"}) << "remove then link plays the link";

    // Moves off the start, so that the frame check after the revert shows a time that was really
    // carried over.
    seek(30);
    // The pointer is only compared afterwards and not followed, since the revert opens the movie
    // anew.
    const MediaMovie* linked = viewer().state().movie();
    choose("Revert to Original Audio");
    EXPECT_NE(viewer().state().movie(), linked) << "the item is displayed again from its file";
    EXPECT_EQ(heardFiles(), QList<QString> {own});
    EXPECT_FALSE(current()->movieHasUserAudio());
    EXPECT_FALSE(current()->shouldRemoveAudioTracks());
    EXPECT_EQ(frame(), 30) << "the playback time is kept";
    EXPECT_TRUE(interaction.alerts.isEmpty());

    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("reverted.wav")});
    choose("Save Audio As...");
    const std::vector<float> reverted = GeneratedSound::decoded(path("reverted.wav"), 44100);
    EXPECT_NEAR(GeneratedSound::frequency(reverted, 44100, 22050, 22050), 440, 15) << "the own tone is back";
}

TEST_F(AudioTracksTest, LinkingAFileWithoutSoundSaysSo)
{
    openOnItemWithSound();
    link(GeneratedSound::silentMovie());
    // Nothing plays, but the link is kept, as the menu's first title shows.
    EXPECT_TRUE(heardFiles().isEmpty());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "The linked file has no sound.");
    EXPECT_EQ(interaction.alerts[0].file, GeneratedSound::silentMovie());
    EXPECT_EQ(menuTitles().first(), "Linked Audio Without Sound: no-sound.mp4");
}

TEST_F(AudioTracksTest, AMissingLinkIsReportedOnceWhenTheItemOpensAndPlaysSilent)
{
    // A private copy is linked and then removed before the viewer opens, so the link is already
    // broken when the item is first loaded and the shared tone file stays in place.
    const QString mix = path("temp mix.wav");
    ASSERT_TRUE(QFile::copy(GeneratedSound::shortTone(), mix));
    const PlaylistPtr playlist = addPlaylist({GeneratedMedia::path(Kind::WithAudio)});
    playlist->movieList().first()->addAudioFile(QUrl::fromLocalFile(mix));
    ASSERT_TRUE(QFile::remove(mix));
    open();
    ASSERT_NE(viewer().window(), nullptr);
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].file, mix);
    EXPECT_TRUE(interaction.alerts[0].informativeText.contains(mix));
    EXPECT_TRUE(heardFiles().isEmpty());
    // The broken link stays on the item, and the item's own sound is not played in its place.
    EXPECT_TRUE(current()->movieHasUserAudio());
    EXPECT_EQ(menuTitles().first(), "Linked Audio Not Played: temp mix.wav");
    // A later refresh must not raise the alert again.
    viewer().updateGUI();
    EXPECT_EQ(interaction.alerts.size(), 1);
}

TEST_F(AudioTracksTest, SavingTheSoundWritesTheCurrentSoundOrSaysThereIsNone)
{
    openOnItemWithSound();
    link(GeneratedSound::shortTone());
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("out.wav")});
    choose("Save Audio As...");
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests[0].title, "Save Audio As...");
    EXPECT_EQ(interaction.saveRequests[0].prompt, "Save Audio");
    EXPECT_EQ(interaction.saveRequests[0].fileName, "audio.wav");
    EXPECT_TRUE(interaction.saveRequests[0].canCreateDirectories);
    const std::vector<float> written = GeneratedSound::decoded(path("out.wav"), 48000);
    // 2 s x 48000 samples a second = 96000, so the file has the length of the item.
    EXPECT_EQ(written.size(), 96000u) << "the item's two seconds";
    EXPECT_NEAR(GeneratedSound::frequency(written, 48000, 0, 48000), 1000, 15);
    EXPECT_TRUE(interaction.alerts.isEmpty());

    choose("Remove Audio");
    // The item is checked for sound before the dialog is asked for, so the number of requests
    // stays at one.
    choose("Save Audio As...");
    EXPECT_EQ(interaction.saveRequests.size(), 1) << "no dialog for an item without sound";
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "The item has no sound to save.");
}

TEST_F(AudioTracksTest, SavingTheMovieWritesANewFileAndReportsFailures)
{
    openOnItemWithSound();
    link(GeneratedSound::shortTone());
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("audio (New Audio).mp4")});
    choose("Save Movie As...");
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests[0].title, "Save Movie As...");
    EXPECT_EQ(interaction.saveRequests[0].prompt, "Save");
    EXPECT_EQ(interaction.saveRequests[0].fileName, "audio (New Audio).mp4");
    EXPECT_EQ(interaction.tasksRun, 1);
    EXPECT_TRUE(interaction.alerts.isEmpty());
    // Equal frame hashes show that the pictures came through unchanged while the sound was
    // replaced.
    EXPECT_EQ(GeneratedMedia::frameHashes(path("audio (New Audio).mp4")),
              GeneratedMedia::frameHashes(GeneratedMedia::path(Kind::WithAudio)));
    EXPECT_NEAR(GeneratedSound::frequency(GeneratedSound::decoded(path("audio (New Audio).mp4"), 48000), 48000, 4800,
                                          24000),
                1000, 15);
    EXPECT_EQ(current()->filepathString(), GeneratedMedia::path(Kind::WithAudio)) << "the item keeps its file";

    struct Failure {
        QString target;
        const char* why;
    };
    // The second target is the item's own file, which must be refused and not overwritten, as it
    // is the source being read.
    for (const Failure& f : {Failure {path("no folder/out.mov"), "does not exist"},
                             Failure {GeneratedMedia::path(Kind::WithAudio), "never written"}}) {
        // Cleared for each round, so that the count of one belongs to this save.
        interaction.alerts.clear();
        interaction.saveAnswers.enqueue(Interaction::SaveResult {f.target});
        choose("Save Movie As...");
        ASSERT_EQ(interaction.alerts.size(), 1) << f.why;
        EXPECT_EQ(interaction.alerts[0].message, "The movie could not be saved.");
        EXPECT_EQ(interaction.alerts[0].file, f.target);
        EXPECT_TRUE(interaction.alerts[0].informativeText.contains(f.why))
            << interaction.alerts[0].informativeText.toStdString();
    }
    EXPECT_FALSE(QDir(path("no folder")).exists());

    interaction.alerts.clear();
    // The scripted task is cancelled after its first title, so the save stops while it is under
    // way.
    interaction.cancelAfterTitles = 1;
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("cancelled.mov")});
    choose("Save Movie As...");
    EXPECT_TRUE(interaction.alerts.isEmpty()) << "a cancelled save is not a failure";
    // Hidden files are listed too, so a partial file left under a dotted name would be found.
    EXPECT_EQ(QDir(path("")).entryList({"*cancelled*"}, QDir::Files | QDir::Hidden), QStringList {});
    // The source was one of the refused targets and still holds its 48 frames, two seconds at 24 a
    // second.
    EXPECT_EQ(GeneratedMedia::frameHashes(GeneratedMedia::path(Kind::WithAudio)).size(), 48);
}
