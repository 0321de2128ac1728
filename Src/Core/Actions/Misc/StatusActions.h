#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Tells a host that shows progress how many steps to expect.
class TJQSetEstimatedProgressTotalAction : public TJQAction {
    QUILLAX_CLASS(TJQSetEstimatedProgressTotalAction, TJQAction);

public:
    QString EstimatedProgressTotal = "100";

    QString GetFormattedDescription() const override { return GetActionName() + " to " + EstimatedProgressTotal; }

protected:
    bool Execute() override;
};

/// Gives the host a line to show about the run, and records it in the run log.
class TJQSetBuildStatusMessage : public TJQAction {
    QUILLAX_CLASS(TJQSetBuildStatusMessage, TJQAction);

public:
    QString StatusMessage;
    bool SetBold = false;
    bool IsBold = false;
    bool SetColour = false;
    int TheColour = 0;

    QString GetFormattedDescription() const override { return GetActionName() + " to \"" + StatusMessage + '"'; }

protected:
    bool Execute() override;
};

} // namespace Quillax
