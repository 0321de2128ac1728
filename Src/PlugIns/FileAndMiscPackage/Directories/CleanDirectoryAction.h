#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Deletes all that a folder holds, read-only entries too, and keeps the folder.
class TCleanDirectoryAction : public TJQAction {
    QUILLAX_CLASS(TCleanDirectoryAction, TJQAction);

public:
    QString Directory;
    bool FailIfNoDirectory = true;
    bool EnableDelay = false;

    QString GetFormattedDescription() const override { return "Clean Directory [ " + Directory + " ]"; }

protected:
    bool Execute() override;
};

} // namespace Quillax
