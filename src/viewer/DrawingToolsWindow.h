#pragma once

#include "viewer/TRPanel.h"

class MoviePlayerController;
class QColorDialog;
class QComboBox;
class QDoubleSpinBox;
class QSlider;
class QToolButton;

// The drawing tools panel ("Drawing Tools"): the brush, eraser and scroll
// buttons, the brush colour well with the desktop's colour dialog, the width
// (1 to 200 movie pixels) and opacity (0 to 1) controls, the drawing
// background and the undo and delete commands. It shows what the drawing
// tools decide and reports the user's changes to them; the show calls emit
// nothing back.
class DrawingToolsWindow : public TRPanel {
    Q_OBJECT
public:
    DrawingToolsWindow(MoviePlayerController& controller, QWidget* parent);

    void showToolButtons(bool brush, bool eraser, bool scroll);
    void showToolValues(float width, float opacity);
    void showBrushColour(const QColor& colour);
    void closeColourPanel();

    QToolButton* brushToolButton() const { return m_brush; }
    QToolButton* eraserToolButton() const { return m_eraser; }
    QDoubleSpinBox* widthControl() const { return m_width; }

private:
    QToolButton* toolButton(const QString& title);
    void buildValueRow(class QGridLayout* grid, int row, const QString& label, QSlider* slider, QDoubleSpinBox* box);
    void connectControls();
    void openColourPanel();

    MoviePlayerController& m_controller;
    QToolButton* m_brush = nullptr;
    QToolButton* m_eraser = nullptr;
    QToolButton* m_scroll = nullptr;
    QToolButton* m_colourWell = nullptr;
    QSlider* m_widthSlider = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QSlider* m_opacitySlider = nullptr;
    QDoubleSpinBox* m_opacity = nullptr;
    QComboBox* m_background = nullptr;
    QColorDialog* m_colourPanel = nullptr;
    QColor m_colour;
};
