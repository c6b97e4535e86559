/*
 * Lays out the playback controls and ties them to the controller's features. Presses go out to the
 * Transport, the loader, the window behaviour, the grading and the panel layouts; the state comes
 * back through the setters, which change what the strip shows without acting on the movie. Two
 * devices keep these directions apart: m_settingSlider marks slider changes made by the strip
 * itself, and the panel toggles undo their own flip so that the panel's real state decides their
 * mark. The handlers hold references to the controller's parts, which must outlive the strip.
 */
#include "ViewerControlsStrip.h"

#include "platform/settings/Settings.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/widgets/ToolIcon.h"
#include "tools/ColourCorrection.h"
#include "tools/PanelLayouts.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/TRButton.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/TRSlider.h"
#include "viewer/Transport.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <functional>

namespace {
// Makes a flat icon button and runs `action` on each click. The connection's context is `parent`,
// so it ends with the strip; the caller still has to put the button into a layout.
QToolButton* button(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, std::function<void()> action)
{
    auto* b = new QToolButton(parent);
    b->setIcon(ToolIcon::standard(parent, icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Without a focus policy a click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, parent, std::move(action));
    return b;
}
}

ViewerControlsStrip::ViewerControlsStrip(MoviePlayerController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    MoviePlayerController& c = controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    m_timeSlider = new TRTimeSlider(this);
    m_timeSlider->setFocusPolicy(Qt::NoFocus);
    m_rangeIndicator = new TRRangeIndicator(this);
    m_rangeIndicator->setFixedHeight(4);
    column->addWidget(m_timeSlider);
    column->addWidget(m_rangeIndicator);
    // valueChanged comes both when the user moves the slider and when the setters below do.
    // Without the flag, showing the playback position would seek the movie to that same position.
    connect(m_timeSlider, &QSlider::valueChanged, this, [this, &c](int value) {
        if (!m_settingSlider)
            c.transport().setCurrentTime(value);
    });

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    Transport& t = c.transport();
    row->addWidget(button(this, QStyle::SP_MediaSkipBackward, "First Frame", [&t] { t.jumpToFirstFrame(Sender::none()); }));
    row->addWidget(button(this, QStyle::SP_MediaSeekBackward, "Previous Frame", [&t] { t.jumpToPreviousFrame(Sender::none()); }));
    row->addWidget(button(this, QStyle::SP_ArrowLeft, "Play Backwards", [&t] { t.playMovieBackwards(Sender::none()); }));
    // Kept in a member, unlike its neighbours, because setPlayButtonOn() changes its mark and icon
    // later.
    m_playButton = button(this, QStyle::SP_MediaPlay, "Play", [&t] { t.playPauseMovie(Sender::none()); });
    m_playButton->setCheckable(true);
    row->addWidget(m_playButton);
    row->addWidget(button(this, QStyle::SP_MediaSeekForward, "Next Frame", [&t] { t.jumpToNextFrame(Sender::none()); }));
    row->addWidget(button(this, QStyle::SP_MediaSkipForward, "Last Frame", [&t] { t.jumpToLastFrame(Sender::none()); }));
    ViewerLoader& loader = c.loader();
    row->addWidget(button(this, QStyle::SP_ArrowUp, "Previous Item", [&loader] { loader.displayPreviousMovie(Sender::none()); }));
    row->addWidget(button(this, QStyle::SP_ArrowDown, "Next Item", [&loader] { loader.displayNextMovie(Sender::none()); }));
    m_timeText = new QLabel(QStringLiteral("00:00"), this);
    row->addSpacing(8);
    row->addWidget(m_timeText);
    m_durationText = new QLabel(this);
    row->addWidget(m_durationText);
    row->addStretch(1);
    m_frameRateText = new QLabel(this);
    row->addWidget(m_frameRateText);
    m_volumeButton = new QToolButton(this);
    m_volumeButton->setAutoRaise(true);
    m_volumeButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_volumeButton);
    m_volumeSlider = new TRSlider(Qt::Horizontal, this);
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setFixedWidth(80);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    // A stored volume of 0.5 puts the slider at 50. The value is set before the connection below
    // is made, so filling it in does not call setVolume().
    m_volumeSlider->setValue(static_cast<int>(Settings::volume.value() * 100));
    connect(m_volumeSlider, &QSlider::valueChanged, this, [&t](int value) { t.setVolume(static_cast<float>(value) / 100.0f); });
    m_volumeSlider->hide();
    ViewerWindowBehaviour& behaviour = c.windowBehaviour();
    connect(m_volumeButton, &QToolButton::clicked, this, [&behaviour] { behaviour.showVolumeSlider(Sender::none()); });
    // The end of a drag calls the same operation as the button, with the slider already shown by
    // then.
    connect(m_volumeSlider, &TRSlider::trackingEnded, this, [&behaviour] { behaviour.showVolumeSlider(Sender::none()); });
    row->addWidget(m_volumeSlider);
    ColourCorrection& grade = c.colourCorrection();
    m_gradeButton = new QToolButton(this);
    m_gradeButton->setIcon(QIcon(QPixmap::fromImage(ImageLibrary::image(Movie::gradeIconImage))));
    m_gradeButton->setToolTip(QStringLiteral("Colour Correction (C)"));
    m_gradeButton->setCheckable(true);
    m_gradeButton->setAutoRaise(true);
    m_gradeButton->setFocusPolicy(Qt::NoFocus);
    // The button shows the panel's state, which the toggle sets.
    connect(m_gradeButton, &QToolButton::clicked, this, [this, &grade] {
        // clicked arrives after Qt has flipped a checkable button, so this flips it back before
        // the panel is asked to change. The other order would overwrite a mark that
        // showGradeTools() had led to.
        setGradeButtonOn(!m_gradeButton->isChecked());
        grade.showGradeTools(Sender::none());
    });
    row->addWidget(m_gradeButton);
    // Makes a checkable text button for a panel. Its face is the first letter of the tip, so
    // "Options (O)" shows "O" and "Playlist (P)" shows "P". The caller adds it to the row.
    const auto toggle = [this](const QString& tip, std::function<void()> action) {
        auto* b = new QToolButton(this);
        b->setText(tip.left(1));
        b->setToolTip(tip);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Undo the button's own toggle: it shows its panel, which the action shows or hides.
        connect(b, &QToolButton::clicked, this, [b, action = std::move(action)] {
            // Done before the action, because the action may lead to setPanelButtonOn(), whose
            // mark has to be the last one set.
            b->setChecked(!b->isChecked());
            action();
        });
        return b;
    };
    m_optionsButton = toggle(QStringLiteral("Options (O)"), [&behaviour] { behaviour.showPlaybackControlsView(Sender::none()); });
    m_notesButton = toggle(QStringLiteral("Notes (N)"), [&behaviour] { behaviour.showNotesWindow(Sender::none()); });
    m_drawerButton = toggle(QStringLiteral("Playlist (P)"), [&behaviour] { behaviour.showPlaylistDrawer(Sender::none()); });
    for (QToolButton* b : {m_optionsButton, m_notesButton, m_drawerButton})
        row->addWidget(b);
    m_layoutButton = new TRButton(this);
    m_layoutButton->setText(QStringLiteral("Layout"));
    m_layoutButton->setToolTip(QStringLiteral("Panel Layouts"));
    auto* layouts = new QMenu(m_layoutButton);
    PanelLayouts& panels = c.panelLayouts();
    // The handlers may keep the bare pointers, since string literals last as long as the program.
    // The title in the Sender tells the two layouts apart, so its wording matters beyond the menu.
    for (const char* title : {"Restore Panel Layout 1", "Restore Panel Layout 2"})
        layouts->addAction(QString::fromLatin1(title), this, [&panels, title] {
            panels.restoreSavedPanelLayout(Sender::withTitle(QString::fromLatin1(title)));
        });
    layouts->addAction(QStringLiteral("Save Panel Layout..."), this,
                       [&panels] { panels.bookmarkCurrentViewerSize(Sender::none()); });
    m_layoutButton->setMenu(layouts);
    row->addWidget(m_layoutButton);
    row->addWidget(button(this, QStyle::SP_TitleBarMaxButton, "Full Screen", [&behaviour] { behaviour.goFullScreen(Sender::none()); }));
    column->addLayout(row);
    // The smallest viewer (440 wide) squeezes the strip rather than growing.
    setMinimumWidth(320);
}

bool ViewerControlsStrip::playButtonOn() const
{
    return m_playButton->isChecked();
}

// Shows the state without starting or stopping anything: the button's handler listens to clicked,
// which setChecked() does not emit. The icon shows what the next press does, so it is the pause
// sign while playing.
void ViewerControlsStrip::setPlayButtonOn(bool on)
{
    m_playButton->setChecked(on);
    m_playButton->setIcon(ToolIcon::standard(this, on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void ViewerControlsStrip::setGradeButtonOn(bool on)
{
    m_gradeButton->setChecked(on);
}

// Finds the toggle that stands for a panel; null for a panel that has none in the strip, so
// callers have to check.
QToolButton* ViewerControlsStrip::panelButton(ViewerWindowFrame::Panel panel) const
{
    switch (panel) {
    case ViewerWindowFrame::Panel::Options:
        return m_optionsButton;
    case ViewerWindowFrame::Panel::Notes:
        return m_notesButton;
    case ViewerWindowFrame::Panel::Drawer:
        return m_drawerButton;
    case ViewerWindowFrame::Panel::Grading:
        return m_gradeButton;
    default:
        return nullptr;
    }
}

// Marks a panel's toggle without running its action; a panel with no toggle is ignored.
void ViewerControlsStrip::setPanelButtonOn(ViewerWindowFrame::Panel panel, bool on)
{
    if (QToolButton* b = panelButton(panel))
        b->setChecked(on);
}

// Sets the time slider's range without seeking. A smaller range can push the slider's value down
// and so emit valueChanged, which is why the flag covers the whole change. It can be cleared right
// after, as the signal is delivered during the call.
void ViewerControlsStrip::setSliderRange(double maximum, int ticks)
{
    m_settingSlider = true;
    // QSlider counts in int, so a negative maximum becomes 0 and one beyond INT_MAX stops there,
    // before a cast that would be undefined.
    m_timeSlider->setRange(0, static_cast<int>(std::clamp(maximum, 0.0, double(INT_MAX))));
    // A maximum of 1000 with 10 ticks gives an interval of 100. With a maximum of 5 the division
    // gives 0, raised to 1; no ticks asked for gives 0.
    m_timeSlider->setTickInterval(ticks > 0 ? std::max(1, m_timeSlider->maximum() / ticks) : 0);
    m_timeSlider->setTickPosition(QSlider::NoTicks);
    m_settingSlider = false;
}

// Moves the slider to the playback position, except while the user holds the handle: it would
// otherwise be pulled from under the mouse. Fractions are cut off, so 12.7 shows as 12.
void ViewerControlsStrip::setSliderTime(double value)
{
    if (m_timeSlider->isSliderDown())
        return;
    m_settingSlider = true;
    m_timeSlider->setValue(static_cast<int>(std::clamp(value, 0.0, double(INT_MAX))));
    m_settingSlider = false;
}

void ViewerControlsStrip::setVolumeIcon(const QString& name)
{
    m_volumeButton->setIcon(QIcon(QPixmap::fromImage(ImageLibrary::image(name))));
}

void ViewerControlsStrip::setTexts(const QString& time, const QString& duration, const QString& frameRate)
{
    m_timeText->setText(time);
    m_durationText->setText(duration);
    m_frameRateText->setText(frameRate);
}
