/*
 * Exports the manifest of a playlist and compares the CSV with what the item list shows. The
 * table's cases share one loop that adds the items, lets arrange change the list's filter and
 * sorting, then exports and compares the bytes. The second test covers the session title and the
 * case without a playlist, where no dialog opens.
 */
#include "ExportTestFixture.h"

class ManifestExportTest : public ExportTest {};

TEST_F(ManifestExportTest, OneLinePerItemShownInTheOrderShown)
{
    const QString header = "Review Order,Version Name,Playlist Name,Session Name\r";
    const struct {
        const char* name;
        QStringList files;
        std::function<void(ArrayController<Movie>&)> arrange;
        QString lines;
    } cases[] = {
        {"as added", {"clip_a.mov", "clip_b.mov"}, [](auto&) {},
         "1,clip_a,Day 2,Untitled Session\r2,clip_b,Day 2,Untitled Session\r"},
        {"empty", {}, [](auto&) {}, ""},
        {"sorted and filtered", {"a.mov", "b.v2.mov", "c.mov", "ä,d.mov"},
         [](ArrayController<Movie>& items) {
             items.setFilterPredicate([](const Movie& m) { return !m.filenameString().startsWith("c"); });
             // The false reverses the comparator, so the item added last comes first. With c.mov
             // filtered out, the rest are numbered from 1 without a gap, and b.v2.mov loses just
             // its last extension.
             items.setSortDescriptors({{"sortOrder", false, [](const Movie& a, const Movie& b) {
                                            return int(a.sortOrder() - b.sortOrder());
                                        }}});
         },
         "1,ä,d,Day 2,Untitled Session\r2,b.v2,Day 2,Untitled Session\r3,a,Day 2,Untitled Session\r"},
    };
    for (const auto& c : cases) {
        SetUp();
        QList<MoviePtr> items;
        for (const QString& file : c.files)
            items << item(file);
        addPlaylist("Day 2", items);
        // Comes after addPlaylist and before the export, so that the export meets the playlist's
        // items already filtered and sorted.
        c.arrange(session.movieArrayController());
        const QString target = answerSave("manifest.csv");
        manifestExporter.exportPlaylistManifest(Sender::none());
        EXPECT_EQ(contents(target), (header + c.lines).toUtf8()) << c.name;
    }
    // The cases share one playlist name, from which the suggested file name is built, so checking
    // the first request is enough.
    const Interaction::SaveRequest& request = interaction.saveRequests.first();
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.prompt, "Save");
    EXPECT_EQ(request.fileName, "Day 2_manifest.csv");
    EXPECT_EQ(request.allowedExtensions, QStringList {"csv"});
}

TEST_F(ManifestExportTest, UsesTheSessionTitleAndNeedsASelectedPlaylist)
{
    manifestExporter.exportPlaylistManifest(Sender::none());
    EXPECT_TRUE(interaction.saveRequests.isEmpty());

    addPlaylist("Day 3", {item("x.mov")});
    session.setTitle("Dailies");
    const QString target = answerSave("m.csv");
    manifestExporter.exportPlaylistManifest(Sender::none());
    EXPECT_TRUE(contents(target).endsWith("\r1,x,Day 3,Dailies\r"));
}
