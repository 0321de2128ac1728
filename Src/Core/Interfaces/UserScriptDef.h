#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"

namespace Quillax {

class TScriptParams;

/// A standalone script is free code without a header.
QUILLAX_ENUM(TJQScriptType, stFunction, stProcedure, stStandalone);

/// A script of an action definition, as an engine runs it.
class IJQUserScriptDef : public virtual IInterface {
public:
    virtual QString GetName() const = 0;
    virtual QString GetScript() const = 0;
    virtual TJQScriptType GetScriptType() const = 0;
    /// With their values for this run. An in-out parameter is a `ptVar` one.
    virtual TScriptParams& GetParams() = 0;
};

} // namespace Quillax
