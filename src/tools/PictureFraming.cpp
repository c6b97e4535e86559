/*
 * Controls how the picture sits in the viewer: mask bars, mirrors, zoom and pixel aspect. Commands
 * arrive as senders whose title or tag picks the action, and an unrecognised one mostly just
 * reapplies the present state. Mask and mirror choices live in the settings and are read back when
 * the surface is updated, so they must be stored before the redraw. The pixel aspect is held in
 * this object and feeds both the mask layout and the actual-size zoom, so a change to it lays the
 * mask out again.
 */
#include "PictureFraming.h"

#include "platform/picture/PicturePlacement.h"
#include "platform/settings/Settings.h"
#include "tools/DrawingTools.h"
#include "tools/FramingSurface.h"
#include "tools/FramingOptionsPanel.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

#include <algorithm>

namespace {
constexpr qint64 framingOpacitySliderTag = 201;
constexpr qint64 framingOpacityFieldTag = 202;
// Tags 201 to 204 turn the mask on; of these, 201 and 202 are treated as opacity controls.
constexpr qint64 lastOptionsTag = 204;

struct PixelAspect {
    QString title;
    float value;
};

// The titles serve as lookup keys as well as labels: setPixelAspectRatio compares them exactly.
const QList<PixelAspect>& pixelAspects()
{
    static const QList<PixelAspect> aspects = {{QStringLiteral("1:1"), 1.0f},
                                               {QStringLiteral("PAL 4:3 (1.067)"), 1.067f},
                                               {QStringLiteral("PAL 16:9 (1.422)"), 1.422f},
                                               {QStringLiteral("2:1"), 2.0f}};
    return aspects;
}
}

const QStringList& PictureFraming::maskRatioTitles()
{
    static const QStringList titles = {"1.66", "1.78", "1.85", "2.0", "2.35", "2.39", "2.40", "2.76"};
    return titles;
}

const QStringList& PictureFraming::pixelAspectTitles()
{
    // Taken from the pixelAspects list, so that each title offered here is one setPixelAspectRatio
    // can find.
    static const QStringList titles = [] {
        QStringList all;
        for (const PixelAspect& aspect : pixelAspects())
            all << aspect.title;
        return all;
    }();
    return titles;
}

PictureFraming::PictureFraming(ViewerState& state, ViewerDisplay& display, FramingSurface& surface,
                               FramingOptionsPanel& options, DrawingTools& drawingTools)
    : m_state(state)
    , m_display(display)
    , m_surface(surface)
    , m_options(options)
    , m_drawingTools(drawingTools)
{
}

std::optional<double> PictureFraming::maskRatioForTitle(const QString& title)
{
    if (!maskRatioTitles().contains(title))
        return std::nullopt;
    return title.toDouble();
}

void PictureFraming::toggleMask(const Sender&)
{
    // The menu title is the state: while it offers to show the mask, the mask is off, and the
    // click turns it on.
    const bool show = m_maskMenuTitle == showMaskTitle;
    m_maskMenuTitle = show ? hideMaskTitle : showMaskTitle;
    Settings::showMask.set(show);
    resizeMaskElements(Sender::none());
}

// Sets the title and the setting together, since toggleMask decides by the title and layOutMask by
// the setting.
void PictureFraming::wantMask()
{
    m_maskMenuTitle = hideMaskTitle;
    Settings::showMask.set(true);
}

void PictureFraming::resizeMaskElements(const Sender& sender)
{
    // An opacity control's title is never read as a ratio, even if it happens to match one.
    const bool opacityControl = sender.tag == framingOpacitySliderTag || sender.tag == framingOpacityFieldTag;
    if (!opacityControl) {
        if (const std::optional<double> ratio = maskRatioForTitle(sender.title)) {
            Settings::movieMaskRatio.set(*ratio);
            wantMask();
        }
    }
    if (sender.tag >= framingOpacitySliderTag && sender.tag <= lastOptionsTag)
        wantMask();
    // Runs for every sender, so an empty one serves to fit the bars to a changed picture area.
    layOutMask();
    if (opacityControl)
        m_options.releaseOptionsPanelKeys();
}

void PictureFraming::layOutMask()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    // The mask needs the proportions as displayed: an item of 1.25 with a pixel aspect of 1.067
    // counts as about 1.334. Without an item the value is 0, which leads to an empty mask.
    const float aspect = current ? current->mMovieAspectRatio() * m_pixelAspectRatio : 0.0f;
    // A picture of unknown proportions is not masked.
    m_mask = aspect > 0 ? MaskLayout::of(m_surface.pictureAreaSize(), Settings::movieMaskRatio.value(), aspect,
                                         Settings::showMask.value())
                        : MaskLayout();
    makeMask(Sender::none());
    m_options.showMaskOptions(Settings::showMask.value(), Settings::movieMaskRatio.value(),
                              Settings::movieMaskOpacity.value());
}

void PictureFraming::makeMask(const Sender&)
{
    QColor colour(Qt::black);
    // Clamped for drawing alone: a stored 1.4 draws solid black and -0.2 draws nothing, while the
    // setting keeps its value.
    colour.setAlphaF(std::clamp(Settings::movieMaskOpacity.value(), 0.0f, 1.0f));
    m_surface.showMask(m_mask, colour);
}

void PictureFraming::setMaskRatio(double ratio)
{
    // Zero and negative ratios are ignored and the last one stays. The bars do not change until
    // the mask is next laid out.
    if (ratio > 0)
        Settings::movieMaskRatio.set(ratio);
}

void PictureFraming::setMaskOpacity(float opacity)
{
    Settings::movieMaskOpacity.set(opacity);
}

void PictureFraming::mirrorMovie(const Sender& sender)
{
    if (sender.title == QLatin1String("Flop Display"))
        toggleMirror(Mirror::LeftRight);
    else if (sender.title == QLatin1String("Flip Display"))
        toggleMirror(Mirror::TopBottom);
    else
        applyMirrors();
}

void PictureFraming::toggleMirror(Mirror mirror)
{
    // The setting is named after the axis mirrored about, so left to right belongs to mirrorY and
    // top to bottom to mirrorX.
    const Setting<bool>& setting = mirror == Mirror::LeftRight ? Settings::mirrorY : Settings::mirrorX;
    setting.set(!setting.value());
    applyMirrors();
}

void PictureFraming::applyMirrors()
{
    m_surface.setPictureMirrors(Settings::mirrorX.value(), Settings::mirrorY.value());
}

void PictureFraming::scaleMovie(const Sender& sender)
{
    const QString& title = sender.title;
    // Long and short titles lead to the same zoom. Any other title leaves the frame alone and goes
    // straight to afterZoom.
    if (title == QLatin1String("1:1 Pixels (Actual Size)") || title == QLatin1String("1:1"))
        zoom(Zoom::ActualSize);
    else if (title == QLatin1String("Zoom In") || title == QLatin1String("+"))
        zoom(Zoom::In);
    else if (title == QLatin1String("Zoom Out") || title == QLatin1String("-"))
        zoom(Zoom::Out);
    else if (title == QLatin1String("Fit Image To Viewer") || title == QLatin1String("Fit"))
        zoom(Zoom::Fit);
    else
        afterZoom();
}

void PictureFraming::zoom(Zoom zoom)
{
    // Read before anything changes, because the new frames are worked out from the old one.
    const QRectF old = m_surface.movieViewFrame();
    const MoviePtr& current = m_state.mCurrentMovie();
    switch (zoom) {
    case Zoom::ActualSize:
        // With no item the frame and the interactive mode stay as they are, but afterZoom still
        // runs.
        if (!current)
            break;
        // The pixel aspect widens the picture and leaves its height alone: 720 by 576 at 1.067
        // becomes 768.24 by 576.
        m_surface.setMovieViewFrame(PicturePlacement::actualSizeViewFrame(
            old, QSizeF(double(current->mMovieWidth()) * double(m_pixelAspectRatio), current->mMovieHeight())));
        // From here a drag pans the picture. Zooming in and out do the same, while fitting
        // switches the mode off.
        m_drawingTools.setInteractiveMode(InteractiveMode::Scroll);
        break;
    case Zoom::In:
        m_surface.setMovieViewFrame(PicturePlacement::zoomedInViewFrame(old));
        m_drawingTools.setInteractiveMode(InteractiveMode::Scroll);
        break;
    case Zoom::Out:
        m_surface.setMovieViewFrame(PicturePlacement::zoomedOutViewFrame(old));
        m_drawingTools.setInteractiveMode(InteractiveMode::Scroll);
        break;
    case Zoom::Fit:
        fit();
        break;
    }
    afterZoom();
}

void PictureFraming::afterZoom()
{
    m_surface.resetPictureCursor();
    if (m_display.isVisible())
        m_display.bringToFront();
}

void PictureFraming::scaleMovieToFitViewer(const Sender&)
{
    fit();
    m_surface.resetPictureCursor();
}

void PictureFraming::fit()
{
    m_drawingTools.resetForFittedPicture();
    m_surface.setMovieViewFrame(PicturePlacement::fittedViewFrame(m_surface.pictureAreaSize()));
    // The empty sender changes neither ratio nor opacity, so this just lays the mask out for the
    // present area and item.
    resizeMaskElements(Sender::none());
}

void PictureFraming::setPixelAspectRatio(const Sender& sender)
{
    for (const PixelAspect& aspect : pixelAspects()) {
        if (aspect.title == sender.title) {
            // Must be stored before layOutMask below, which multiplies by it. A title that matches
            // no entry leaves everything unchanged.
            m_pixelAspectRatio = aspect.value;
            m_pixelAspectTitle = aspect.title;
            m_surface.setPicturePixelAspect(aspect.value);
            m_options.showPixelAspect(aspect.title);
            layOutMask();
            return;
        }
    }
}

void PictureFraming::prepareWindow()
{
    // Brings a new window in line with the state kept so far: the mask and mirrors come from the
    // settings, the pixel aspect from this object, so it carries over from one window to the next.
    m_maskMenuTitle = Settings::showMask.value() ? hideMaskTitle : showMaskTitle;
    m_surface.setPicturePixelAspect(m_pixelAspectRatio);
    m_options.showPixelAspect(m_pixelAspectTitle);
    mirrorMovie(Sender::none());
    layOutMask();
}
