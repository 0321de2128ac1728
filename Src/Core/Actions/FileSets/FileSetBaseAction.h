#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/FileSets.h"

namespace Quillax {

/// The base of the actions that work on a file set which another action has defined.
class TFileSetBaseAction : public TJQAction {
    QUILLAX_CLASS(TFileSetBaseAction, TJQAction);

public:
    QString FileSetName; ///< Looked up as it is written.

    /// Without acquiring it, for use outside a run. Null when there is none.
    TRef<IJQFileSet> GetFileSet() const;
    QString GetFormattedDescription() const override { return GetActionName() + " [ " + FileSetName + " ]"; }

protected:
    bool Execute() override;
    /// The work, while no other thread has the set. Whatever it raises is logged under "File set operation failed:".
    virtual bool DoFileSetOperation(IJQFileSet& fileSet) = 0;
};

} // namespace Quillax
