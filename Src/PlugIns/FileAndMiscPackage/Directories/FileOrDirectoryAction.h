#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// What Create Directory and Delete Directory have in common.
class TFileOrDirectoryAction : public TJQAction {
    QUILLAX_CLASS(TFileOrDirectoryAction, TJQAction);

public:
    QString FileOrDirectory;
    bool Force = false;

    QString GetFormattedDescription() const override;
};

} // namespace Quillax
