/*
 * Builds the text of a parse error from the message and an excerpt that is cut to the bounds of
 * the text.
 */
#include "Core/Lumexa/Parsing/ParseResult.h"

namespace Quillax {

namespace {

constexpr int ExcerptLength = 50;
constexpr QChar Caret = u'\u2038';

/// The characters from one offset up to another, as far as the text has them.
QString Between(QStringView text, qsizetype start, qsizetype end)
{
    start = qBound<qsizetype>(1, start, text.size() + 1);
    end = qBound<qsizetype>(start, end, text.size() + 1);
    return text.sliced(start - 1, end - start).toString();
}

} // namespace

QString DescribeParseError(const QString& message, QStringView text, TTextRange previous, TTextRange current)
{
    // Tokens of 4 and 6 characters leave 40 of the 50, so each side gets 20; tokens that fill the
    // 50 get no margin.
    const int margin = qMax(0, (ExcerptLength - previous.GetLength() - current.GetLength()) / 2);
    const QString before = Between(text, previous.GetStartOffset() - margin, previous.GetEndOffset());
    // Without this test the -1 would be clamped to 1, and the start of the text would appear after
    // the caret.
    const QString after = current.GetStartOffset() == -1
                              ? QString()
                              : Between(text, current.GetStartOffset(), current.GetEndOffset() + margin);
    return "[Expression Error]: " + message + " [" + before + Caret + after + "]";
}

} // namespace Quillax
