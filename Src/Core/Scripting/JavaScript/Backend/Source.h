#pragma once

// Scripts use two forms on the system's objects that the language lacks. A pass over the tokens makes them work,
// without moving any line and without changing what plain JavaScript does.
//
// A put in the style of a call:      list.Values("k") = v    becomes    list.$put("Values","k").value = v
//
// A property called like a method:   the engine reads `list.Count` in the same way whether "()" follows or not, so the
// object has to be told. The pass notes how the text uses each member name. Only a name that it uses in both ways is
// rewritten, to say so at each use:  list.Count()             becomes    list[$use("Count",1)]()

#include "Core/Scripting/ActiveScript.h"

#include <unordered_map>

namespace Quillax::JavaScript {

inline const QString PutMemberName = QStringLiteral("$put");
inline const QString UseFunctionName = QStringLiteral("$use");

/// For each member name of the texts so far, whether it is called where nothing says otherwise.
using TMemberUses = std::unordered_map<QString, bool>;

class TSource {
public:
    /// Adds the text's member names to `uses`.
    TSource(const QString& original, TMemberUses& uses);

    const QString& Text() const { return FText; }
    bool NeedsUseFunction() const { return FNeedsUseFunction; }
    /// Where a position of `Text` is in the original. Without a character: the first of the line that is not blank.
    TScriptPosition OriginalPosition(int line, std::optional<int> character) const;
    /// A message that quotes `Text`, with the member names as the original has them.
    QString AsWritten(QString message) const;

private:
    struct TEdit {
        qsizetype Start = 0;
        qsizetype Length = 0;
        QString Replacement;
    };
    class TPass;

    const QString FOriginal;
    QString FText;
    std::vector<TEdit> FEdits;
    bool FNeedsUseFunction = false;
};

} // namespace Quillax::JavaScript
