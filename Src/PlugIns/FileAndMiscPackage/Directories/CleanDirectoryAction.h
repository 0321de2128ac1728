#pragma once

#include "Core/ActionBase/MaskedLog.h"

namespace Quillax {

/// Deletes all that a folder holds, read-only entries too, and keeps the folder.
class TCleanDirectoryAction : public TMaskedLog<> {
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
