#include "ViewerOptionsWindow.h"

#include "tools/PictureFraming.h"
#include "viewer/MoviePlayerController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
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
    connectControls();
    resize(sizeHint());
}

void ViewerOptionsWindow::connectControls()
{
    PictureFraming& framing = m_controller.pictureFraming();
    connect(m_showMask, &QCheckBox::clicked, this, [&framing] { framing.toggleMask(Sender::none()); });
    connect(m_ratioMenu, &QComboBox::activated, this, [this, &framing](int index) {
        framing.resizeMaskElements(Sender {m_ratioMenu->itemText(index), ratioMenuTag});
    });
    connect(m_ratioField, &QDoubleSpinBox::valueChanged, this, [&framing](double ratio) {
        framing.setMaskRatio(ratio);
        framing.resizeMaskElements(Sender {QString(), ratioFieldTag});
    });
    connect(m_opacitySlider, &QSlider::valueChanged, this, [&framing](int steps) {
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
    int menuIndex = -1;
    for (int i = 0; i < m_ratioMenu->count(); ++i)
        if (m_ratioMenu->itemText(i).toDouble() == ratio)
            menuIndex = i;
    m_ratioMenu->setCurrentIndex(menuIndex);
    m_ratioField->setValue(ratio);
    m_opacitySlider->setValue(int(std::lround(opacity * opacitySteps)));
    m_opacityField->setValue(double(opacity));
}

void ViewerOptionsWindow::showPixelAspect(const QString& title)
{
    const QSignalBlocker blocker(m_pixelAspect);
    m_pixelAspect->setCurrentIndex(m_pixelAspect->findText(title));
}

void ViewerOptionsWindow::releaseKeys()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}
