#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Reads a file into a variable, and hands each of its lines to a script.
class TJQReadTextFileAction : public TJQAction {
    QUILLAX_CLASS(TJQReadTextFileAction, TJQAction);

public:
    QString FileName;
    TVariableName JQVariable;
    bool PutContentsInVar = false;
    bool EscapeVariables = true;
    bool AllowSharedReading = false; ///< Kept for projects that have it: no other process can bar reading here.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    void AddActionScripts() override;

private:
    void StoreContents(QString& text);
};

} // namespace Quillax
