#include "Core/Options/GeneralOptions.h"

#include "Core/Object/PropertyText.h"
#include "Core/Options/OptionsService.h"
#include "Core/Utils/Crypto.h"

namespace Quillax {

namespace {

TOptionsIdentity UserOptions(const QString& name, const QString& key, const QString& oldKey = {})
{
    return {"Orvanta", name, key, TJQOptionType::ktUser, oldKey};
}

const TPropertyInfo& ListTypesProperty()
{
    return *TJQVariableOptions::StaticClassInfo().FindProperty(u"LumexaListTypes");
}

/// Older versions had one more kind.
void ReadListTypes(TJQVariableOptions& options, QString text)
{
    SetPropAsString(options, ListTypesProperty(), text.remove("zqUser,").remove(",zqUser").remove("zqUser"));
}

} // namespace

TJQVariableOptions::TJQVariableOptions() : TJQOptionsObject(UserOptions("Variables", "Variables")) {}

void TJQVariableOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("ResetVarsOnRunSelected", &Self::ResetVarsOnRunSelected);
    type.Property("ResetVarsOnRunSelectedAndChild", &Self::ResetVarsOnRunSelectedAndChild);
    type.Property("ResetVarsOnRunFromCurrent", &Self::ResetVarsOnRunFromCurrent).Default(true);
    type.Property("ShowCurrentValueInToolTips", &Self::ShowCurrentValueInToolTips);
    type.Property("VariablesEditDlgProjectWidth", &Self::VariablesEditDlgProjectWidth);
    type.Property("VariablesEditDlgSystemWidth", &Self::VariablesEditDlgSystemWidth);
    type.Property("VariablesEditDlgCommentPos", &Self::VariablesEditDlgCommentPos).Default(85);
    type.Property("EnableLumexa", &Self::EnableLumexa);
    type.Property("LumexaListTypes", &Self::LumexaListTypes)
        .StoredForm([](Self& options) { return GetPropAsString(options, ListTypesProperty()); }, &ReadListTypes);
}

TJQValidateOptions::TJQValidateOptions() : TJQOptionsObject(UserOptions("Validation", "Validation")) {}

void TJQValidateOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("AutoValidation", &Self::AutoValidation);
    type.Property("ValidateOnRun", &Self::ValidateOnRun);
    type.Property("ValidateOnRunFrom", &Self::ValidateOnRunFrom).NotStored();
    type.Property("ValidateOnRunSel", &Self::ValidateOnRunSel);
}

TJQScriptDebuggerOptions::TJQScriptDebuggerOptions()
    : TJQOptionsObject(UserOptions("Script Options", "Scripting", "Orvanta_General"))
{}

void TJQScriptDebuggerOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("ScriptDebugging", &Self::ScriptDebugging)
        .StoredAs("EnableScriptDebugging")
        .OlderName("DebugDisplayScriptError")
        .Default(true);
    type.Property("OptionExplicit", &Self::OptionExplicit);
    type.Property("PythonLibraryDir", &Self::PythonLibraryDir);
    type.Property("AddGlobalVars", &Self::AddVariablesToGlobalScope).StoredAs("AddVariablesToGlobalScope");
}

TCryptoOptionsObject::TCryptoOptionsObject() : TJQOptionsObject(UserOptions("Encryption", "Orvanta\\Encryption")) {}

void TCryptoOptionsObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("DefaultCryptoAlgorithm", &Self::GetDefaultCryptoAlgorithm, &Self::SetDefaultCryptoAlgorithm)
        .Default(TCryptoAlgorithm::Blowfish);
}

TCryptoAlgorithm TCryptoOptionsObject::GetDefaultCryptoAlgorithm() const
{
    return TCryptoUtils::DefaultAlgorithm();
}

void TCryptoOptionsObject::SetDefaultCryptoAlgorithm(TCryptoAlgorithm algorithm)
{
    TCryptoUtils::SetDefaultAlgorithm(algorithm);
}

TRef<IJQVariableOptions> VariableOptions()
{
    return FindOptions<TJQVariableOptions>();
}

TRef<IJQValidateOptions> ValidateOptions()
{
    return FindOptions<TJQValidateOptions>();
}

TRef<IJQScriptOptions> ScriptOptions()
{
    return FindOptions<TJQScriptDebuggerOptions>();
}

TRef<ICryptoOptions> CryptoOptions()
{
    return FindOptions<TCryptoOptionsObject>();
}

} // namespace Quillax
