#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

QUILLAX_ENUM(TJQLine, tlFirst, tlIndex, tlLast);
QUILLAX_ENUM(TJQLineSep, tlsCRLF, tlsCR, tlsLF, tlsTab, tlsCustom);

/// Puts one line or item of a text or a file into a variable.
class TJQTextGetLineAction : public TJQAction {
    QUILLAX_CLASS(TJQTextGetLineAction, TJQAction);

public:
    TJQTextGetLineAction() { ExpandActionLogTitle = false; }

    QString FileName;
    bool UseFile = false;
    QString SourceText;
    TJQLine LineToGet = TJQLine::tlFirst;
    int LineIndex = 0; ///< Counts from 0.
    bool ExpandVars = true;
    TVariableName OutVariable;
    TJQLineSep LineSepType = TJQLineSep::tlsCRLF;
    QChar CustomLineSepChar = u',';

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    QString LoadText();
    QString ItemName() const;
    QChar Separator() const;
    int IndexIn(const QString& text) const;
};

} // namespace Quillax
