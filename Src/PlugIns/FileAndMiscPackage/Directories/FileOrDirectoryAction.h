#pragma once

#include "Core/ActionBase/MaskedLog.h"

namespace Quillax {

/// What Create Directory and Delete Directory have in common.
class TFileOrDirectoryAction : public TMaskedLog<> {
    QUILLAX_CLASS(TFileOrDirectoryAction, TJQAction);

public:
    QString FileOrDirectory;
    bool Force = false;

    QString GetFormattedDescription() const override;
};

} // namespace Quillax
