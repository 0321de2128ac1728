/*
 * Builds the text of a run and maps a line of it back to the script it came from, using the number
 * of lines that precede each appended part.
 */
#include "Core/Scripting/Engines/ScriptSource.h"

#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

int CountLineBreaks(const QString& text)
{
    // A CRLF is counted once as each of its characters, so one is taken off again: "a\r\nb\nc"
    // gives 2 + 1 - 1 = 2.
    return int(text.count(u'\n') + text.count(u'\r') - text.count(CRLF));
}

} // namespace

void TScriptSource::Append(const QString& title, const QString& text)
{
    if (text.isEmpty())
        return;
    FText += CRLF + CRLF;
    FSections.push_back({title, CountLineBreaks(FText)});
    FText += text;
}

void TScriptSource::NoteIncludedFile(const QString& fileName, int linesBefore)
{
    FSections.push_back({ProjectGlobalScriptTitle, linesBefore, fileName});
}

const TScriptSource::TSection* TScriptSource::SectionAt(const TScriptPosition& position) const
{
    // Finds the first section that starts beyond the line; the one before it holds the line. This
    // needs the sections in ascending order.
    const auto next = std::ranges::upper_bound(FSections, position.Line, {}, &TSection::LinesBefore);
    return next == FSections.begin() ? nullptr : &next[-1];
}

QString TScriptSource::Location(const TScriptPosition& position) const
{
    const TSection* section = SectionAt(position);
    QStringList lines{section ? Format("In %s, Line: %d", section->Title, position.Line - section->LinesBefore + 1)
                              : Format("Line: %d", position.Line + 1),
                      Format("Char : %d", position.Char + 1)};
    if (section && !section->FileName.isEmpty())
        lines.append("Included file : " + section->FileName);
    return lines.join(CRLF);
}

} // namespace Quillax
