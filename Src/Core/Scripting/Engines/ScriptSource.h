#pragma once

#include "Core/Scripting/ActiveScript.h"

namespace Quillax {

/// The text of one run: a procedure, then the scripts that are appended to it. It tells in which of them a line lies.
class TScriptSource {
public:
    explicit TScriptSource(QString procedure) : FText(std::move(procedure)) {}

    const QString& Text() const { return FText; }
    /// An empty text adds nothing.
    void Append(const QString& title, const QString& text);
    /// Notes a file that the host has appended.
    void NoteIncludedFile(const QString& fileName, int linesBefore);

    /// "Line: 3", or "In Project Global Script, Line: 1", and then the character. Each part starts at line 1.
    QString Location(const TScriptPosition& position) const;
    bool IsInProcedure(const TScriptPosition& position) const { return !SectionAt(position); }

private:
    struct TSection {
        QString Title;
        int LinesBefore = 0;
        QString FileName;
    };

    const TSection* SectionAt(const TScriptPosition& position) const;

    QString FText;
    std::vector<TSection> FSections;
};

inline const QString ProjectGlobalScriptTitle = QStringLiteral("Project Global Script");

} // namespace Quillax
