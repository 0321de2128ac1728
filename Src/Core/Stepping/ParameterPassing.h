#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/Forward.h"

#include <functional>

namespace Quillax {

class IMessageChannel;
class TTargetParameter;
class TTargetParamValue;

/// Carries values between a caller's variables and the parameters of the action list that it calls.
struct TParameterPassing {
    TRef<IJQProject> Project;
    TRef<IVariableNameSpace> CallerVariables;
    TRef<IMessageChannel> VariableChannel;
    std::function<void(const QString& text, TStatusTag tag)> Log;

    // Both raise `ETargetParameterException`.

    /// Puts every parameter back to its default, then sets those that `values` names.
    void PassIn(const TTarget& list, const TTargetParamValueList& values) const;
    /// False when one of the out variables could not be set; the others are set all the same.
    bool PassOut(const TTarget& list, const TTargetParamValueList& values) const;

private:
    void ResetParameters(const TTarget& list) const;
    void SetParameter(TTargetParameter& parameter, const TTargetParamValue& value) const;
    bool SetOutVariable(const TTarget& list, const TTargetParamValue& value) const;
};

} // namespace Quillax
