/*
 * Checks the drawing tools apart from the strokes themselves: the interactive mode, the three tool
 * buttons, the width and opacity of each tool, the panel and the deletion of drawings. Tests act
 * on DrawingTools as buttons and menus would, by sender title or tag, and read the result from the
 * tools, Settings, the fake panel and the fake surface. The mode and the buttons are separate
 * state that usually moves together, so most checks look at both. A new current width reaches the
 * settings only when it is applied through the tool.
 */
#include "DrawingFixture.h"

#include "model/DrawingDictionary.h"

class DrawingToolsTest : public DrawingFixture {
protected:
    // Comparing the three buttons as one value also catches a button that stayed on when another
    // was chosen.
    struct Buttons {
        bool brush, eraser, scroll;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() const { return {tools->brushToolOn(), tools->eraserToolOn(), tools->scrollToolOn()}; }
    // What the panel was told to show, as opposed to buttons(), which asks the tools. The two must
    // agree after a change.
    Buttons shownButtons() const { return {panel.brush, panel.eraser, panel.scroll}; }
    void click(const char* title) { tools->chooseInteractiveTool(Sender::withTitle(title)); }
    // Does what the width control does, in two steps: it sets the current value, then applies it
    // to the selected tool, which stores it in that tool's setting.
    void width(float value)
    {
        tools->setCurrentWidth(value);
        tools->setToolWidth(Sender::none());
    }
};

TEST_F(DrawingToolsTest, TheToolButtonsSetTheModeAndTheValues)
{
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off);
    EXPECT_EQ(buttons(), (Buttons {false, false, false}));

    click("Erase");
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Draw);
    EXPECT_EQ(buttons(), (Buttons {false, true, false}));
    EXPECT_EQ(tools->currentWidth(), 40.0f);
    // Stored for the eraser only. The switch to Draw and back below shows that each tool gets its
    // own width again: 10 for the brush, 25 for the eraser.
    width(25);
    EXPECT_EQ(Settings::eraserWidth.value(), 25.0f);
    click("Draw");
    EXPECT_EQ(buttons(), (Buttons {true, false, false}));
    EXPECT_EQ(tools->currentWidth(), 10.0f) << "the brush's width again";
    click("Erase");
    EXPECT_EQ(tools->currentWidth(), 25.0f) << "the eraser's remembered width";
    EXPECT_EQ(shownButtons(), buttons());
    EXPECT_EQ(panel.width, 25.0f);
    EXPECT_EQ(surface.cursor, InteractiveMode::Draw);

    // A click on the active button works as a switch-off, so the mode ends and no button stays on.
    click("Erase");
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off) << "the active button clicked again";
    EXPECT_EQ(buttons(), (Buttons {false, false, false}));

    click("Scroll");
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Scroll);
    EXPECT_EQ(surface.cursor, InteractiveMode::Scroll);
    click("Draw");
    EXPECT_EQ(buttons(), (Buttons {true, false, false})) << "drawing switches the scroll button off";
    // An unknown title must leave the brush selected.
    click("Pan");
    EXPECT_EQ(buttons(), (Buttons {true, false, false}));
}

TEST_F(DrawingToolsTest, AWidthWithNoToolSelectedSelectsTheBrushInstead)
{
    // With no tool selected the 33 has no tool to belong to. The call selects the brush, whose
    // stored width of 10 replaces the 33 as the current value and stays in the setting.
    width(33);
    EXPECT_EQ(buttons(), (Buttons {true, false, false}));
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Draw);
    EXPECT_EQ(tools->currentWidth(), 10.0f);
    EXPECT_EQ(Settings::brushWidth.value(), 10.0f);

    // The brush is selected by now, so the opacity is stored for it and the eraser keeps its own.
    tools->setCurrentOpacity(0.4f);
    tools->setToolOpacity(Sender::none());
    EXPECT_EQ(Settings::brushOpacity.value(), 0.4f);
    EXPECT_EQ(Settings::eraserOpacity.value(), 1.0f);
}

TEST_F(DrawingToolsTest, BracketKeysStepTheWidthWhileThePanelShows)
{
    // A step drops the fraction and then moves by one: 10.6 goes up to 11 and down to 9, and 100.9
    // goes down to 99. The results stay within 1 and 100. Widths outside that range, such as 150
    // and 0.5, are left as they are.
    const struct {
        float from;
        bool up;
        float to;
    } cases[] = {
        {10.6f, true, 11.0f}, {10.6f, false, 9.0f}, {1.0f, false, 1.0f},  {100.0f, true, 100.0f},
        {99.5f, true, 100.0f}, {100.9f, false, 99.0f}, {150.0f, false, 150.0f}, {0.5f, true, 0.5f},
    };
    panel.visible = true;
    tools->chooseTool(DrawingTools::Tool::Brush);
    for (const auto& c : cases) {
        tools->setCurrentWidth(c.from);
        c.up ? tools->increaseWidth() : tools->decreaseWidth();
        EXPECT_EQ(tools->currentWidth(), c.to) << c.from << (c.up ? " ]" : " [");
    }
    // The last step that changed the width was 100.9 to 99. The 150 and 0.5 set afterwards were
    // only current values, so they never reached the setting.
    EXPECT_EQ(Settings::brushWidth.value(), 99.0f) << "stored through the tool's width";

    // With the panel hidden the keys do nothing, and the current width stays at 20.
    panel.visible = false;
    tools->setCurrentWidth(20);
    tools->increaseWidth();
    EXPECT_EQ(tools->currentWidth(), 20.0f);
}

TEST_F(DrawingToolsTest, TheDrawingToolsPanelOpensAndCloses)
{
    // A sender with this tag does not open the panel, while the same call without a sender does.
    tools->showDrawingTools(Sender::withTag(300));
    EXPECT_FALSE(panel.visible);

    tools->showDrawingTools(Sender::none());
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(Settings::restoreDrawingWindow.value(), 1);
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off) << "no tool chosen yet";

    // The first toggle with no tool selected picks the brush, and later ones change between brush
    // and eraser.
    tools->toggleDrawingMode(Sender::none());
    EXPECT_EQ(buttons(), (Buttons {true, false, false}));
    tools->toggleDrawingMode(Sender::none());
    EXPECT_EQ(buttons(), (Buttons {false, true, false}));
    EXPECT_EQ(tools->currentWidth(), 40.0f);

    // The same action closes an open panel. Closing also ends the mode, clears the buttons, closes
    // the colour panel and records that the window is not to be restored.
    tools->showDrawingTools(Sender::none());
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off);
    EXPECT_EQ(buttons(), (Buttons {false, false, false}));
    EXPECT_EQ(Settings::restoreDrawingWindow.value(), 0);
    EXPECT_EQ(panel.colourPanelCloses, 1);

    // With this setting on, opening the panel starts drawing at once. It starts with the brush and
    // its width of 10, although the eraser was the last tool used.
    Settings::autoSwitchToDrawingMode.set(true);
    tools->showDrawingTools(Sender::none());
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Draw);
    EXPECT_EQ(buttons(), (Buttons {true, false, false}));
    EXPECT_EQ(tools->currentWidth(), 10.0f);
}

TEST_F(DrawingToolsTest, DrawingsShowByTheDisplayOption)
{
    Settings::displayDrawingsOptions.set("With Drawing Tools");
    tools->showDrawingTools(Sender::none());
    EXPECT_TRUE(surface.visible);
    // Puts the tools in draw mode first, so that the Off mode after closing is a real change.
    tools->chooseTool(DrawingTools::Tool::Brush);
    tools->showDrawingTools(Sender::none());
    EXPECT_FALSE(surface.visible) << "closing the panel hides the drawings";
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off);

    // The panel is closed from here on, so visibility now depends on playback alone.
    Settings::displayDrawingsOptions.set("Only When Paused");
    transport.playMovieForwards(Sender::none());
    EXPECT_FALSE(surface.visible);
    transport.pauseMovie(Sender::none());
    EXPECT_TRUE(surface.visible);
    transport.playMovieBackwards(Sender::none());
    EXPECT_FALSE(surface.visible);
    // Called while playing backwards: the step pauses the movie, and the pause brings the drawings
    // back.
    transport.jumpToNextFrame(Sender::none());
    EXPECT_TRUE(surface.visible) << "a step pauses";

    Settings::displayDrawingsOptions.set("Sometimes");
    // Set to false beforehand so that a toggle which did act would show up as true.
    Settings::displayDrawings.set(false);
    tools->toggleDisplayDrawings(Sender::none());
    EXPECT_FALSE(Settings::displayDrawings.value()) << "unknown options change nothing";
    // Drawings appear during playback although the display setting was false just before, so this
    // option overrides both.
    Settings::displayDrawingsOptions.set("Always");
    transport.playMovieForwards(Sender::none());
    EXPECT_TRUE(surface.visible);
}

TEST_F(DrawingToolsTest, TheModeStringSetsTheButtons)
{
    // A drawing tool is on first, so that the scroll string has a button to clear.
    tools->chooseTool(DrawingTools::Tool::Brush);
    tools->setInteractiveModeState("scroll");
    EXPECT_EQ(buttons(), (Buttons {false, false, true}));
    // The draw string clears the scroll button and sets the mode, but picks neither brush nor
    // eraser. This is a state in which the mode is Draw and no button is on.
    tools->setInteractiveModeState("draw");
    EXPECT_EQ(buttons(), (Buttons {false, false, false})) << "the drawing buttons are not touched";
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Draw);
    // An unknown string leaves the mode as it was.
    tools->setInteractiveModeState("zoom");
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Draw);
    tools->chooseTool(DrawingTools::Tool::Eraser);
    tools->setInteractiveModeState("off");
    EXPECT_EQ(buttons(), (Buttons {false, false, false}));
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off);
    EXPECT_EQ(surface.cursor, InteractiveMode::Off);
}

TEST_F(DrawingToolsTest, TheBackgroundComesFromItsSetting)
{
    EXPECT_EQ(Settings::drawingBackgroundColour.value(), "Video") << "set when the tools are made";
    // The background colour and the picture's visibility change together. An unknown name such as
    // Pink gives the same result as Video: black behind a visible picture.
    const struct {
        const char* setting;
        QColor background;
        bool pictureShown;
    } cases[] = {
        {"Black", Qt::black, false}, {"White", Qt::white, false}, {"Video", Qt::black, true}, {"Pink", Qt::black, true}};
    for (const auto& c : cases) {
        Settings::drawingBackgroundColour.set(c.setting);
        tools->setDrawingBackground(Sender::none());
        EXPECT_EQ(surface.background, c.background) << c.setting;
        EXPECT_EQ(surface.pictureShown, c.pictureShown) << c.setting;
    }
}

TEST_F(DrawingToolsTest, DeletingTakesTheDrawingsAndLeavesTheBookmarks)
{
    const QVariantMap stroke = DrawingDictionary::ofStroke({{{1, 1}, {2, 2}}, Stroke::Brush::Pen, Qt::red, 4, 1});
    QList<BookmarkPtr> made;
    // Each bookmark is 20 frames long, so they cover 10 to 29, 20 to 39 and 60 to 79. Frame 25
    // lies in the first two only.
    for (qint64 first : {10, 20, 60}) {
        made << Bookmark::initWithFirstFrame(first, 20, 24.0f);
        made.last()->addDrawingToBookmark(stroke);
        state.mCurrentMovie()->mutableBookmarkStore() << made.last();
    }
    seek(25);
    bookmarks.loadActiveBookmarks();
    // Works on the active bookmarks and asks no question. The icon stays because the third
    // bookmark still has a stroke.
    tools->deleteCurrentDrawings(Sender::none());
    EXPECT_FALSE(made[0]->hasDrawings());
    EXPECT_FALSE(made[1]->hasDrawings());
    EXPECT_TRUE(made[2]->hasDrawings());
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_EQ(state.mCurrentMovie()->drawingIcon(), Movie::drawingIconImage);

    // The queued answer is an index into the alert's buttons, so 1 stands for Cancel.
    interaction.alertAnswers.enqueue(1);
    tools->deleteAllDrawingsFromMovie(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Remove All Drawings From Movie?");
    EXPECT_EQ(interaction.alerts.first().buttons, (QStringList {"Remove", "Cancel"}));
    EXPECT_TRUE(made[2]->hasDrawings()) << "cancelled";

    // No answer is queued this time, and the removal goes ahead. It reaches the third bookmark
    // although that one is not active at frame 25.
    tools->deleteAllDrawingsFromMovie(Sender::none());
    EXPECT_FALSE(made[2]->hasDrawings());
    EXPECT_EQ(store().size(), 3);
    EXPECT_TRUE(state.mCurrentMovie()->drawingIcon().isEmpty());
}

TEST_F(DrawingToolsTest, TheBrushColourIsReadOnceAndKeptAtClose)
{
    EXPECT_EQ(tools->brushColour(), QColor(255, 255, 0));
    // A changed setting reaches the tools when prepareWindow() reads it, which also passes the
    // colour to the panel.
    Settings::brushColour.set(QColor(Qt::red));
    tools->prepareWindow();
    EXPECT_EQ(tools->brushColour(), QColor(Qt::red)) << "read again for a new window";
    EXPECT_EQ(panel.colour, QColor(Qt::red));
    // Changes the colour in the tools only. The setting stays red until saveBrushColour() writes
    // the blue back.
    tools->setBrushColour(Qt::blue);
    EXPECT_EQ(Settings::brushColour.value(), QColor(Qt::red));
    tools->saveBrushColour();
    EXPECT_EQ(Settings::brushColour.value(), QColor(Qt::blue));
}

TEST_F(DrawingToolsTest, ShowingAnItemEndsDrawingWithTheBrushsValues)
{
    // Starts from the eraser with its width of 40, so the brush's 10 afterwards shows that the
    // values were reset along with the mode.
    tools->chooseTool(DrawingTools::Tool::Eraser);
    tools->resetForFittedPicture();
    EXPECT_EQ(tools->interactiveMode(), InteractiveMode::Off);
    EXPECT_EQ(buttons(), (Buttons {false, false, false}));
    EXPECT_EQ(tools->currentWidth(), 10.0f);
    EXPECT_EQ(tools->currentOpacity(), 1.0f);
}
