/*
 * Writes the names and values of variables to the log, either those that exist or a chosen list.
 * LogAll and LogSelected differ in where the names come from and in how a missing variable is
 * treated, and both hand each name to LogValue. That asks ShownValue for the text, which puts a
 * mask in place of passwords, and logs a fallback when the value cannot be read.
 */
#include "PlugIns/FileAndMiscPackage/Variables/LogVariablesAction.h"

#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/ControlEscape.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"
#include "PlugIns/FileAndMiscPackage/Variables/Renaming.h"

namespace Quillax {

void TJQLogVariablesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variables.log").ActionName("Log Variable Values");
    type.Help(6170, "Plugins/LogVariableValues.html").Group("Log Variable Values");
    type.Property("VariablesToLog", &Self::VariablesToLog)
        .ReadOnly()
        .Caption("Variables To Log")
        .Help("A list of all the variables to log");
    // This pair carries the whole list as one text under the hidden VariableStorageString
    // property.
    const auto storedText = [](Self& action) { return action.VariablesToLog.Text(); };
    const auto setStoredText = [](Self& action, const QString& text) { action.VariablesToLog.SetText(text); };
    type.Property("VariableStorageString", storedText, setStoredText).Hidden();
    type.Property("FailIfNotDefined", &Self::FailIfNotDefined)
        .Caption("Fail If Not Defined")
        .Help("Fail the action if a selected variable isn't defined when the action runs");
    type.Property("LogAllVariables", &Self::LogAllVariables)
        .Caption("Log All Variables")
        .Help("Log all variables that exist when the action runs");
}

QString TJQLogVariablesAction::GetFormattedDescription() const
{
    return GetActionName() +
           (LogAllVariables ? " [All Variables]" : " [Variables: " + VariablesToLog.CommaText() + "]");
}

void TJQLogVariablesAction::RenameVariableReference(const QStringList& renames)
{
    VariablesToLog = RenamedInTurn(VariablesToLog.Lines(), renames);
    // A description of the user's that now equals the automatic one gives way to it.
    SetDescription(GetDescription());
}

bool TJQLogVariablesAction::Execute()
{
    LogAllVariables ? LogAll() : LogSelected();
    return Succeed("Success");
}

void TJQLogVariablesAction::LogAll()
{
    LogInfo("All variable values : ");
    TStringList names = GetVariablesList();
    names.Sort();
    for (const QString& name : names)
        LogValue(name, "(Cannot be represented as a string)");
}

void TJQLogVariablesAction::LogSelected()
{
    LogInfo("Current variable values : ");
    for (const QString& entry : TStringList(VariablesToLog)) {
        // An entry may itself contain variables. The first form is used for the lookup, the second
        // in the messages about a missing variable.
        const auto [name, shownName] = Expand("Variable to Log", entry);
        if (name.isEmpty())
            continue;
        // With FailIfNotDefined the first missing variable ends the run; those listed before it
        // have been logged by then.
        if (IsVariableDefined(name))
            LogValue(name, "(Cannot be represented as string)");
        else if (FailIfNotDefined)
            throw EFailAction("Variable " + shownName + " not defined.");
        else
            LogWarning("Variable " + shownName + " not defined.");
    }
}

void TJQLogVariablesAction::LogValue(const QString& name, const QString& fallback)
{
    QString value;
    try {
        // A value that cannot be read costs only its own line, since the exception stops here and
        // the loops go on.
        value = ShownValue(name);
    } catch (const std::exception&) {
        value = fallback;
    }
    LogInfo(name + " = " + ShownEscapedValue(value));
}

QString TJQLogVariablesAction::ShownValue(const QString& name) const
{
    // Checked before anything else, so the value of a password variable is not even fetched here.
    if (IsPasswordVariable(*this, name))
        return SecretMask;
    // A macro is worked out as it is read, and may draw on a password.
    if (const auto variable = GetVariableNameSpace()->ResolveVariable(name); variable && variable->GetIsMacro()) {
        // The two forms differ when something in the macro was masked, and then the masked one is
        // shown. When they are equal, the macro is read below like other variables.
        const TExpandedText expansion = ExpandBothForms(variable->GetDefaultValue(), false);
        if (expansion.Masked != expansion.Value)
            return expansion.Masked;
    }
    return LogAllVariables ? GetVariableAsString(name) : GetVariableValue(name).ToString();
}

} // namespace Quillax
