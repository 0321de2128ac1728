/*
 * Shortens long values for messages and keeps a count of what was left out. `ShownValue` picks the
 * cut with `ShownValueCut` and builds the text with `ShownHead`; a text that already has that form
 * passes unchanged, so showing twice does not add a second count.
 */
#include "Platform/Text/ShownValue.h"

#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {

namespace {

// Both pieces are written by `ShownHead` and recognised by `IsShownAlready`, so the two stay in
// step through these constants.
const QString Ellipsis = u" \u2026 ("_s;
const QString MoreCharacters = u" more characters)"_s;

/// Whether the text is the shown form of a longer one already, which keeps the count of that one.
bool IsShownAlready(QStringView text)
{
    if (!text.endsWith(MoreCharacters))
        return false;
    const qsizetype count = text.lastIndexOf(Ellipsis);
    const qsizetype digits = count + Ellipsis.size();
    const qsizetype end = text.size() - MoreCharacters.size();
    return count >= 0 && count <= ShownValueLimit && digits < end &&
           std::ranges::all_of(text.sliced(digits, end - digits), [](QChar c) { return c.isDigit(); });
}

} // namespace

qsizetype ShownValueCut(QStringView value, qsizetype limit)
{
    qsizetype cut = limit;
    // Reads the character at the cut itself, so the value must be longer than the limit.
    if (cut > 0 && value[cut - 1].isHighSurrogate() && value[cut].isLowSurrogate())
        --cut;
    // An escape such as `\x1B` has four characters, so one that the cut would split begins at most
    // three before it.
    for (qsizetype start = std::max<qsizetype>(cut - 3, 0); start < cut; ++start)
        if (EscapedControlAt(value.sliced(start)) >= 0)
            return start;
    return cut;
}

QString ShownValue(const QString& value)
{
    if (value.size() <= ShownValueLimit || IsShownAlready(value))
        return value;
    // A plain value of 5000 characters keeps 4096 and ends in " … (904 more characters)".
    const qsizetype cut = ShownValueCut(value);
    return ShownHead(value.first(cut), value.size() - cut);
}

QString ShownHead(const QString& head, qsizetype rest)
{
    return head + Ellipsis + QString::number(rest) + MoreCharacters;
}

} // namespace Quillax
