/*
 * Builds the colour correction panel, with a slider, a number field and a reset button for each
 * grade value, and sends its changes to ColourCorrection. The number behind a GradeValues::Value
 * ties a row together: it is the grid row, the index into m_rows and the offset of the reset tag.
 * Slider and field do not set each other; showGradeValues() brings both to the current grade
 * without reporting it as a new change.
 */
#include "GradingWindow.h"

#include "tools/ColourCorrection.h"
#include "viewer/MoviePlayerController.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The sliders count hundredths.
constexpr double sliderSteps = 100.0;
constexpr qint64 resetAllTag = 100;
// The value's number is added to this, so the value numbered 3 resets with tag 104. The tag for
// all values lies just below and cannot collide.
constexpr qint64 firstValueTag = 101;

struct ValueControl {
    const char* label;
    double minimum;
    double maximum;
};

// Gives the label and limits of a value. The switch has no default label, so a compiler that warns
// about unhandled enum values can point out a new one; until it gets a case it would be shown with
// Saturation's label and range.
ValueControl control(GradeValues::Value value)
{
    using Value = GradeValues::Value;
    switch (value) {
    case Value::Exposure:
        return {"Exposure", -5.0, 5.0};
    case Value::Contrast:
        return {"Contrast", 0.0, 2.0};
    case Value::Brightness:
        return {"Brightness", -1.0, 1.0};
    case Value::Gamma:
        return {"Gamma", 0.1, 4.0};
    case Value::Red:
        return {"Red", 0.0, 2.0};
    case Value::Green:
        return {"Green", 0.0, 2.0};
    case Value::Blue:
        return {"Blue", 0.0, 2.0};
    case Value::Saturation:
        break;
    }
    return {"Saturation", 0.0, 2.0};
}
}

GradingWindow::GradingWindow(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Colour Correction"), parent), m_controller(controller)
{
    ColourCorrection& grade = controller.colourCorrection();
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (GradeValues::Value value : GradeValues::all)
        buildRow(grid, value);
    column->addLayout(grid);

    auto* resets = new QHBoxLayout;
    // The click flips the button by itself, and showGradeValues() then sets it to the real bypass
    // state.
    m_bypass = commandButton(QStringLiteral("Bypass"), 0, [&grade](const Sender& s) { grade.toggleGrade(s); });
    m_bypass->setCheckable(true);
    m_bypass->setToolTip(QStringLiteral("Show the picture ungraded (A)"));
    resets->addWidget(m_bypass);
    resets->addStretch(1);
    // Uses the same setGrade() as the row resets; only the tag tells them apart.
    resets->addWidget(commandButton(QStringLiteral("Reset All"), resetAllTag,
                                    [&grade](const Sender& s) { grade.setGrade(s); }));
    column->addLayout(resets);

    auto* copies = new QHBoxLayout;
    // Both buttons call the same method, which receives the title to tell copy from paste.
    for (const QString& title : {QStringLiteral("Copy"), QStringLiteral("Paste")})
        copies->addWidget(commandButton(title, 0, [&grade](const Sender& s) { grade.copyAndPasteGradeValues(s); }));
    copies->addWidget(commandButton(QStringLiteral("Apply To All"), 0,
                                    [&grade](const Sender& s) { grade.applyGradeToAllMovies(s); }));
    column->addLayout(copies);
    resize(sizeHint());
}

QPushButton* GradingWindow::commandButton(const QString& title, qint64 tag, std::function<void(const Sender&)> command)
{
    auto* button = new QPushButton(title, this);
    button->setFocusPolicy(Qt::NoFocus);
    // Title, tag and command are held by value, since the handler runs long after this method has
    // returned.
    connect(button, &QPushButton::clicked, this, [title, tag, command = std::move(command)] {
        command(Sender {title, tag});
    });
    return button;
}

void GradingWindow::buildRow(QGridLayout* grid, GradeValues::Value value)
{
    const ValueControl c = control(value);
    const int row = int(value);
    Row& controls = m_rows[size_t(value)];
    controls.slider = new QSlider(Qt::Horizontal, this);
    // The limits in hundredths: Exposure runs from -500 to 500, Gamma from 10 to 400.
    controls.slider->setRange(int(std::lround(c.minimum * sliderSteps)), int(std::lround(c.maximum * sliderSteps)));
    controls.slider->setFocusPolicy(Qt::NoFocus);
    controls.slider->setMinimumWidth(180);
    controls.field = new QDoubleSpinBox(this);
    controls.field->setRange(c.minimum, c.maximum);
    controls.field->setDecimals(2);
    controls.field->setSingleStep(0.01);
    controls.field->setFocusPolicy(Qt::ClickFocus);
    // A typed number is reported when it is finished, not after each key.
    controls.field->setKeyboardTracking(false);
    grid->addWidget(new QLabel(QString::fromLatin1(c.label), this), row, 0);
    grid->addWidget(controls.slider, row, 1);
    grid->addWidget(controls.field, row, 2);
    ColourCorrection& grade = m_controller.colourCorrection();
    grid->addWidget(commandButton(QStringLiteral("Reset"), firstValueTag + row,
                                  [&grade](const Sender& s) { grade.setGrade(s); }),
                    row, 3);
    // Connected after the ranges are set, because setRange() can move a value: Gamma's new slider
    // goes from 0 to 10 and its field from 0 to 0.1, which must not count as a change of the
    // grade.
    connect(controls.slider, &QSlider::valueChanged, this,
            [&grade, value](int steps) { grade.setGradeValue(value, double(steps) / sliderSteps); });
    connect(controls.field, &QDoubleSpinBox::valueChanged, this,
            [&grade, value](double v) { grade.setGradeValue(value, v); });
}

void GradingWindow::showGradeValues(const GradeValues& values, bool bypassed)
{
    for (GradeValues::Value value : GradeValues::all) {
        const Row& controls = m_rows[size_t(value)];
        // Unblocked, the slider would send its rounded step back as the grade: 1.234 puts it at
        // 123, and 1.23 would replace the real value. The blockers end with each pass of the loop.
        const QSignalBlocker sliderBlocker(controls.slider);
        const QSignalBlocker fieldBlocker(controls.field);
        // Rounded and not cut, since 0.29 times 100 can come out just below 29 and would otherwise
        // land on step 28.
        controls.slider->setValue(int(std::lround(values[value] * sliderSteps)));
        controls.field->setValue(values[value]);
    }
    // Needs no blocker, as the button is connected through clicked, which setChecked() does not
    // emit.
    m_bypass->setChecked(bypassed);
}

void GradingWindow::releaseKeys()
{
    // The number fields take the focus when clicked and keep the keys until it is cleared. Losing
    // the focus also makes a field report a number typed but not yet confirmed. With no focused
    // child there is nothing to do.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}
