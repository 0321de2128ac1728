#include "Core/Actions/Variables/DefineVariableAction.h"

#include "Core/Interfaces/ActionContext.h"
#include "Core/Interfaces/Project.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

/// Whether the run has not given the variable a value of its own that could be kept.
bool StillHasDefault(const TVariant& value, TVariant oldDefault)
{
    if (value.Type() != oldDefault.Type())
        oldDefault = CreateDefaultValue(oldDefault);
    return value.IsNull() || value.IsObject() || value.IsArray() || value.Type() != oldDefault.Type() ||
           value == oldDefault;
}

} // namespace

void TJQDefineVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variable.define").ActionName("Define Variable (Deprecated)");
    type.Help(5240, "DefineVariable.html").Group("Define Variable");
    type.Property("JQVariable", &Self::JQVariable)
        .Caption("New Variable Name")
        .Help("The name of the new variable to define");
    type.List(TInspectorList::Alias, {"VariableType=Variable Type"});
    type.Property("DefaultValue", &Self::DefaultValue)
        .StoredWhen([](Self& action) { return !action.IsPassword(); })
        .HiddenWhen([](Self& action) { return action.IsPassword() && action.GetActionContext(); })
        .Caption("Default Value")
        .Help("The default value to assign to the variable");
    // A password's default is stored only encrypted, as Set Variable stores a password.
    type.Property(
            "Token", [](Self& action) { return action.EncryptString(action.DefaultValue); },
            [](Self& action, const QString& token) { action.DefaultValue = action.DecryptString(token); })
        .StoredWhen([](Self& action) { return action.IsPassword(); })
        .Hidden()
        .NonSearch();
    type.Property("EnvironmentVariable", &Self::EnvironmentVariable)
        .Caption("Environment Variable")
        .Help("Make available as an Windows Environment Variable");
    type.Property("Macro", &Self::Macro)
        .Caption("Is Macro")
        .Help("Macro variables are fully re-evaluated ever time they are used");
    type.Property("Persistent", &Self::Persistent)
        .Caption("Is Persistent")
        .Help("The value of a persistent variable is automatically saved and loaded when the project is closed and "
              "opened");
    type.Property("FailIfAlreadyDefined", &Self::FailIfAlreadyDefined)
        .Caption("Fail if already defined")
        .Help("Fail the action if the variable is already defined");
    type.Property("SetDefaultIfUndefined", &Self::SetDefaultIfUndefined)
        .Caption("Set default if defined")
        .Help("If the variable is already defined, then set it's value to the default value specified");
    type.Property("SetOptionsIfDefined", &Self::SetOptionsIfDefined);
    type.Property("ExpandExpressionBeforeSetting", &Self::ExpandExpressionBeforeSetting)
        .Caption("Expand expression before setting")
        .Help("Determins if the variable value will be expanded or not");
    type.Property("BasicType", &Self::BasicType);
    type.Property("FormatString", &Self::FormatString);
}

bool TJQDefineVariableAction::Execute()
try {
    const auto project = GetActionContext()->GetProject();
    const QString name = ExpandRequired("Variable Name", JQVariable).Value;
    const auto existing = GetVariableNameSpace()->ResolveVariable(name);
    const auto defaultValue = NewDefault(IsPassword() || (existing && existing->GetIsPassword()));
    if (project->GetProjectObjectList()->FindObjectByName(name))
        return Fail("A project object named " + name + " is already defined in this project.");

    if (!existing) {
        Define(*project, name, defaultValue);
        return true;
    }
    if (FailIfAlreadyDefined)
        return Fail("Error: Variable " + name + " is already defined.");
    LogWarning("Warning: Variable " + name + " is already defined.");
    if (SetDefaultIfUndefined)
        ChangeDefault(name, defaultValue);
    if (SetOptionsIfDefined)
        ChangeOptions(*existing);
    return true;
} catch (const EVariableTypeException& error) {
    return Fail(error.Message());
}

TExpandedText TJQDefineVariableAction::NewDefault(bool isPassword) const
{
    if (isPassword)
        return {ExpandExpressionBeforeSetting ? ExpandSecret("Default Value", DefaultValue) : DefaultValue, "*****"};
    return ExpandExpressionBeforeSetting ? Expand("Default Value", DefaultValue)
                                         : TExpandedText{DefaultValue, DefaultValue};
}

void TJQDefineVariableAction::Define(IJQProject& project, const QString& name, const TExpandedText& defaultValue)
{
    project.GetVariables()->AddVariable(name, "Runtime Defined", BasicType, FormatString, defaultValue.Value,
                                        EnvironmentVariable, Macro, Persistent);
    SetVariable(name, defaultValue.Value);
    LogSuccess("New project variable " + name + " defined.");
    if (!defaultValue.Value.isEmpty())
        LogInfo("Default value : " + defaultValue.Masked);
    if (project.GetIsIncluded())
        project.AddRuntimeDefinedVariable(name, BasicType, FormatString, defaultValue.Value, EnvironmentVariable, Macro,
                                          Persistent);
}

void TJQDefineVariableAction::ChangeDefault(const QString& name, const TExpandedText& defaultValue)
{
    LogInfo("Setting default to " + defaultValue.Masked);
    if (StillHasDefault(GetVariableValue(name), GetVariableDefaultValue(name)))
        SetVariable(name, defaultValue.Value);
    SetVariableDefaultValue(name, defaultValue.Value);
}

void TJQDefineVariableAction::ChangeOptions(IVariable& variable)
{
    LogInfo("Setting variable options...");
    LogInfo("Setting Macro to " + BoolToStr(Macro));
    variable.SetIsMacro(Macro);
    LogInfo("Setting Persistent to " + BoolToStr(Persistent));
    variable.SetIsPersistent(Persistent);
    LogInfo("Setting \"Make Available as Environment\" to " + BoolToStr(EnvironmentVariable));
    variable.SetMakeEnv(EnvironmentVariable);
}

} // namespace Quillax
