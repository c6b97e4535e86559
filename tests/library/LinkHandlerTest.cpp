#include "support/ControllerFixture.h"

#include "library/LinkCommands.h"
#include "library/LinkHandler.h"
#include "platform/files/LinkParser.h"

#include <QFile>

#include <sys/stat.h>

class LinkHandlerTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the controller is used on the next line.
        // Launching is finished before a test opens its first link.
        ControllerFixture::SetUp();
        controller->applicationWillFinishLaunching();
    }
    void open(const QString& link) { controller->openArguments({link}); }
    Session& session() { return controller->session(); }
    QStringList itemPaths(const PlaylistPtr& playlist) const
    {
        QStringList paths;
        for (const MoviePtr& movie : playlist->movieList())
            paths << movie->filepathString();
        return paths;
    }
};

TEST_F(LinkHandlerTest, APlaylistLinkDecodesBackToTheSamePlaylist)
{
    // The files are listed with b before a, so the later comparison would fail if decoding sorted
    // the paths instead of keeping the order of the link.
    const QStringList files {makeFile("Media Folder/b.mov", 1), makeFile("Media Folder/a.mov", 1)};
    PlaylistPtr dailies = Playlist::create();
    dailies->setName("Dailies 12");
    for (const QString& file : files)
        dailies->mutableMovieList() << Movie::initWithString(file);

    const QString link = LinkCommands::playlistLink(dailies->name(), dailies->movieList());
    EXPECT_TRUE(link.startsWith("tellreel://addplaylist/Dailies%2012/"));
    // A link ends with a comma even after its last path, so splitting it gives one empty piece.
    // That piece must be dropped without counting as a missing file.
    EXPECT_TRUE(link.endsWith(","));
    open(link);
    ASSERT_EQ(session().playlists().size(), 1);
    const PlaylistPtr made = session().playlists().first();
    EXPECT_EQ(made->name(), "Dailies 12");
    EXPECT_EQ(itemPaths(made), files);
    EXPECT_EQ(made->movieList().last()->sortOrder(), 2);
    EXPECT_TRUE(interaction.alerts.isEmpty()) << "the empty piece after the last comma is not missing";
}

TEST_F(LinkHandlerTest, LinksShareTheirStandingPlaylistAndSelectTheLastItem)
{
    // The first link ends in a carriage return, the same ending that copyMovieLink writes, and it
    // must not become part of the file name. The second link then joins the same playlist instead
    // of making another.
    open("tellreel://link" + makeFile("a.mov", 1) + "\r");
    open("tellreel://link" + makeFile("b.mov", 1));
    ASSERT_EQ(session().playlists().size(), 1);
    EXPECT_EQ(session().playlists().first()->name(), "Media From Link");
    EXPECT_EQ(session().playlists().first()->movieList().size(), 2);

    open("tellreel://playmedia" + makeFile("s/1.mov", 1) + "," + makeFile("s/2.mov", 1) + "," + makeFile("s/3.mov", 1));
    ASSERT_EQ(session().playlists().size(), 2);
    EXPECT_EQ(session().selectedPlaylist()->name(), "Shotgun Media");
    // Indexes count from zero, so 2 is the last of the three items in the link.
    EXPECT_EQ(session().movieArrayController().selectionIndexes(), QList<int> {2});
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

TEST_F(LinkHandlerTest, AlertsCountOnlyMediaThatCouldBeAdded)
{
    // A file of an unsupported type is passed over without an alert, while missing media is
    // reported in the singular or plural. In the third case the trailing comma adds no third file.
    // %FF decodes to a byte that is not valid UTF-8, and the link is reported as unresolved.
    const struct {
        QString pieces;
        QStringList alerts;
        int added;
    } cases[] = {
        {"/nowhere/doc.pdf", {}, 0},
        {"/nowhere/a.mov", {"Can't resolve link"}, 0},
        {"/nowhere/a.mov,/nowhere/b.mov,", {"Can't resolve linked files"}, 0},
        {makeFile("here.mov", 1) + ",/nowhere/b.mov", {"Some media files in this link weren't found"}, 1},
        {"/bad%FF.mov", {"Can't resolve link"}, 0},
    };
    for (const auto& c : cases) {
        // Both the recorded alerts and the playlists are reset, so the counts below belong to this
        // case alone and first() is the playlist its own link made.
        interaction = ScriptedInteraction();
        session().removeAllPlaylists();
        open("tellreel://link" + c.pieces);
        EXPECT_EQ(interaction.alertMessages(), c.alerts) << c.pieces.toStdString();
        ASSERT_EQ(session().playlists().size(), 1) << "the playlist stays, empty";
        EXPECT_EQ(session().playlists().first()->movieList().size(), c.added) << c.pieces.toStdString();
    }
}

TEST_F(LinkHandlerTest, OnlyRegularFilesAreRead)
{
    // Both paths end in .mov, so only the kind of file can turn them away. Opening a FIFO for
    // reading normally blocks until a writer appears, so trying to read this one could hang the
    // test.
    const QString fifo = path("pipe.mov");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Creating a file inside it is what makes folder.mov a directory.
    makeFile("folder.mov/inside", 1);
    open("tellreel://link" + fifo + "," + path("folder.mov"));
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Can't resolve linked files"});
    EXPECT_TRUE(session().playlists().first()->movieList().isEmpty());
}

TEST_F(LinkHandlerTest, UnknownAndOversizedLinksAreRefusedAndChangeNothing)
{
    open("tellreel://openthis/a.mov");
    EXPECT_EQ(interaction.alertMessages(), QStringList {"An invalid URL was passed to Tellreel"});

    const QString prefix = "tellreel://link/";
    // The repeated letters alone reach the maximum length, so the prefix and extension push the
    // link past it.
    QString huge = prefix + QString(LinkParser::maximumLength, 'a') + ".mov";
    open(huge);
    // The alert of the unknown link is still recorded, so the second entry is the one for the
    // oversized link.
    ASSERT_EQ(interaction.alerts.size(), 2);
    EXPECT_EQ(interaction.alerts.last().message, "This link is too long to open");
    // The bound shows that the alert does not repeat the whole link.
    EXPECT_LT(interaction.alerts.last().informativeText.size(), 200);
    EXPECT_TRUE(session().playlists().isEmpty());
}

TEST_F(LinkHandlerTest, CopyCommandsWriteTheSelectionInOrder)
{
    // One name contains a space, to show that it stays as it is in plain text and in the movie
    // link.
    const QStringList files {makeFile("x/one.mov", 1), makeFile("x/two words.mov", 1), makeFile("x/three.mov", 1)};
    open("tellreel://playmedia" + files.join(','));
    session().movieArrayController().setSelectionIndexes({0, 1, 2});
    LinkCommands& links = controller->linkCommands();
    links.copyPath(Sender::none());
    EXPECT_EQ(interaction.clipboardText, files.join('\n'));
    links.copyFilename(Sender::none());
    EXPECT_EQ(interaction.clipboardText, "one.mov\ntwo words.mov\nthree.mov");
    // Here every name, the last one included, is followed by a carriage return, unlike the
    // newline-joined text of the two commands before. In the HTML the same character ends each
    // href as &#13;.
    links.copyMovieLink(Sender::none());
    EXPECT_EQ(interaction.clipboardText, "one.mov\rtwo words.mov\rthree.mov\r");
    EXPECT_TRUE(interaction.clipboardHtml.contains("href=\"tellreel://link" + files.at(1).toHtmlEscaped() + "&#13;\""));
    links.copyPlaylistLink(Sender::none());
    EXPECT_EQ(interaction.clipboardText, "Shotgun Media");
    EXPECT_TRUE(interaction.clipboardHtml.contains("tellreel://addplaylist/Shotgun%20Media/"));
    links.revealInFinder(Sender::none());
    ASSERT_EQ(interaction.revealed.size(), 1);
    EXPECT_EQ(interaction.revealed.first(), files);

    // With nothing selected the command must leave the clipboard alone. The marker text would be
    // lost if an empty string were written.
    session().movieArrayController().setSelectionIndexes({});
    interaction.clipboardText = "kept";
    links.copyPath(Sender::none());
    EXPECT_EQ(interaction.clipboardText, "kept");
}

