/*
 * Finds the files that a script includes: lines that start with the language's comment sign and
 * USEUNIT, followed by a quoted or bare name.
 */
#include "Core/Scripting/Host/UseUnitParser.h"

#include "Core/Scripting/Host/ScriptSite.h"
#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

bool IsNameCharacter(QChar c)
{
    return IsLetter(c) || IsDigit(c) || QStringView(u".:\\_/-").contains(c);
}

QString UnitName(const QString& text)
{
    if (text.startsWith(u'"'))
        return text.section(u'"', 1, 1);
    // A bare name ends at the first other character, so lib/my tools.js gives lib/my; a name with
    // a space needs quotes.
    return text.left(std::ranges::find_if_not(text, IsNameCharacter) - text.begin());
}

} // namespace

TUseUnitParser::TUseUnitParser(const QString& language) : FMarker(GetComment(language) + u"USEUNIT "_s) {}

QString TUseUnitParser::GetComment(const QString& language)
{
    return SameText(language, VBScriptLanguage) ? u"'"_s : u"//"_s;
}

QStringList TUseUnitParser::GetUsedUnits(const QString& text) const
{
    QStringList units;
    if (!text.contains(FMarker))
        return units;
    // The marker must open the line in this exact case. Repeated names are kept.
    for (const QString& line : SplitLines(text))
        if (line.startsWith(FMarker))
            units.append(UnitName(Trim(line.mid(FMarker.size()))));
    return units;
}

} // namespace Quillax
