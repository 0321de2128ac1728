#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace Quillax::PagePieces {

/// The long texts of a page's rows, kept on disk while their rows go through the style sheet: a row's document has
/// a mark in place of each, and the mark in the row's piece becomes the text, made a part at a time. The style sheet
/// must show a message's text whole or not at all, as the installed ones do.
class TLongTexts {
public:
    using TRender = std::function<QByteArray(QString document)>;
    using TOutput = std::function<void(const QByteArray&)>;

    /// Beyond this many characters a message's text is set aside.
    static constexpr qsizetype Limit = 65536;

    /// The texts wait in a file without a name in the folder, or in the temporary folder where it takes none.
    TLongTexts(const QString& folder, TRender render);
    ~TLongTexts();
    TLongTexts(const TLongTexts&) = delete;
    TLongTexts& operator=(const TLongTexts&) = delete;

    /// Starts a text that is set aside, and answers the mark that stands for it.
    QString Begin();
    /// Adds to the text that was begun last.
    void Add(const QString& text);
    /// Writes the piece, with each mark's text where the mark is.
    void Write(const QByteArray& piece, const TOutput& output);
    /// Whether the piece holds a mark.
    bool HasMark(const QByteArray& piece) const;
    /// Forgets the texts, once no piece to come holds their marks.
    void Clear();

private:
    struct TSpan {
        qint64 Offset, Length; ///< In bytes of UTF-16.
    };

    void WriteText(const TSpan& span, const TOutput& output);
    QByteArray Shown(const QString& part) const;

    int FFile = -1;
    TRender FRender;
    QString FToken;
    std::vector<TSpan> FTexts;
    qint64 FEnd = 0;
};

} // namespace Quillax::PagePieces
