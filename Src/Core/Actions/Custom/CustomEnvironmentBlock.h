#pragma once

#include "Core/Process/EnvironmentBlock.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

/// The environment of the program that a user-defined action starts, as the action's own code sees and edits it.
class TCustomEnvironmentBlock : public TObject, public IDispatch {
public:
    void Clear();
    void LoadCurrentEnvironmentBlock();
    void AddOrSet(const QString& name, const QString& value);
    void RemoveVariable(const QString& name);

    /// A "Name=Value" line for each variable.
    TStringList PrivateGetEnvironmentVars() const;
    /// Whether one of the four operations above was used.
    bool PrivateGetIsAltered() const { return FIsAltered; }
    /// Applies such lines, which is no alteration.
    void SetEnvironment(const TStringList& lines) { FEnvironmentBlock->ApplyValues(lines); }

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    const TRef<IEnvironmentBlock> FEnvironmentBlock = TEnvironmentBlockFactory::Create();
    bool FIsAltered = false;
};

using ICustomEnvironmentBlock = TCustomEnvironmentBlock;
using ICustomEnvironmentBlockPrivate = TCustomEnvironmentBlock;

} // namespace Quillax
