#include "MoviePlayerWindow.h"

#include "app/PlaylistController.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ImageLibrary.h"
#include "viewer/BookmarkPanel.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/NotesPanel.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/TRPanel.h"
#include "viewer/TRPlayerView.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerPlaylistModel.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
QToolButton* transportButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip,
                             std::function<void()> action)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, parent, std::move(action));
    return button;
}

QLabel* hudLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMargin(4);
    label->hide();
    return label;
}

void styleHud(QLabel* label, const QColor& text, bool border)
{
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(51, 51, 51, 204); border-radius: 6px; color: %1; %2 }")
                             .arg(text.name(), border ? QStringLiteral("border: 1px solid rgba(89, 89, 89, 204);")
                                                      : QString()));
}
}

MoviePlayerWindow::MoviePlayerWindow(MoviePlayerController& controller) : m_controller(controller)
{
    setWindowTitle(QStringLiteral("Viewer"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pictureArea = new QWidget(main);
    m_pictureArea->setAutoFillBackground(true);
    m_pictureArea->setStyleSheet(QStringLiteral("background: black;"));
    m_playerView = new TRPlayerView(m_pictureArea);
    m_pictureArea->installEventFilter(this);
    column->addWidget(m_pictureArea, 1);
    m_controls = buildControls();
    column->addWidget(m_controls);
    layout->addWidget(main, 1);
    m_drawer = buildDrawer();
    layout->addWidget(m_drawer);
    m_drawer->hide();
    buildHuds();

    m_timecodePanel = new TRPanel(QStringLiteral("Timecode"), this);
    m_timecodePanelText = new QLabel(m_timecodePanel);
    m_timecodePanelText->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(m_timecodePanel))->addWidget(m_timecodePanelText);
    m_timecodePanel->resize(240, 60);
    m_bookmarkPanel = new BookmarkPanel(controller, this);
    m_notesPanel = new NotesPanel(controller, this);

    resize(800, 450 + controlsHeight);
    setCloseFilter([this] { return m_controller.windowBehaviour().windowShouldClose(); });
    connectController();
}

MoviePlayerWindow::~MoviePlayerWindow() = default;

void MoviePlayerWindow::connectController()
{
    MoviePlayerController& c = m_controller;
    connect(this, &TRWindow::willClose, this, [&c] { c.windowBehaviour().close(); });
    connect(this, &TRWindow::resized, this, [&c] { c.windowBehaviour().windowDidResize(); });
    auto keys = [&c](QKeyEvent* event) { c.keys().keyDown(event); };
    connect(this, &TRWindow::keyPressed, this, keys);
    connect(m_playerView, &TRPlayerView::keyPressed, this, keys);
    connect(m_playerView, &TRPlayerView::wheelTurned, this, [&c](QWheelEvent* event) { c.keys().scrollWheel(event); });
    for (TRPanel* panel : {m_timecodePanel, static_cast<TRPanel*>(m_bookmarkPanel), static_cast<TRPanel*>(m_notesPanel)}) {
        connect(panel, &TRPanel::keyPressed, this, [this, keys](QKeyEvent* event) {
            if (ViewerKeys::isQuoteKey(*event))
                bringToFront();
            keys(event);
        });
        connect(panel, &TRPanel::closeRequested, this, [&c](const QString& title) { c.windowBehaviour().closePanel(title); });
    }
    connect(&c.onScreenInfo(), &OnScreenInfo::changed, this, &MoviePlayerWindow::showTexts);
    connect(&c.bookmarks(), &ViewerBookmarks::activeBookmarksChanged, this, &MoviePlayerWindow::showTexts);
}

QWidget* MoviePlayerWindow::buildControls()
{
    MoviePlayerController& c = m_controller;
    auto* strip = new QWidget(this);
    strip->setFixedHeight(controlsHeight);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    auto* sliderBox = new QWidget(strip);
    auto* sliderColumn = new QVBoxLayout(sliderBox);
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    sliderColumn->setSpacing(0);
    m_timeSlider = new QSlider(Qt::Horizontal, sliderBox);
    m_timeSlider->setFocusPolicy(Qt::NoFocus);
    m_rangeIndicator = new TRRangeIndicator(sliderBox);
    m_rangeIndicator->setFixedHeight(4);
    sliderColumn->addWidget(m_timeSlider);
    sliderColumn->addWidget(m_rangeIndicator);
    column->addWidget(sliderBox);
    connect(m_timeSlider, &QSlider::valueChanged, this, [this, &c](int value) {
        if (!m_settingSlider)
            c.transport().setCurrentTime(value);
    });

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    Transport& t = c.transport();
    row->addWidget(transportButton(strip, QStyle::SP_MediaSkipBackward, "First Frame", [&t] { t.jumpToFirstFrame(Sender::none()); }));
    row->addWidget(transportButton(strip, QStyle::SP_MediaSeekBackward, "Previous Frame", [&t] { t.jumpToPreviousFrame(Sender::none()); }));
    row->addWidget(transportButton(strip, QStyle::SP_ArrowLeft, "Play Backwards", [&t] { t.playMovieBackwards(Sender::none()); }));
    m_playButton = transportButton(strip, QStyle::SP_MediaPlay, "Play", [&t] { t.playPauseMovie(Sender::none()); });
    m_playButton->setCheckable(true);
    row->addWidget(m_playButton);
    row->addWidget(transportButton(strip, QStyle::SP_MediaSeekForward, "Next Frame", [&t] { t.jumpToNextFrame(Sender::none()); }));
    row->addWidget(transportButton(strip, QStyle::SP_MediaSkipForward, "Last Frame", [&t] { t.jumpToLastFrame(Sender::none()); }));
    ViewerLoader& loader = c.loader();
    row->addWidget(transportButton(strip, QStyle::SP_ArrowUp, "Previous Item", [&loader] { loader.displayPreviousMovie(Sender::none()); }));
    row->addWidget(transportButton(strip, QStyle::SP_ArrowDown, "Next Item", [&loader] { loader.displayNextMovie(Sender::none()); }));
    m_timeText = new QLabel(QStringLiteral("00:00"), strip);
    row->addSpacing(8);
    row->addWidget(m_timeText);
    m_durationText = new QLabel(strip);
    row->addWidget(m_durationText);
    row->addStretch(1);
    m_frameRateText = new QLabel(strip);
    row->addWidget(m_frameRateText);
    m_volumeButton = new QToolButton(strip);
    m_volumeButton->setAutoRaise(true);
    m_volumeButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_volumeButton);
    m_volumeSlider = new QSlider(Qt::Horizontal, strip);
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setFixedWidth(80);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    m_volumeSlider->setValue(static_cast<int>(Settings::volume.value() * 100));
    connect(m_volumeSlider, &QSlider::valueChanged, this, [&t](int value) { t.setVolume(static_cast<float>(value) / 100.0f); });
    connect(m_volumeButton, &QToolButton::clicked, this, [this] { m_volumeSlider->setVisible(!m_volumeSlider->isVisible()); });
    row->addWidget(m_volumeSlider);
    column->addLayout(row);
    return strip;
}

QWidget* MoviePlayerWindow::buildDrawer()
{
    MoviePlayerController& c = m_controller;
    auto* drawer = new QWidget(this);
    drawer->setFixedWidth(260);
    auto* column = new QVBoxLayout(drawer);
    column->setContentsMargins(4, 4, 4, 4);
    m_playlistSelector = new QComboBox(drawer);
    m_playlistSelector->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_playlistSelector);
    fillPlaylistSelector();
    connect(m_playlistSelector, &QComboBox::activated, this, [&c](int index) { c.loader().selectPlaylist(1, index); });

    m_drawerTable = new QTableView(drawer);
    auto* model = new ViewerPlaylistModel(c.movieAC(), [&c](const QList<int>& rows, int target) {
        c.loader().moveRows(rows, target);
    }, m_drawerTable);
    m_drawerTable->setModel(model);
    m_drawerTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_drawerTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_drawerTable->setDragEnabled(true);
    m_drawerTable->setAcceptDrops(true);
    m_drawerTable->setDropIndicatorShown(true);
    m_drawerTable->setDragDropMode(QAbstractItemView::DragDrop);
    m_drawerTable->setDefaultDropAction(Qt::CopyAction);
    m_drawerTable->setFocusPolicy(Qt::NoFocus);
    m_drawerTable->verticalHeader()->hide();
    m_drawerTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_drawerTable->setStyleSheet(QStringLiteral("QTableView { border: 1px solid rgb(191, 191, 191); }"));
    column->addWidget(m_drawerTable);
    auto selectFromTable = [this, &c] {
        if (m_updatingSelection)
            return;
        const QModelIndexList rows = m_drawerTable->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            c.movieAC().setSelectionIndex(rows.first().row());
    };
    connect(m_drawerTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, selectFromTable);
    connect(model, &QAbstractItemModel::modelReset, this, &MoviePlayerWindow::scrollPlaylistTablesToSelection);
    connect(&c.movieAC(), &ArrayControllerSignals::selectionChanged, this, &MoviePlayerWindow::scrollPlaylistTablesToSelection);
    return drawer;
}

void MoviePlayerWindow::fillPlaylistSelector()
{
    m_playlistSelector->clear();
    for (const PlaylistPtr& playlist : m_controller.pc().playlistArrayController().arrangedObjects())
        m_playlistSelector->addItem(playlist->name());
}

void MoviePlayerWindow::buildHuds()
{
    const QColor text = Settings::onscreenTextColour.value();
    m_hudFrameCounter = hudLabel(m_pictureArea);
    m_hudFilename = hudLabel(m_pictureArea);
    m_hudTimecode = hudLabel(m_pictureArea);
    for (QLabel* hud : {m_hudFrameCounter, m_hudFilename, m_hudTimecode})
        styleHud(hud, text, false);
    m_overlayText = hudLabel(m_pictureArea);
    m_overlayText->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: 16px; }").arg(text.name()));
    m_overlayText->setWordWrap(true);
    auto* volume = hudLabel(m_pictureArea);
    styleHud(volume, text, true);
    m_hudVolume = volume;
}

void MoviePlayerWindow::layoutHuds()
{
    const QRect area = m_pictureArea->rect();
    m_playerView->setGeometry(area);
    for (QLabel* hud : {m_hudFrameCounter, m_hudFilename, m_hudTimecode})
        hud->adjustSize();
    m_hudFilename->move(10, 10);
    m_hudFrameCounter->move(area.width() - m_hudFrameCounter->width() - 10, 10);
    m_hudTimecode->move(area.width() - m_hudTimecode->width() - 10, area.height() - m_hudTimecode->height() - 10);
    m_overlayText->setGeometry(10, area.height() - 60, std::max(0, area.width() - 20 - m_hudTimecode->width() - 10), 50);
    m_overlayText->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

bool MoviePlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pictureArea && event->type() == QEvent::Resize)
        layoutHuds();
    return TRWindow::eventFilter(watched, event);
}

void MoviePlayerWindow::resizeEvent(QResizeEvent* event)
{
    TRWindow::resizeEvent(event);
    layoutHuds();
}

bool MoviePlayerWindow::playButtonsOn() const
{
    return m_playButton->isChecked();
}

void MoviePlayerWindow::showPicture()
{
    show();
}

void MoviePlayerWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
    focusPicture();
}

void MoviePlayerWindow::focusPicture()
{
    m_playerView->setFocus();
}

void MoviePlayerWindow::hideCursorUntilMouseMoves()
{
    m_playerView->setCursor(Qt::BlankCursor);
}

void MoviePlayerWindow::hideVolumeHud()
{
    m_hudVolume->hide();
}

void MoviePlayerWindow::hidePanels()
{
    for (QWidget* panel : {static_cast<QWidget*>(m_timecodePanel), static_cast<QWidget*>(m_bookmarkPanel),
                           static_cast<QWidget*>(m_notesPanel)})
        panel->hide();
}

void MoviePlayerWindow::setPlayButtonsOn(bool on)
{
    m_playButton->setChecked(on);
    m_playButton->setIcon(style()->standardIcon(on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void MoviePlayerWindow::setSliderRange(double maximum, int ticks)
{
    m_settingSlider = true;
    m_timeSlider->setRange(0, static_cast<int>(std::clamp(maximum, 0.0, double(INT_MAX))));
    m_timeSlider->setTickInterval(ticks > 0 ? std::max(1, m_timeSlider->maximum() / ticks) : 0);
    m_timeSlider->setTickPosition(QSlider::NoTicks);
    m_settingSlider = false;
}

void MoviePlayerWindow::setSliderTime(double value)
{
    if (m_timeSlider->isSliderDown())
        return;
    m_settingSlider = true;
    m_timeSlider->setValue(static_cast<int>(std::clamp(value, 0.0, double(INT_MAX))));
    m_settingSlider = false;
}

void MoviePlayerWindow::setRangeIndicatorsVisible(bool visible)
{
    m_rangeIndicator->setVisible(visible);
}

void MoviePlayerWindow::showRange(qint64 frames, qint64 first, qint64 last)
{
    m_rangeIndicator->setMaxValue(frames);
    m_rangeIndicator->setRangeFrom(first, last);
    m_rangeIndicator->show();
}

void MoviePlayerWindow::setMovieListVisible(bool visible)
{
    m_drawer->setVisible(visible);
}

void MoviePlayerWindow::setPlaylistSelectorIndex(int index)
{
    fillPlaylistSelector();
    m_playlistSelector->setCurrentIndex(index);
}

void MoviePlayerWindow::scrollPlaylistTablesToSelection()
{
    const int row = m_controller.movieAC().selectionIndex();
    if (row < 0 || row >= m_drawerTable->model()->rowCount())
        return;
    m_updatingSelection = true;
    m_drawerTable->selectRow(row);
    m_drawerTable->scrollTo(m_drawerTable->model()->index(row, 0));
    m_updatingSelection = false;
}

void MoviePlayerWindow::showCurrentItem()
{
    if (const MoviePtr& current = m_controller.mCurrentMovie()) {
        setWindowTitle(current->filenameString());
        m_hudFilename->setText(current->filenameString());
    }
    m_bookmarkPanel->reload();
    m_notesPanel->reload();
    showTexts();
}

void MoviePlayerWindow::setVolumeIcon(const QString& name)
{
    m_volumeIconName = name;
    m_volumeButton->setIcon(QIcon(QPixmap::fromImage(ImageLibrary::image(name))));
}

void MoviePlayerWindow::setFrameCounterHudVisible(bool visible)
{
    m_hudFrameCounter->setVisible(visible);
}

void MoviePlayerWindow::setFilenameHudVisible(bool visible)
{
    m_hudFilename->setVisible(visible);
}

void MoviePlayerWindow::setTimecodeDisplay(TimecodeDisplay display)
{
    m_hudTimecode->setVisible(display == TimecodeDisplay::InPicture);
    if (display == TimecodeDisplay::Panel) {
        m_timecodePanel->show();
        m_timecodePanel->raise();
    } else {
        m_timecodePanel->hide();
    }
}

void MoviePlayerWindow::showTexts()
{
    const OnScreenInfo& info = m_controller.onScreenInfo();
    m_timeText->setText(info.currentTimeForDisplay());
    m_frameRateText->setText(info.approxFrameRate());
    if (const MoviePtr& current = m_controller.mCurrentMovie())
        m_durationText->setText(QStringLiteral("/ ") + current->durationText());
    m_hudFrameCounter->setText(info.currentFrameNumberForDisplay());
    m_hudTimecode->setText(info.currentTimeCodeForDisplay());
    m_timecodePanelText->setText(info.currentTimeCodeForDisplay());
    const QString overlay = m_controller.bookmarks().overlayTextData();
    m_overlayText->setText(overlay);
    m_overlayText->setVisible(!overlay.isEmpty() && Settings::displayBookmarkText.value());
    layoutHuds();
}
