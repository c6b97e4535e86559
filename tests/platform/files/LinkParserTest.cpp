/*
 * Checks how the text of a link is turned into a command, an optional playlist name and a list of
 * path pieces. Each link goes through LinkParser::parse, which reports bad input in its result:
 * Unknown or TooLong as the command, or a piece marked as not decodable.
 */
#include "platform/files/LinkParser.h"

#include <gtest/gtest.h>

namespace {

using Command = ParsedLink::Command;

struct Case {
    const char* what;
    QString text;
    Command command;
    QString name;
    QStringList pieces;
};

// Reduces the pieces to their paths, so that a whole list can be compared at once.
QStringList paths(const ParsedLink& link)
{
    QStringList list;
    for (const ParsedLink::Piece& piece : link.pieces)
        list << piece.path;
    return list;
}

TEST(LinkParser, CommandsNamesAndPieces)
{
    // In the first case "Dailies%2012" up to the slash becomes the name "Dailies 12", the rest is
    // split at its commas, and the trailing comma leaves an empty last piece. "a%2Cb.mov" splits
    // as well, so an escaped comma counts like a plain one. A percent sign without two hex digits
    // after it is kept as text.
    const Case cases[] = {
        {"playlist link", "tellreel://addplaylist/Dailies%2012/Volumes/Media/a.mov,/Volumes/Media/b.mov,",
         Command::AddPlaylist, "Dailies 12", {"/Volumes/Media/a.mov", "/Volumes/Media/b.mov", ""}},
        {"item link with its carriage return", "tellreel://link/Volumes/My Media/a.mov\r", Command::Link, "",
         {"/Volumes/My Media/a.mov"}},
        {"push link", "tellreel://playmedia/a/1.mov,/a/2.mov", Command::PlayMedia, "", {"/a/1.mov", "/a/2.mov"}},
        {"scheme in capitals", "TellReel://link/x.mov", Command::Link, "", {"/x.mov"}},
        {"a name is cut at its slash", "tellreel://addplaylist/A/B/c.mov", Command::AddPlaylist, "A", {"/B/c.mov"}},
        {"an escaped comma splits the path", "tellreel://link/a%2Cb.mov", Command::Link, "", {"/a", "b.mov"}},
        {"a stray percent stays", "tellreel://link/100%.mov,/x%4", Command::Link, "", {"/100%.mov", "/x%4"}},
        {"empty components before the command", "tellreel:///link/a.mov", Command::Link, "", {"/a.mov"}},
        {"nothing after the command", "tellreel://link", Command::Link, "", {""}},
        {"unknown command", "tellreel://open/a.mov", Command::Unknown, "", {}},
        {"commands are exact", "tellreel://Link/a.mov", Command::Unknown, "", {}},
        {"another scheme", "http://link/a.mov", Command::Unknown, "", {}},
        {"empty text", "", Command::Unknown, "", {}},
    };
    for (const Case& c : cases) {
        const ParsedLink link = LinkParser::parse(c.text);
        EXPECT_EQ(link.command, c.command) << c.what;
        EXPECT_EQ(link.playlistName, c.name) << c.what;
        EXPECT_EQ(paths(link), c.pieces) << c.what;
    }
}

TEST(LinkParser, PiecesThatDecodeToNoTextAreNotPaths)
{
    const ParsedLink link = LinkParser::parse("tellreel://link/ok.mov,/bad%FF.mov,/nul%00.mov,/caf%C3%A9.mov");
    // Undecodable pieces keep their place in the list. The byte FF never occurs in UTF-8 and %00
    // gives a NUL character, while C3 A9 is the valid two-byte form of U+00E9.
    ASSERT_EQ(link.pieces.size(), 4);
    EXPECT_TRUE(link.pieces[0].decodable);
    EXPECT_FALSE(link.pieces[1].decodable);
    EXPECT_FALSE(link.pieces[2].decodable);
    EXPECT_TRUE(link.pieces[3].decodable);
    EXPECT_EQ(link.pieces[3].path, QString::fromUtf8("/caf\xC3\xA9.mov"));
}

TEST(LinkParser, RefusesLinksOverTheLimitAndReadsLongOnesInOnePass)
{
    const QString prefix = "tellreel://link/";
    // The prefix and the commas together come to exactly one character over the limit.
    const QString over = prefix + QString(LinkParser::maximumLength - prefix.size() + 1, ',');
    EXPECT_EQ(LinkParser::parse(over).command, Command::TooLong);

    // A link at the limit made only of separators: every piece is read.
    const QString atLimit = prefix + QString(LinkParser::maximumLength - prefix.size(), ',');
    const ParsedLink link = LinkParser::parse(atLimit);
    EXPECT_EQ(link.command, Command::Link);
    // A run of n commas separates n + 1 pieces, all of them empty here.
    EXPECT_EQ(link.pieces.size(), LinkParser::maximumLength - prefix.size() + 1);

    // The limit counts bytes: two-byte characters reach it at half the length.
    const QString wide = prefix + QString(LinkParser::maximumLength / 2, QChar(0xE9));
    EXPECT_EQ(LinkParser::parse(wide).command, Command::TooLong);
}

}
