#pragma once

// The lines of a text as views, for texts that may be too long to copy. CR LF, LF and CR each end a line.

#include <QStringView>

namespace Quillax {

/// Hands over each line that a break ends, and answers what follows the last break.
template <class TVisit>
QStringView ForEachEndedLine(QStringView text, TVisit visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        visit(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return text.sliced(start);
}

/// A break at the very end starts no further line, and an empty text has none.
template <class TVisit>
void ForEachLine(QStringView text, TVisit visit)
{
    if (const QStringView rest = ForEachEndedLine(text, visit); !rest.isEmpty())
        visit(rest);
}

} // namespace Quillax
