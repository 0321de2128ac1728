#pragma once

// A page's painter that takes only the text that the page shows. For the thread of `OnGuiThread` only.

#include <QPaintDevice>
#include <QRectF>

#include <memory>

class QPainter;

namespace Quillax {

class TTextFilterEngine;

/// Paints through to `page`, which has the measures of `metrics`, but drops each piece of text whose baseline lies
/// outside `shown` (in the page's coordinates), and each picture that falls wholly outside it: a text layout draws a
/// line beyond the area that it is asked for, which the page's clip would hide but not take out of the file.
class TTextOnPage : public QPaintDevice {
public:
    TTextOnPage(QPainter& page, const QPaintDevice& metrics);
    ~TTextOnPage() override;

    void SetShown(const QRectF& shown);
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    const QPaintDevice& FMetrics;
    std::unique_ptr<TTextFilterEngine> FEngine;
};

} // namespace Quillax
