#include "Core/Process/LineSplitter.h"

namespace Quillax {

void TLineSplitter::Add(QByteArrayView bytes)
{
    Split(FDecoder.Decode(bytes));
}

void TLineSplitter::Finish()
{
    Split(FDecoder.Finish());
    if (!FCurrentLine.isEmpty())
        EndLine({});
}

void TLineSplitter::Split(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t character = text[at].unicode();
        const bool completesBreak = std::exchange(FIsAfterCarriageReturn, character == u'\r') && character == u'\n';
        const bool isShown = character >= u' ' || character == u'\t';
        if (isShown && !FSequence.IsInSequence())
            continue;
        if (FSequence.Takes(character)) {
            FCurrentLine.append(text.sliced(start, at - start));
            start = at + 1;
            continue;
        }
        if (isShown)
            continue;
        const QStringView segment = text.sliced(start, at - start);
        start = at + 1;
        if (completesBreak)
            continue;
        if (character == u'\r' || character == u'\n')
            EndLine(segment);
        else
            FCurrentLine.append(segment).append(character == 0 ? QStringView(u" ") : QStringView());
    }
    FCurrentLine.append(text.sliced(start));
}

void TLineSplitter::EndLine(QStringView tail)
{
    if (FCurrentLine.isEmpty())
        FOnLine(tail);
    else
        FOnLine(std::exchange(FCurrentLine, {}).append(tail));
}

} // namespace Quillax
