#pragma once

#include "platform/picture/MaskLayout.h"
#include "platform/ui/Sender.h"

#include <QString>

#include <optional>

class DrawingTools;
class FramingSurface;
class FramingOptionsPanel;
class ViewerDisplay;
class ViewerState;

// The viewer's picture-geometry tools: the aspect-ratio mask (wanted or not,
// its ratio and opacity in the settings, its bars laid out for the fitted
// picture), mirroring left to right ("Flop Display", mirrorY) and top to
// bottom ("Flip Display", mirrorX), zooming the movie view's frame (1:1,
// 1.2 times in and out about the centre, fit) and the pixel aspect the
// picture is shown with. None of them changes the item. Panning is the
// picture view's own (a drag in "scroll" mode while no mirror is on).
//
// The pixel aspect is shown: the picture's displayed proportions are its
// aspect ratio times the pixel aspect in fit, 1:1, zoom and the mask layout,
// while strokes stay in movie pixels; at 1.0 every size is the picture's own.
// The mask command's title ("Show Mask" or "Hide Mask") lives with the
// controller for the whole run. Main thread only.
class PictureFraming {
public:
    enum class Mirror { LeftRight, TopBottom };
    enum class Zoom { ActualSize, In, Out, Fit };

    static inline const QString showMaskTitle = QStringLiteral("Show Mask");
    static inline const QString hideMaskTitle = QStringLiteral("Hide Mask");
    // The ratio menu's titles, in menu order, and the pixel-aspect titles.
    static const QStringList& maskRatioTitles();
    static const QStringList& pixelAspectTitles();

    PictureFraming(ViewerState& state, ViewerDisplay& display, FramingSurface& surface, FramingOptionsPanel& options,
                   DrawingTools& drawingTools);

    const QString& maskMenuTitle() const { return m_maskMenuTitle; }
    float mPixelAspectRatio() const { return m_pixelAspectRatio; }
    const QString& pixelAspectTitle() const { return m_pixelAspectTitle; }
    const MaskLayout& maskLayout() const { return m_mask; }

    void toggleMask(const Sender& sender);
    // A ratio by the sender's title, or an options-panel control by its tag (201 to 204); then the layout.
    void resizeMaskElements(const Sender& sender);
    void makeMask(const Sender& sender);
    // The options panel's controls put their value in; resizeMaskElements follows with their tag.
    void setMaskRatio(double ratio);
    void setMaskOpacity(float opacity);

    // "Flop Display" or "Flip Display" inverts a mirror; then the mirrors are applied.
    void mirrorMovie(const Sender& sender);
    void toggleMirror(Mirror mirror);

    // "1:1 Pixels (Actual Size)" or "1:1", "Zoom In" or "+", "Zoom Out" or "-", "Fit Image To Viewer" or "Fit".
    void scaleMovie(const Sender& sender);
    void zoom(Zoom zoom);
    void scaleMovieToFitViewer(const Sender& sender);

    // "1:1", "PAL 4:3 (1.067)", "PAL 16:9 (1.422)" or "2:1".
    void setPixelAspectRatio(const Sender& sender);

    // A new viewer window: the mask command's title from the setting, the
    // mirrors, the pixel aspect and the mask shown on it and its options panel.
    void prepareWindow();

private:
    static std::optional<double> maskRatioForTitle(const QString& title);
    void wantMask();
    void applyMirrors();
    void layOutMask();
    void fit();
    void afterZoom();

    ViewerState& m_state;
    ViewerDisplay& m_display;
    FramingSurface& m_surface;
    FramingOptionsPanel& m_options;
    DrawingTools& m_drawingTools;
    QString m_maskMenuTitle = showMaskTitle;
    float m_pixelAspectRatio = 1.0f;
    QString m_pixelAspectTitle = QStringLiteral("1:1");
    MaskLayout m_mask;
};
