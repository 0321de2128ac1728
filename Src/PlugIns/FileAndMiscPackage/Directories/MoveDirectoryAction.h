#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// It replaces nothing, and never copies to another device.
class TJQMoveDirectoryAction : public TJQAction {
    QUILLAX_CLASS(TJQMoveDirectoryAction, TJQAction);

public:
    QString Directory;
    QString DestinationDirectory; ///< The folder's whole new path.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
};

} // namespace Quillax
