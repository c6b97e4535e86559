/*
 * Builds the drawing tools panel and links its controls to DrawingTools in both directions. A
 * user's change goes out through the handlers set up in connectControls(); the decided state comes
 * back through the show methods, which set the controls without reporting again. The slider and
 * the number box of a row are not connected to each other, so they come to agree only when
 * showToolValues() sets both. The colour dialog is made on first use and afterwards only hidden
 * and shown.
 */
#include "DrawingToolsWindow.h"

#include "platform/settings/Settings.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "viewer/MoviePlayerController.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Shared by the width slider and its box, so that both end at the same value.
constexpr double widestStroke = 200.0;
// The opacity slider counts hundredths.
constexpr int opacitySteps = 100;

// Draws the colour well's icon at the size set for the button, 36 by 18. An invalid colour leaves
// the inside transparent with just the frame.
QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(36, 18);
    pixmap.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so they are
    // cut by one: 35 by 17 draws on pixels 0 to 35 and 0 to 17, all inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}
}

DrawingToolsWindow::DrawingToolsWindow(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Drawing Tools"), parent), m_controller(controller)
{
    auto* column = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    m_brush = toolButton(QStringLiteral("Draw"));
    m_eraser = toolButton(QStringLiteral("Erase"));
    m_scroll = toolButton(QStringLiteral("Scroll"));
    m_colourWell = new QToolButton(this);
    m_colourWell->setToolTip(QStringLiteral("Brush Colour"));
    m_colourWell->setIconSize(QSize(36, 18));
    m_colourWell->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {m_brush, m_eraser, m_scroll, m_colourWell})
        tools->addWidget(button);
    column->addLayout(tools);

    auto* grid = new QGridLayout;
    m_widthSlider = new QSlider(Qt::Horizontal, this);
    // The slider moves in whole pixels, while the box below takes tenths.
    m_widthSlider->setRange(1, int(widestStroke));
    m_width = new QDoubleSpinBox(this);
    m_width->setRange(1.0, widestStroke);
    m_width->setDecimals(1);
    buildValueRow(grid, 0, QStringLiteral("Width"), m_widthSlider, m_width);
    m_opacitySlider = new QSlider(Qt::Horizontal, this);
    m_opacitySlider->setRange(0, opacitySteps);
    m_opacity = new QDoubleSpinBox(this);
    m_opacity->setRange(0.0, 1.0);
    m_opacity->setDecimals(2);
    m_opacity->setSingleStep(0.05);
    buildValueRow(grid, 1, QStringLiteral("Opacity"), m_opacitySlider, m_opacity);
    m_background = new QComboBox(this);
    m_background->addItems({QStringLiteral("Video"), QStringLiteral("Black"), QStringLiteral("White")});
    m_background->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Draw On"), this), 2, 0);
    grid->addWidget(m_background, 2, 1, 1, 2);
    column->addLayout(grid);

    auto* commands = new QHBoxLayout;
    // Makes one push button whose title is both its label and what the action receives in its
    // Sender.
    auto command = [this, commands](const QString& title, auto action) {
        auto* button = new QPushButton(title, this);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [title, action] { action(Sender::withTitle(title)); });
        commands->addWidget(button);
    };
    // The button handlers run long after this constructor; the reference they capture names the
    // controller itself, which therefore has to outlive the panel.
    MoviePlayerController& c = m_controller;
    command(QStringLiteral("Undo Stroke"), [&c](const Sender& s) { c.drawingOverlay().removeLatestStroke(s); });
    command(QStringLiteral("Delete Current Drawings"), [&c](const Sender& s) { c.drawingTools().deleteCurrentDrawings(s); });
    command(QStringLiteral("Delete All Drawings"), [&c](const Sender& s) { c.drawingTools().deleteAllDrawingsFromMovie(s); });
    column->addLayout(commands);

    // Connected only now, because setting the ranges above already moves values: a new slider
    // stands at 0 and jumps to 1 when its range starts there. Connected earlier, that jump would
    // reach the tools as a user's width.
    connectControls();
    // Only the colour is fetched here; width and opacity stand at their minimum until
    // showToolValues() is called.
    showBrushColour(c.drawingTools().brushColour());
    resize(sizeHint());
}

QToolButton* DrawingToolsWindow::toolButton(const QString& title)
{
    auto* button = new QToolButton(this);
    button->setText(title);
    // A click flips the button's own checked state, and nothing here makes the three exclusive;
    // showToolButtons() sets all of them to match the tool in use.
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(64);
    // The chosen tool must stand out in every appearance.
    button->setStyleSheet(QStringLiteral(
        "QToolButton { padding: 3px 10px; border: 1px solid palette(mid); border-radius: 3px; background: palette(button); }"
        "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text);"
        " border-color: palette(highlighted-text); }"));
    return button;
}

void DrawingToolsWindow::buildValueRow(QGridLayout* grid, int row, const QString& label, QSlider* slider,
                                       QDoubleSpinBox* box)
{
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setMinimumWidth(160);
    box->setFocusPolicy(Qt::ClickFocus);
    // Without keyboard tracking a typed 120 is reported once, on Enter or when the box loses
    // focus, and not as 1, 12 and 120.
    box->setKeyboardTracking(false);
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(box, row, 2);
}

void DrawingToolsWindow::connectControls()
{
    DrawingTools& tools = m_controller.drawingTools();
    // The button's text is the title the tools receive, so changing a label changes what is asked
    // for.
    for (QToolButton* button : {m_brush, m_eraser, m_scroll})
        connect(button, &QToolButton::clicked, this,
                [&tools, button] { tools.chooseInteractiveTool(Sender::withTitle(button->text())); });
    // The value goes in first, because the Sender of the second call carries only a title. Box and
    // slider share this handler, and opacity works the same way.
    const auto width = [&tools](double value) {
        tools.setCurrentWidth(float(value));
        tools.setToolWidth(Sender::withTitle(QStringLiteral("Width")));
    };
    const auto opacity = [&tools](double value) {
        tools.setCurrentOpacity(float(value));
        tools.setToolOpacity(Sender::withTitle(QStringLiteral("Opacity")));
    };
    connect(m_width, &QDoubleSpinBox::valueChanged, this, width);
    connect(m_widthSlider, &QSlider::valueChanged, this, [width](int value) { width(value); });
    connect(m_opacity, &QDoubleSpinBox::valueChanged, this, opacity);
    // Slider step 45 becomes opacity 0.45.
    connect(m_opacitySlider, &QSlider::valueChanged, this,
            [opacity](int value) { opacity(double(value) / opacitySteps); });
    // The activated signal comes from the user's choice only, not from an index set in code. The
    // setting is stored before the tools are told, so it already holds the new choice when they
    // act.
    connect(m_background, &QComboBox::activated, this, [this, &tools](int index) {
        const QString choice = m_background->itemText(index);
        Settings::drawingBackgroundColour.set(choice);
        tools.setDrawingBackground(Sender::withTitle(choice));
    });
    connect(m_colourWell, &QToolButton::clicked, this, &DrawingToolsWindow::openColourPanel);
}

void DrawingToolsWindow::openColourPanel()
{
    if (!m_colourPanel) {
        // The desktop's dialog, kept open beside the panel; every change is the brush's at once.
        m_colourPanel = new QColorDialog(m_colour, this);
        m_colourPanel->setWindowTitle(QStringLiteral("Brush Colour"));
        // Without buttons there is no accept or cancel step; the lambda below applies each change
        // as it comes.
        m_colourPanel->setOption(QColorDialog::NoButtons);
        connect(m_colourPanel, &QColorDialog::currentColorChanged, this, [this](const QColor& colour) {
            showBrushColour(colour);
            m_controller.drawingTools().setBrushColour(colour);
        });
    }
    // showBrushColour() does not touch the dialog, so a colour changed elsewhere is brought in
    // here each time the dialog is opened.
    m_colourPanel->setCurrentColor(m_colour);
    m_colourPanel->show();
    m_colourPanel->raise();
}

void DrawingToolsWindow::showToolButtons(bool brush, bool eraser, bool scroll)
{
    // Setting the checked state does not emit clicked, the one signal connected for these buttons,
    // so no blockers are needed.
    m_brush->setChecked(brush);
    m_eraser->setChecked(eraser);
    m_scroll->setChecked(scroll);
}

void DrawingToolsWindow::showToolValues(float width, float opacity)
{
    // The blockers hold until the method returns. Without them each setValue() would report back,
    // and the slider's rounding would replace the real value: a width of 12.4 puts the slider at
    // 12, which would then become the tool's width.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_width), QSignalBlocker(m_widthSlider),
                                       QSignalBlocker(m_opacity), QSignalBlocker(m_opacitySlider)};
    m_width->setValue(double(width));
    m_widthSlider->setValue(int(std::lround(width)));
    m_opacity->setValue(double(opacity));
    m_opacitySlider->setValue(int(std::lround(opacity * opacitySteps)));
}

void DrawingToolsWindow::showBrushColour(const QColor& colour)
{
    // Kept for openColourPanel(), which starts the dialog from it.
    m_colour = colour;
    m_colourWell->setIcon(swatch(colour));
}

void DrawingToolsWindow::closeColourPanel()
{
    // Null until the dialog has been opened once. Hiding keeps it for the next time.
    if (m_colourPanel)
        m_colourPanel->hide();
}
