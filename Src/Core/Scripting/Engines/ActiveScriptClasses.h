#pragma once

#include "Core/Scripting/Engines/ScriptEngine.h"

namespace Quillax {

const TScriptEngineClass& VBScriptEngineClass();
const TScriptEngineClass& JavaScriptEngineClass();

/// The names of the parameters. With `disguiseVarParams` each by-reference one is followed by "_".
QStringList ParameterNames(const TScriptParams& params, bool disguiseVarParams);

} // namespace Quillax
