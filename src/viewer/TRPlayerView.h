#pragma once

#include "platform/media/VideoFrame.h"
#include "platform/picture/CompareCompositor.h"
#include "platform/picture/PictureCompositor.h"
#include "platform/picture/StrokeLayer.h"
#include "tools/InteractiveMode.h"

#include <QPointer>
#include <QWidget>

#include <memory>

struct ComparePicture;
class TRVideoSurface;
class QVariantAnimation;

// The viewer's picture area: one compositor that draws, in this order, the
// background, the engine's latest frame with the item's grade, placed by its
// PicturePlacement (the movie view's frame: fitted to the area, zoomed or
// panned; the mirrors; the pixel aspect), the drawings over it and the mask
// bars. Where OpenGL is available a GPU surface draws the layers (the planes
// turned into RGB with the stream's matrix and range, and graded, in one
// shader); elsewhere (offscreen, no GL) the software compositor does. Both
// draw the same scene. A fitted frame follows the area when it is resized; a
// zoomed or panned one stays where it is.
//
// Keys and wheel turns are reported to the viewer; left-button presses,
// drags and releases are reported in movie pixels through the placement
// while the picture's size is known. In "scroll" mode a drag also pans the
// movie view's frame, unless a mirror is on. The cursor follows the
// interactive mode (open and closed hands while scrolling). Main thread only.
class TRPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit TRPlayerView(QWidget* parent = nullptr);
    ~TRPlayerView() override;

    void showFrame(const VideoFramePtr& frame);
    const VideoFramePtr& frame() const { return m_frame; }
    // The picture's size in movie pixels, which strokes are counted in; the
    // frames' own size while it is unknown (empty).
    void setMovieSize(QSize size);
    const PicturePlacement& placement() const { return m_placement; }

    // The movie view's frame (area points); the mirrors; the width of a movie pixel over its height.
    QRectF movieViewFrame() const { return m_viewFrame; }
    void setMovieViewFrame(const QRectF& frame);
    void setMirrors(bool mirrorX, bool mirrorY);
    void setPixelAspectRatio(double pixelAspect);
    // The grade the picture is shown with (the identity for none).
    void setGrade(const PictureGrade& grade);
    // The colour chain the grade sits in (none: unmanaged).
    void setColour(const std::shared_ptr<const ColourTransform>& colour);
    void setMask(const MaskLayout& mask, const QColor& colour);

    // The drawing layer.
    void showStrokes(const QList<Stroke>& strokes);
    void beginLiveStroke(const Stroke& stroke);
    void extendLiveStroke(QPointF point);
    void endLiveStroke();
    void setDrawingsVisible(bool visible);
    void setDrawingBackground(const QColor& background, bool pictureShown);
    void setInteractiveMode(InteractiveMode mode);
    // The cursor of the interactive mode again, or none until then.
    void restoreCursor();
    void hideCursor();

    // What both paths draw now; the stroke layer is replayed first when it changed.
    PictureScene scene();
    // The stroke layer, whose changed pixels the GPU surface uploads.
    StrokeLayer& strokeLayer() { return m_strokes; }
    // The picture area rendered offscreen from the scene, as capture does,
    // without the flash; at the area's own size or scaled into `pixels`,
    // the strokes replayed at that size so they stay sharp.
    QImage render();
    QImage render(QSize pixels);

    // The snapshot's white flash over the picture: shown at once at `opacity`,
    // faded out to nothing over a quarter of a second.
    void setFlash(float opacity);
    void fadeOutFlash();
    float flash() const { return m_flash; }

    // Whether an OpenGL context can be made on this display (probed once).
    static bool openGLAvailable();

    // Compare: a second version shown beside the current one by a compare
    // layout. While comparing, each frame of A waits for B's frame that goes
    // with it (compareFrameWanted, answered by showCompareFrame), so the two
    // sides are always shown together. Zoom, pan and mirrors act on both.
    void beginCompare(QSize movieSizeB);
    void endCompare();
    bool isComparing() const { return m_compare != nullptr; }
    void setCompareLayout(CompareLayout layout, double divider, CompareSide shown, float gain);
    void showCompareFrame(const VideoFramePtr& frameB);
    void setCompareGrade(const PictureGrade& grade);
    void showCompareStrokes(const QList<Stroke>& strokes);
    void beginCompareStroke(const Stroke& stroke);
    void extendCompareStroke(QPointF point);
    void endCompareStroke();
    CompareGeometry compareGeometry() const;
    // Both sides as both paths draw them now; the pictures in RGB when `withPictures`.
    CompareScene compareScene(bool withPictures);
    const VideoFramePtr& compareFrame() const;

signals:
    void keyPressed(QKeyEvent* event);
    void wheelTurned(QWheelEvent* event);
    // Any press on the picture, before what the press does to strokes or panning.
    void pressed();
    void pictureMouseDown(QPointF moviePoint);
    void pictureMouseDragged(QPointF moviePoint);
    void pictureMouseUp(QPointF moviePoint);
    // Compare: A's frame shown next waits for B's frame; a press, drag and
    // release over B's part in B's movie pixels; the wipe's divider dragged.
    void compareFrameWanted(qint64 frameNumberA);
    void compareMouseDown(QPointF moviePointB);
    void compareMouseDragged(QPointF moviePointB);
    void compareMouseUp(QPointF moviePointB);
    void compareDividerMoved(double divider);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab is the viewer's key, not a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    void showFrameNow(const VideoFramePtr& frame);
    void placeCompare();
    QSize compareMovieA() const;
    QSize compareMovieB() const;
    bool compareMousePress(QMouseEvent* event);
    bool compareMouseMove(QMouseEvent* event);
    bool compareMouseRelease(QMouseEvent* event);
    void repaintLayerPixels(const QRect& layerPixels);
    void repaintAll();
    // `strokes` laid out in `layer` over `placement` at `ratio` pixels a point, for a render of another size.
    static const QImage& strokesAtScale(StrokeLayer& layer, const PicturePlacement& placement, qreal ratio,
                                        const QList<Stroke>& strokes);
    QCursor modeCursor() const;

    VideoFramePtr m_frame;
    QImage m_picture;
    QSize m_movieSize;
    QRectF m_viewFrame;
    bool m_fitted = true;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    double m_pixelAspect = 1.0;
    PicturePlacement m_placement;
    PictureGrade m_grade;
    std::shared_ptr<const ColourTransform> m_colour;
    MaskLayout m_mask;
    QColor m_maskColour;
    StrokeLayer m_strokes;
    bool m_drawingsVisible = true;
    QColor m_background = Qt::black;
    bool m_pictureShown = true;
    InteractiveMode m_mode = InteractiveMode::Off;
    bool m_pressed = false;
    QPointF m_dragOrigin;
    QPointF m_panStart;
    float m_flash = 0.0f;
    QPointer<QVariantAnimation> m_flashFade;
    PictureCompositor m_compositor;
    TRVideoSurface* m_surface = nullptr;
    std::unique_ptr<ComparePicture> m_compare;
    CompareCompositor m_compareCompositor;
};
