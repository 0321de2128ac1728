#include "Core/Serialization/DSL/Types.h"

#include "Platform/Text/LowerText.h"

#include <algorithm>

namespace Quillax {
namespace {

using enum TDSLTokenKind;

constexpr std::pair<QStringView, TDSLTokenKind> Keywords[] = {{u"end", tkEnd},
                                                              {u"begin", tkBegin},
                                                              {u"endscript", tkEndScript},
                                                              {u"beginscript", tkBeginScript},
                                                              {u"project", tkProject}};

/// The backslash has to come first, in both directions.
const QString EscapeSequences[] = {u"\\\\"_s, u"\\\""_s, u"\\+"_s, u"\\="_s, u"\\>"_s};

} // namespace

TDSLTokenKind GetKeyword(QStringView word, bool allowProject)
{
    // Every word of a project is asked: the keywords are in lower case, and the comparison folds only the word.
    for (const auto& [keyword, kind] : Keywords)
        if (SameAsLowerText(word, keyword))
            return kind == tkProject && !allowProject ? tkText : kind;
    return tkText;
}

QString EscapeString(QString text)
{
    for (const QString& sequence : EscapeSequences)
        text.replace(sequence.back(), sequence);
    return text;
}

QString UnEscapeString(QStringView text)
{
    // Most values hold no backslash. For texts as short as a project's values an inline loop tells so in a fraction
    // of the time that the library's search took.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'\\'; }))
        return text.toString();
    QString result = text.toString();
    for (const QString& sequence : EscapeSequences)
        result.replace(sequence, sequence.back());
    return result;
}

} // namespace Quillax
