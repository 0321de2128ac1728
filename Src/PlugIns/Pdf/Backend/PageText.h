#pragma once

// The text of a PDF page as lines of words, for the document formats that are written from it.

#include <QRectF>
#include <QString>

#include <vector>

namespace poppler {
class page;
}

namespace Quillax {

struct TTextWord {
    QString Text;
    QRectF Box; ///< Points from the top left of the displayed page.
    double FontSize = 0;
    bool SpaceAfter = false;
};

struct TTextLine {
    std::vector<TTextWord> Words; ///< From left to right.
    QRectF Box;
    double FontSize() const;
    /// The words with blanks where the page has them.
    QString Text() const;
    /// Runs of words split where a gap wider than two letters parts them, as the columns of a table would be.
    std::vector<QString> Cells() const;
};

struct TPageText {
    QSizeF Size;
    std::vector<TTextLine> Lines; ///< From top to bottom.
};

TPageText ReadPageText(const poppler::page& page);

} // namespace Quillax
