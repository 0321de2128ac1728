#pragma once

#include "Core/Actions/FlowControl/FlowControlAction.h"

namespace Quillax {

/// Expands one value for the Case actions below it to test.
class TJQSwitchAction : public TJQFlowControlAction, public IJQSwitchAction {
    QUILLAX_CLASS(TJQSwitchAction, TJQFlowControlAction);

public:
    QString SwitchValue;
    bool AllowBlankValue = false;

    bool TestValue(const QString& value, bool useRegex) override;
    bool CaseFound() const override { return FCaseFound; }

    TJQActionType GetActionType() const override { return TJQActionType::atSwitchAction; }
    bool GetIsErrorFatal() const override { return false; }
    QString GetFormattedDescription() const override { return "Switch [" + SwitchValue + ']'; }

protected:
    bool Execute() override;

private:
    QString FValue;
    bool FCaseFound = false;
};

} // namespace Quillax
