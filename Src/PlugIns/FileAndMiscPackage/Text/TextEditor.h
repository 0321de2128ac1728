#pragma once

#include <QString>

namespace Quillax {

/// Replaces stretches of a text from left to right, copying what lies between them once.
class TTextEditor {
public:
    explicit TTextEditor(QString text) : FSource(std::move(text)) {}

    /// `start` counts from 0 in the text as it was given.
    void Replace(qsizetype start, qsizetype length, const QString& replacement)
    {
        if (start > FCopied)
            FResult += QStringView(FSource).sliced(FCopied, start - FCopied);
        FResult += replacement;
        FCopied = start + length;
        FHasReplaced = true;
    }

    bool HasReplaced() const { return FHasReplaced; }
    QString Result() const { return FHasReplaced ? FResult + FSource.sliced(FCopied) : FSource; }

private:
    QString FSource;
    QString FResult;
    qsizetype FCopied = 0;
    bool FHasReplaced = false;
};

} // namespace Quillax
