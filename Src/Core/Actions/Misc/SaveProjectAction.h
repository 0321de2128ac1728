#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Writes the running project to its own file, or a copy of it to another.
class TJQSaveProjectAction : public TJQAction {
    QUILLAX_CLASS(TJQSaveProjectAction, TJQAction);

public:
    bool SaveAs = false;
    QString TargetPath;

    bool CanRunUnderAsync() const override { return false; }
    QString GetFormattedDescription() const override
    {
        return SaveAs ? "Save copy of project as " + TargetPath : GetActionName();
    }

protected:
    bool Execute() override;
};

} // namespace Quillax
