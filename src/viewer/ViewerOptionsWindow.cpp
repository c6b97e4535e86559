/*
 * Builds the options panel and ties its controls to picture framing, playback range, repeat modes
 * and transport. The mask and pixel aspect controls report changes, and the values they should
 * show arrive through showMaskOptions and showPixelAspect. The playback controls read Settings
 * instead, on construction and again at each show event. Once the controls are connected, code
 * that writes to them blocks their signals first, because valueChanged also fires for changes made
 * by code.
 */
#include "ViewerOptionsWindow.h"

#include "platform/settings/Settings.h"
#include "tools/PictureFraming.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/PlaybackRange.h"
#include "viewer/RepeatModes.h"
#include "viewer/Transport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
// These tags tell resizeMaskElements which mask control is calling. The slider and both number
// fields send an empty title, so for them the tag is the only mark.
constexpr qint64 optionsOpacitySliderTag = 201;
constexpr qint64 optionsOpacityFieldTag = 202;
constexpr qint64 ratioMenuTag = 203;
constexpr qint64 ratioFieldTag = 204;
// The opacity slider counts hundredths.
constexpr int opacitySteps = 100;
}

ViewerOptionsWindow::ViewerOptionsWindow(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Viewer Options"), parent), m_controller(controller)
{
    auto* column = new QVBoxLayout(this);
    auto* mask = new QGroupBox(QStringLiteral("Mask"), this);
    auto* form = new QFormLayout(mask);
    m_showMask = new QCheckBox(QStringLiteral("Show Mask"), mask);
    // Controls that need no typing refuse focus, so using them leaves the keyboard where it was.
    // The number fields take it by click only, and releaseKeys gives it up again.
    m_showMask->setFocusPolicy(Qt::NoFocus);
    form->addRow(m_showMask);
    auto* ratio = new QHBoxLayout;
    m_ratioMenu = new QComboBox(mask);
    m_ratioMenu->addItems(PictureFraming::maskRatioTitles());
    m_ratioMenu->setFocusPolicy(Qt::NoFocus);
    m_ratioField = new QDoubleSpinBox(mask);
    m_ratioField->setRange(1.0, 4.0);
    m_ratioField->setDecimals(2);
    m_ratioField->setSingleStep(0.01);
    m_ratioField->setFocusPolicy(Qt::ClickFocus);
    // With tracking off, valueChanged waits until the typed number is committed. Typing 2.35 then
    // applies 2.35 once, instead of passing through 2 and 2.3.
    m_ratioField->setKeyboardTracking(false);
    ratio->addWidget(m_ratioMenu);
    ratio->addWidget(m_ratioField);
    form->addRow(QStringLiteral("Ratio"), ratio);
    auto* opacity = new QHBoxLayout;
    m_opacitySlider = new QSlider(Qt::Horizontal, mask);
    m_opacitySlider->setRange(0, opacitySteps);
    m_opacitySlider->setFocusPolicy(Qt::NoFocus);
    m_opacityField = new QDoubleSpinBox(mask);
    m_opacityField->setRange(0.0, 1.0);
    m_opacityField->setDecimals(2);
    m_opacityField->setSingleStep(0.05);
    m_opacityField->setFocusPolicy(Qt::ClickFocus);
    m_opacityField->setKeyboardTracking(false);
    opacity->addWidget(m_opacitySlider);
    opacity->addWidget(m_opacityField);
    form->addRow(QStringLiteral("Opacity"), opacity);
    column->addWidget(mask);

    auto* picture = new QGroupBox(QStringLiteral("Picture"), this);
    auto* pictureForm = new QFormLayout(picture);
    m_pixelAspect = new QComboBox(picture);
    m_pixelAspect->addItems(PictureFraming::pixelAspectTitles());
    m_pixelAspect->setFocusPolicy(Qt::NoFocus);
    pictureForm->addRow(QStringLiteral("Pixel Aspect"), m_pixelAspect);
    column->addWidget(picture);
    column->addWidget(buildPlaybackOptions());
    // Connecting comes last for a reason: setRange(1.0, 4.0) lifts the new ratio field from 0 to
    // 1, and with the signal already connected that would set the mask ratio to 1.
    connectControls();
    resize(sizeHint());
}

QWidget* ViewerOptionsWindow::buildPlaybackOptions()
{
    MoviePlayerController& c = m_controller;
    auto* playback = new QGroupBox(QStringLiteral("Playback"), this);
    auto* form = new QFormLayout(playback);
    m_repeatMenu = new QComboBox(playback);
    m_repeatMenu->addItems(RepeatModes::modeTitles());
    m_repeatMenu->setFocusPolicy(Qt::NoFocus);
    m_repeatMenu->setCurrentText(Settings::repeatType.value());
    // The activated signal comes from the user's choice only, not from setCurrentText, so loading
    // the stored mode does not report it back.
    connect(m_repeatMenu, &QComboBox::activated, this, [this, &c](int index) {
        c.repeatModes().setRepeatMode(Sender::withTitle(m_repeatMenu->itemText(index)));
    });
    form->addRow(QStringLiteral("Repeat"), m_repeatMenu);

    m_trimHandles = new QCheckBox(QStringLiteral("Trim Handles"), playback);
    m_trimHandles->setFocusPolicy(Qt::NoFocus);
    m_trimHandles->setChecked(Settings::trimHandles.value());
    connect(m_trimHandles, &QCheckBox::clicked, this, [&c] { c.playbackRange().toggleTrimHandles(Sender::none()); });
    form->addRow(m_trimHandles);
    auto* handles = new QHBoxLayout;
    // One pass builds the head field, the next the tail field. The lambda captures the setting
    // pointer by value, so each field keeps writing to its own setting.
    for (const Setting<qint64>* setting : {&Settings::handleHead, &Settings::handleTail}) {
        auto* field = new QSpinBox(playback);
        field->setRange(0, 100000);
        // The value is loaded before the connection is made, so building the panel stores nothing.
        // A setting above 100000 would be shown as 100000 but left as it is.
        field->setValue(int(setting->value()));
        field->setFocusPolicy(Qt::ClickFocus);
        field->setKeyboardTracking(false);
        connect(field, &QSpinBox::valueChanged, this, [setting, &c](int frames) {
            // The frames are stored first because the call that follows carries no value of its
            // own.
            setting->set(frames);
            c.playbackRange().setPlaybackRange(Sender::none());
        });
        handles->addWidget(field);
        (setting == &Settings::handleHead ? m_headField : m_tailField) = field;
    }
    form->addRow(QStringLiteral("Head / Tail"), handles);

    auto* rate = new QHBoxLayout;
    m_rateField = new QDoubleSpinBox(playback);
    m_rateField->setRange(0.01, 16.0);
    m_rateField->setDecimals(2);
    m_rateField->setSingleStep(0.25);
    m_rateField->setValue(Settings::rateMultiplier.value());
    m_rateField->setFocusPolicy(Qt::ClickFocus);
    m_rateField->setKeyboardTracking(false);
    connect(m_rateField, &QDoubleSpinBox::valueChanged, this, [&c](double multiplier) {
        // Same order as for the handles: the multiplier goes into Settings before the transport is
        // told, since Sender::none() does not carry it.
        Settings::rateMultiplier.set(multiplier);
        c.transport().setRateMultiplier(Sender::none());
    });
    auto* reset = new QPushButton(QStringLiteral("Reset"), playback);
    reset->setFocusPolicy(Qt::NoFocus);
    connect(reset, &QPushButton::clicked, this, [this, &c] {
        c.transport().resetPlaybackRate(Sender::none());
        // The field takes up whatever multiplier stands in Settings after the reset. Without the
        // blocker, setValue would run the handler above and set the rate a second time.
        const QSignalBlocker blocker(m_rateField);
        m_rateField->setValue(Settings::rateMultiplier.value());
    });
    rate->addWidget(m_rateField);
    rate->addWidget(reset);
    form->addRow(QStringLiteral("Rate"), rate);
    return playback;
}

// Without the blockers, refreshing a changed head, tail or rate value would store it and apply it
// again just because the panel opened. They last until the function returns, so the base class
// handler runs under them too.
void ViewerOptionsWindow::showEvent(QShowEvent* event)
{
    // The playback choices may have changed elsewhere (menus, keys) while hidden.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_repeatMenu), QSignalBlocker(m_trimHandles),
                                       QSignalBlocker(m_headField), QSignalBlocker(m_tailField),
                                       QSignalBlocker(m_rateField)};
    m_repeatMenu->setCurrentText(Settings::repeatType.value());
    m_trimHandles->setChecked(Settings::trimHandles.value());
    m_headField->setValue(int(Settings::handleHead.value()));
    m_tailField->setValue(int(Settings::handleTail.value()));
    m_rateField->setValue(Settings::rateMultiplier.value());
    TRPanel::showEvent(event);
}

void ViewerOptionsWindow::connectControls()
{
    PictureFraming& framing = m_controller.pictureFraming();
    connect(m_showMask, &QCheckBox::clicked, this, [&framing] { framing.toggleMask(Sender::none()); });
    connect(m_ratioMenu, &QComboBox::activated, this, [this, &framing](int index) {
        // The menu passes its ratio as the Sender's title. The number field below has no title to
        // give, so it hands the ratio over with setMaskRatio before asking for the resize.
        framing.resizeMaskElements(Sender {m_ratioMenu->itemText(index), ratioMenuTag});
    });
    connect(m_ratioField, &QDoubleSpinBox::valueChanged, this, [&framing](double ratio) {
        framing.setMaskRatio(ratio);
        framing.resizeMaskElements(Sender {QString(), ratioFieldTag});
    });
    connect(m_opacitySlider, &QSlider::valueChanged, this, [&framing](int steps) {
        // The cast must come before the division: 37 steps give 0.37, where whole-number division
        // would give 0 for every step below 100. The number field is not moved here; it follows
        // when showMaskOptions is called.
        framing.setMaskOpacity(float(steps) / opacitySteps);
        framing.resizeMaskElements(Sender {QString(), optionsOpacitySliderTag});
    });
    connect(m_opacityField, &QDoubleSpinBox::valueChanged, this, [&framing](double opacity) {
        framing.setMaskOpacity(float(opacity));
        framing.resizeMaskElements(Sender {QString(), optionsOpacityFieldTag});
    });
    connect(m_pixelAspect, &QComboBox::activated, this, [this, &framing](int index) {
        framing.setPixelAspectRatio(Sender::withTitle(m_pixelAspect->itemText(index)));
    });
}

void ViewerOptionsWindow::showMaskOptions(bool shown, double ratio, float opacity)
{
    const QSignalBlocker blockers[] = {QSignalBlocker(m_showMask), QSignalBlocker(m_ratioMenu),
                                       QSignalBlocker(m_ratioField), QSignalBlocker(m_opacitySlider),
                                       QSignalBlocker(m_opacityField)};
    m_showMask->setChecked(shown);
    // Index -1 clears the menu, which is what a ratio matching no title gets. The comparison uses
    // the exact ratio, while the field next to it rounds to two decimals: 1.777 shows as 1.78.
    int menuIndex = -1;
    for (int i = 0; i < m_ratioMenu->count(); ++i)
        if (m_ratioMenu->itemText(i).toDouble() == ratio)
            menuIndex = i;
    m_ratioMenu->setCurrentIndex(menuIndex);
    m_ratioField->setValue(ratio);
    // Rounding puts the slider on the nearest step and in line with the field: an opacity of 0.456
    // gives step 46 and 0.46, where a plain cast would give 45.
    m_opacitySlider->setValue(int(std::lround(opacity * opacitySteps)));
    m_opacityField->setValue(double(opacity));
}

void ViewerOptionsWindow::showPixelAspect(const QString& title)
{
    const QSignalBlocker blocker(m_pixelAspect);
    // A title that is not in the list gives -1 from findText, which leaves the menu with no
    // selection.
    m_pixelAspect->setCurrentIndex(m_pixelAspect->findText(title));
}

void ViewerOptionsWindow::releaseKeys()
{
    // The result is null when no child of the panel has taken focus yet, and then there is nothing
    // to release.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}
