#pragma once

#include "viewer/TRPanel.h"

class MoviePlayerController;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSlider;
class QSpinBox;

// The viewer's options panel ("Viewer Options"). Its mask section: whether
// the mask shows, the ratio menu (tag 203), a ratio of the reviewer's own
// (tag 204), the bars' opacity as a slider (tag 201) and a number (tag 202),
// and the pixel aspect the picture is shown with. Its playback section: the
// repeat mode, the trim handles (on or off, head and tail frames) and the rate
// multiplier with its reset. It shows what the picture
// framing decides and reports the user's changes to it; the show calls emit
// nothing back.
class ViewerOptionsWindow : public TRPanel {
    Q_OBJECT
public:
    ViewerOptionsWindow(MoviePlayerController& controller, QWidget* parent);

    void showMaskOptions(bool shown, double ratio, float opacity);
    void showPixelAspect(const QString& title);
    // Focus leaves the number fields, so the viewer's keys reach the panel.
    void releaseKeys();

    QCheckBox* maskCheckBox() const { return m_showMask; }
    QComboBox* ratioMenu() const { return m_ratioMenu; }
    QDoubleSpinBox* ratioField() const { return m_ratioField; }
    QSlider* opacitySlider() const { return m_opacitySlider; }
    QDoubleSpinBox* opacityField() const { return m_opacityField; }
    QComboBox* pixelAspectMenu() const { return m_pixelAspect; }

    QComboBox* repeatMenu() const { return m_repeatMenu; }
    QSpinBox* headField() const { return m_headField; }
    QDoubleSpinBox* rateField() const { return m_rateField; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPlaybackOptions();
    void connectControls();

    MoviePlayerController& m_controller;
    QCheckBox* m_showMask = nullptr;
    QComboBox* m_ratioMenu = nullptr;
    QDoubleSpinBox* m_ratioField = nullptr;
    QSlider* m_opacitySlider = nullptr;
    QDoubleSpinBox* m_opacityField = nullptr;
    QComboBox* m_pixelAspect = nullptr;
    QComboBox* m_repeatMenu = nullptr;
    QCheckBox* m_trimHandles = nullptr;
    QSpinBox* m_headField = nullptr;
    QSpinBox* m_tailField = nullptr;
    QDoubleSpinBox* m_rateField = nullptr;
};
