/*
 * Puts a paint device between a text layout and a page's painter. A painter opened on
 * `TTextOnPage` sends its state and drawing to `TTextFilterEngine`, which repeats them on the page
 * and tests text and pictures against the shown area first. The engine tracks the current
 * transform, since items arrive in local coordinates while the area is in the page's. `SetShown`
 * has to come before the drawing it should govern.
 */
#include "PlugIns/Pdf/Backend/TextOnPage.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace Quillax {

/// Hands each call and each change of state on to the page's painter, but for text and pictures that are not shown.
class TTextFilterEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating some of them, so the calls arrive in
    // their original form.
    explicit TTextFilterEngine(QPainter& page) : QPaintEngine(AllFeatures), FPage(page) {}

    void SetShown(const QRectF& shown) { FShown = shown; }

    // The page's painter is already active and is begun and ended by its owner, so there is
    // nothing to open or close here.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts marked as changed are valid to pass on; the rest of the page painter's
        // state stays as it was.
        const DirtyFlags dirty = state.state();
        // The transform first: a clip is taken in the coordinates of its time.
        if (dirty & DirtyTransform)
            FPage.setTransform(FTransform = state.transform());
        if (dirty & DirtyPen)
            FPage.setPen(state.pen());
        if (dirty & DirtyBrush)
            FPage.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            FPage.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            FPage.setFont(state.font());
        if (dirty & DirtyBackground)
            FPage.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            FPage.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyClipRegion)
            FPage.setClipRegion(state.clipRegion(), state.clipOperation());
        if (dirty & DirtyClipPath)
            FPage.setClipPath(state.clipPath(), state.clipOperation());
        if (dirty & DirtyClipEnabled)
            FPage.setClipping(state.isClipEnabled());
        if (dirty & DirtyHints)
            FPage.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode)
            FPage.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            FPage.setOpacity(state.opacity());
    }

    void drawTextItem(const QPointF& point, const QTextItem& text) override
    {
        // Only the height of the baseline decides, with both edges counted as inside. With an area
        // from 0 to 700, a line whose baseline is at 705 is dropped whole, even if its letters
        // reach above 700.
        const QPointF baseline = FTransform.map(point);
        if (baseline.y() >= FShown.top() && baseline.y() <= FShown.bottom())
            FPage.drawTextItem(point, text);
    }

    void drawRects(const QRectF* rects, int count) override { FPage.drawRects(rects, count); }
    void drawLines(const QLineF* lines, int count) override { FPage.drawLines(lines, count); }
    void drawEllipse(const QRectF& rect) override { FPage.drawEllipse(rect); }
    void drawPath(const QPainterPath& path) override { FPage.drawPath(path); }
    void drawPoints(const QPointF* points, int count) override { FPage.drawPoints(points, count); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // A polyline stays open and unfilled; the other modes close the shape, and only the
        // winding mode needs its own fill rule.
        if (mode == PolylineMode)
            FPage.drawPolyline(points, count);
        else
            FPage.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        if (IsShown(rect))
            FPage.drawPixmap(rect, pixmap, source);
    }

    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        FPage.drawTiledPixmap(rect, pixmap, offset);
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        if (IsShown(rect))
            FPage.drawImage(rect, image, source, flags);
    }

private:
    // Tests the bounding box of the mapped rectangle, so a picture partly inside is drawn whole
    // and left to the page's clip. One that merely touches the edge does not intersect.
    bool IsShown(const QRectF& rect) const { return FTransform.mapRect(rect).intersects(FShown); }

    QPainter& FPage;
    // The last transform given to the page, kept here to map items before they are drawn.
    QTransform FTransform;
    // Empty until `SetShown` is called, and no picture intersects an empty area.
    QRectF FShown;
};

// Both arguments are kept by reference and must outlive this object.
TTextOnPage::TTextOnPage(QPainter& page, const QPaintDevice& metrics)
    : FMetrics(metrics), FEngine(std::make_unique<TTextFilterEngine>(page))
{}

// Defined here, where `TTextFilterEngine` is complete, because the `unique_ptr` in the header sees
// only its declaration.
TTextOnPage::~TTextOnPage() = default;

void TTextOnPage::SetShown(const QRectF& shown)
{
    FEngine->SetShown(shown);
}

QPaintEngine* TTextOnPage::paintEngine() const
{
    return FEngine.get();
}

// Answers with the measures of the real page, so that fonts and line breaks come out as they would
// if the layout painted there directly.
int TTextOnPage::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return FMetrics.width();
    case PdmHeight:
        return FMetrics.height();
    case PdmWidthMM:
        return FMetrics.widthMM();
    case PdmHeightMM:
        return FMetrics.heightMM();
    case PdmNumColors:
        return FMetrics.colorCount();
    case PdmDepth:
        return FMetrics.depth();
    case PdmDpiX:
        return FMetrics.logicalDpiX();
    case PdmDpiY:
        return FMetrics.logicalDpiY();
    case PdmPhysicalDpiX:
        return FMetrics.physicalDpiX();
    case PdmPhysicalDpiY:
        return FMetrics.physicalDpiY();
    case PdmDevicePixelRatio:
        return int(FMetrics.devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        // The scale carries the fraction through an int: a ratio of 1.5 survives here, while the
        // plain ratio above is cut to 1.
        return int(FMetrics.devicePixelRatio() * devicePixelRatioFScale());
    }
    return 0;
}

} // namespace Quillax
