#include "ViewerFixture.h"

#include "support/GeneratedSound.h"
#include "platform/media/SoundMixer.h"
#include "viewer/CompareMode.h"

#include <QKeyEvent>

// What A's movie plays while two versions are compared: B's sound only in the
// flip with B shown, from B's time for A's; A's own sound everywhere else.
// A is a 440 Hz tone from 01:00:00:00; B a 1000 Hz tone for 2 s, then
// 2000 Hz, from 01:00:01:00 (a second later by timecode).
class CompareSoundTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        const QString a = GeneratedSound::twoMinuteItem();
        const QString b = GeneratedSound::twoToneItem();
        ASSERT_FALSE(a.isEmpty() || b.isEmpty());
        m_items = addPlaylist({a, b})->movieList();
        open();
        ASSERT_NE(viewer().state().movie(), nullptr);
        m_own = movie().sound();
        ASSERT_FALSE(m_own.isSilent());
    }
    MediaMovie& movie() { return *viewer().state().movie(); }
    CompareMode& compare() { return viewer().compareMode(); }

    // Until B's decoder has opened and its sound is known.
    bool bIsOpen()
    {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && compare().frameOfOther(1).frame == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return compare().frameOfOther(1).frame > 0;
    }

    // The tone heard at A's movie time, through the engine's own mixer; 0 for silence.
    double toneAt(double secondsA)
    {
        QString error;
        const std::unique_ptr<SoundMixer> mixer = SoundMixer::open(movie().heardSound(), 1, &error);
        if (!mixer)
            return 0;
        std::vector<float> samples(size_t(mixer->sampleRate() / 10));
        mixer->seek(secondsA);
        samples.resize(size_t(std::max<qint64>(0, mixer->read(samples.data(), qint64(samples.size())))));
        return GeneratedSound::frequency(samples, mixer->sampleRate(), 0, qint64(samples.size()));
    }

    QList<MoviePtr> m_items;
    MovieSound m_own;
};

TEST_F(CompareSoundTest, TheFlipPlaysTheShownSidesSoundAtTheMatchingTime)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::Wipe);
    ASSERT_TRUE(bIsOpen());
    enum Step { Layout, Flip };
    struct Case {
        const char* what;
        Step step;
        CompareLayout layout;
        bool align;
        double atA;
        double tone;
    };
    const Case cases[] = {
        {"a wipe plays A", Layout, CompareLayout::Wipe, false, 1.0, 440},
        {"the flip opens on A", Flip, CompareLayout::Flip, false, 1.0, 440},
        {"flipped to B: B's first tone", Flip, CompareLayout::Flip, false, 1.0, 1000},
        {"flipped to B: B's second tone at the same time", Layout, CompareLayout::Flip, false, 3.0, 2000},
        {"by timecode B's 1.5 s goes with A's 2.5 s", Layout, CompareLayout::Flip, true, 2.5, 1000},
        {"by timecode B's 2.5 s goes with A's 3.5 s", Layout, CompareLayout::Flip, true, 3.5, 2000},
        {"by timecode, before B starts: silence", Layout, CompareLayout::Flip, true, 0.5, 0},
        {"past B's end: silence", Layout, CompareLayout::Flip, true, 10.0, 0},
        {"side by side with B last shown plays A", Layout, CompareLayout::SideBySide, true, 3.5, 440},
        {"difference plays A", Layout, CompareLayout::Difference, false, 1.0, 440},
        {"back to the flip: B again", Flip, CompareLayout::Flip, false, 1.0, 1000},
        {"flipped back to A", Flip, CompareLayout::Flip, false, 1.0, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        compare().setAlignByTimecode(c.align);
        if (c.step == Flip)
            compare().flipSides(Sender::none());
        else
            compare().setLayout(c.layout);
        ASSERT_EQ(compare().layout(), c.layout);
        EXPECT_NEAR(toneAt(c.atA), c.tone, 15);
        EXPECT_EQ(movie().sound(), m_own) << "the item's own sound is never changed";
    }
}

TEST_F(CompareSoundTest, LeavingTheCompareOnBGivesAItsOwnSoundWithItsEdits)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::Flip);
    ASSERT_TRUE(bIsOpen());
    compare().flipSides(Sender::none());
    ASSERT_NEAR(toneAt(1.0), 1000, 15);
    // An edit of A's sound while B's is heard goes to A and is not heard yet.
    movie().removeSoundTracks();
    EXPECT_TRUE(movie().sound().isSilent());
    EXPECT_NEAR(toneAt(1.0), 1000, 15);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(compare().keyDown(&escape));
    EXPECT_FALSE(compare().isComparing());
    EXPECT_EQ(movie().heardSound(), movie().sound());
    movie().insertSoundTracks(m_items.at(0)->filepathString());
    EXPECT_NEAR(toneAt(1.0), 440, 15);
}
