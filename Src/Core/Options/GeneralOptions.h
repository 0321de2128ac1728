#pragma once

// The core's own options. Each accessor gives null until a host has registered them (see Registration.h).

#include "Core/Interfaces/Types.h"
#include "Core/Options/OptionsObject.h"

namespace Quillax {

/// The kinds of names that the completion of expressions offers.
QUILLAX_ENUM(TJQLumexaListType, zqLocal, zqParameters, zqProject, zqSystem, zqEnvironment, zqPropertySet, zqFileSet,
             zqActionListParameters);
using TJQLumexaListTypes = TSet<TJQLumexaListType>;

class TJQVariableOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQVariableOptions, TJQOptionsObject);

public:
    TJQVariableOptions();

    bool ResetVarsOnRunSelected = true;
    bool ResetVarsOnRunSelectedAndChild = true;
    bool ResetVarsOnRunFromCurrent = false;
    bool ShowCurrentValueInToolTips = false;
    int VariablesEditDlgProjectWidth = 0;
    int VariablesEditDlgSystemWidth = 0;
    int VariablesEditDlgCommentPos = 0;
    bool EnableLumexa = true;
    TJQLumexaListTypes LumexaListTypes =
        TJQLumexaListTypes::All() - TJQLumexaListTypes{TJQLumexaListType::zqParameters};
};

class TJQValidateOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQValidateOptions, TJQOptionsObject);

public:
    TJQValidateOptions();

    bool AutoValidation = true;
    bool ValidateOnRun = true;
    bool ValidateOnRunFrom = true;
    bool ValidateOnRunSel = true;
};

class TJQScriptDebuggerOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQScriptDebuggerOptions, TJQOptionsObject);

public:
    TJQScriptDebuggerOptions();

    bool ScriptDebugging = false;
    bool OptionExplicit = false;
    QString PythonLibraryDir;
    bool AddVariablesToGlobalScope = true;
};

/// Its one value is the process-wide default of `TCryptoUtils`.
class TCryptoOptionsObject : public TJQOptionsObject {
    QUILLAX_CLASS(TCryptoOptionsObject, TJQOptionsObject);

public:
    TCryptoOptionsObject();

    TCryptoAlgorithm GetDefaultCryptoAlgorithm() const;
    void SetDefaultCryptoAlgorithm(TCryptoAlgorithm algorithm);
};

using IJQVariableOptions = TJQVariableOptions;
using IJQValidateOptions = TJQValidateOptions;
using IJQScriptOptions = TJQScriptDebuggerOptions;
using ICryptoOptions = TCryptoOptionsObject;

TRef<IJQVariableOptions> VariableOptions();
TRef<IJQValidateOptions> ValidateOptions();
TRef<IJQScriptOptions> ScriptOptions();
TRef<ICryptoOptions> CryptoOptions();

} // namespace Quillax
