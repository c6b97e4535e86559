#pragma once

#include "model/GradeValues.h"
#include "platform/ui/Sender.h"
#include "viewer/TRPanel.h"

#include <array>
#include <functional>

class MoviePlayerController;
class QDoubleSpinBox;
class QPushButton;
class QSlider;

// The grading panel ("Colour Correction"): for each of the current item's
// eight values a slider, a number field and a reset button (tags 101 to 108),
// a reset of all (tag 100), the bypass, and Copy, Paste and Apply To All. It
// shows what the colour correction decides and reports the user's changes to
// it; the show calls emit nothing back.
class GradingWindow : public TRPanel {
    Q_OBJECT
public:
    GradingWindow(MoviePlayerController& controller, QWidget* parent);

    void showGradeValues(const GradeValues& values, bool bypassed);
    // Focus leaves the number fields, so the viewer's keys reach the panel.
    void releaseKeys();

    QDoubleSpinBox* valueField(GradeValues::Value value) const { return m_rows[size_t(value)].field; }
    QSlider* valueSlider(GradeValues::Value value) const { return m_rows[size_t(value)].slider; }
    QPushButton* bypassButton() const { return m_bypass; }

private:
    struct Row {
        QSlider* slider = nullptr;
        QDoubleSpinBox* field = nullptr;
    };
    void buildRow(class QGridLayout* grid, GradeValues::Value value);
    QPushButton* commandButton(const QString& title, qint64 tag, std::function<void(const Sender&)> command);

    MoviePlayerController& m_controller;
    std::array<Row, 8> m_rows {};
    QPushButton* m_bypass = nullptr;
};
