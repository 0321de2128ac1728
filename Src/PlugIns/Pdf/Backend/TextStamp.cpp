/*
 * Draws one text over chosen pages of a PDF and returns the new file. `StampText` checks the page
 * numbers, then takes the pages in turn: `DisplayedSize` gives the size as the reader sees it, a
 * text layer of that size is made on the GUI thread or reused, and `PlaceOverlay` adds it to the
 * page as a form. The file is written once, after the last page.
 */
#include "PlugIns/Pdf/Backend/TextStamp.h"

#include "Platform/Base/Exception.h"
#include "PlugIns/Pdf/Backend/GuiThread.h"
#include "PlugIns/Pdf/Backend/QpdfFiles.h"
#include "PlugIns/Pdf/Backend/TextLayout.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>

namespace Quillax {

namespace {

/// The size of a page as it is displayed, in points.
QSizeF DisplayedSize(QPDFPageObjectHelper& page)
{
    const QPDFObjectHandle::Rectangle box = page.getCropBox().getArrayAsRectangle();
    const QSizeF size(box.urx - box.llx, box.ury - box.lly);
    QPDFObjectHandle rotation = page.getAttribute("/Rotate", false);
    // Brings negative and large angles into 0 to 359: -90 becomes 270, and 450 becomes 90. A
    // quarter turn either way swaps width and height.
    const int degrees = rotation.isInteger() ? int(((rotation.getIntValue() % 360) + 360) % 360) : 0;
    return degrees == 90 || degrees == 270 ? size.transposed() : size;
}

/// Draws the overlay's page, as a form, over everything on the page. qpdf turns it against the page's rotation, so
/// that it stands upright where the page is shown.
void PlaceOverlay(QPDF& document, QPDFPageObjectHelper& page, QPDFObjectHandle form)
{
    // Asks for a copy if the dictionary is shared, so that the name added below does not turn up
    // in other pages' resources.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 1;
    // Takes a name that the page does not use yet, so an existing form or picture is not replaced.
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    const std::string placement =
        page.placeFormXObject(form, name, page.getCropBox().getArrayAsRectangle(), true, true, true);
    // The page's own content is enclosed in `q` and `Q`, so a transform or clip it leaves behind
    // cannot shift or hide the overlay that follows.
    page.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
    page.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\n" + placement), false);
}

} // namespace

QByteArray StampText(const QByteArray& pdf, const TTextPlacement& text)
{
    QByteArray stamped;
    WithQpdf([&] {
        TQpdfInput input = ReadQpdf(pdf, "input PDF file");
        QPDF& document = *input.Document;
        const std::vector<QPDFObjectHandle> pages = document.getAllPages();
        // All numbers are checked before any page is changed or any layer laid out.
        for (const int number : text.Pages)
            if (number > int(pages.size()))
                throw Exception(QString("Page %1 is beyond the end of the document, which has %2 pages")
                                    .arg(number)
                                    .arg(pages.size()));

        // One overlay a page size; the pages of a size share its form.
        std::map<std::pair<double, double>, std::pair<TQpdfInput, QPDFObjectHandle>> overlays;
        // Numbers count from 1. A page listed twice is stamped twice.
        for (const int number : text.Pages) {
            QPDFPageObjectHelper page(pages[std::size_t(number - 1)]);
            const QSizeF size = DisplayedSize(page);
            // The key is the displayed size, so an upright 595 x 842 page and an 842 x 595 page
            // turned by 90 share one layer.
            auto overlay = overlays.find({size.width(), size.height()});
            if (overlay == overlays.end()) {
                QByteArray bytes;
                OnGuiThread([&] { bytes = TextOverlay(text.Html, size, text.X, text.Y); });
                TQpdfInput layer = ReadQpdf(bytes, "text overlay");
                QPDFObjectHandle form =
                    QPDFPageObjectHelper(layer.Document->getAllPages().front()).getFormXObjectForPage();
                // A copied stream may still draw its data from the file it came from, so the layer
                // is stored beside the copy and lives in the map until `WriteQpdf` is done.
                QPDFObjectHandle copy = document.copyForeignObject(form);
                overlay =
                    overlays.emplace(std::pair{size.width(), size.height()}, std::pair{std::move(layer), copy}).first;
            }
            PlaceOverlay(document, page, overlay->second.second);
        }
        stamped = WriteQpdf(document);
    });
    return stamped;
}

} // namespace Quillax
