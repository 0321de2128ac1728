/*
 * Builds the "gacutil.exe" command lines for installing an assembly, uninstalling one and handling
 * the download cache. The shared base puts the force and reference switches on the line first;
 * install and uninstall call it and then append their own switch with its value. In these two,
 * description, validation and command line choose the assembly source by the same flags in the
 * same order, so a new source has to be added to all three. The list action goes its own way and
 * emits a single switch.
 */
#include "PlugIns/DotNetFrameWork/GAC/GACActions.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TQuoted;

void TJQGACAction::Describe(TClassBuilder<Self>& type)
{
    type.ActionName("GAC Util");
    type.Property("AssemblyName", &Self::AssemblyName);
    type.Property("AssemblyPath", &Self::AssemblyPath);
    type.Property("AssemblyListFile", &Self::AssemblyListFile);
    type.Property("UseListFile", &Self::UseListFile);
    type.Property("Force", &Self::Force);
    type.Property("ReferenceCount", &Self::ReferenceCount);
    type.Property("RefScheme", &Self::RefScheme);
    type.Property("RefID", &Self::RefID);
    type.Property("RefDescription", &Self::RefDescription);
}

// The assignments follow the inherited call, so that they win over whatever it sets.
void TJQGACAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    OverrideSDKDefault = false;
    ReferenceCount = false;
    Force = false;
}

// Adds the switches that install and uninstall have in common, and returns false as soon as one
// reference value cannot be expanded. With `Force` and `ReferenceCount` both off it adds nothing
// and still succeeds.
bool TJQGACAction::GetCommandLine(TCommandLine& commandLine)
{
    if (Force)
        commandLine.AddArgument("/f", {}, qtDouble);
    if (!ReferenceCount)
        return true;
    // All three values are expanded before "/r" is added, so a failure does not leave that switch
    // on the line without its values.
    QString scheme, id, description;
    if (!TryExpandExpression("Scheme", RefScheme, scheme, true) || !TryExpandExpression("ID", RefID, id, true) ||
        !TryExpandExpression("Description", RefDescription, description, true))
        return false;
    // Each value is an argument of its own, so that blanks and quotes in it reach the tool as they are.
    commandLine.AddArgument("/r", {}, qtDouble);
    // The tool reads the three by position, so their order matters: FILEPATH, then C:\App\app.exe,
    // then My App.
    for (const QString& value : {scheme, id, description})
        commandLine.AddArgument({}, value, qtDouble);
    return true;
}

// On an action named "GAC Install", the kind "Assembly Path" and the text "C:\Lib\A.dll" give "GAC
// Install [ Assembly Path: C:\Lib\A.dll ]". Callers pass the property as stored, with its
// expressions unexpanded.
QString TJQGACAction::Described(const char* kind, const QString& text) const
{
    return GetActionName() + " [ " + kind + ": " + text + " ]";
}

void TGACInstallAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.gac.install").ActionName("GAC Install").Help(2630, "Plugins/GACInstall.html");
}

QString TGACInstallAction::GetFormattedDescription() const
{
    return UseListFile ? Described("Assembly List", AssemblyListFile) : Described("Assembly Path", AssemblyPath);
}

bool TGACInstallAction::GetCommandLine(TCommandLine& commandLine)
{
    if (!Inherited::GetCommandLine(commandLine))
        return false;
    if (UseListFile)
        return AddExpanded(commandLine, "/il", "Assembly Listfile", AssemblyListFile, true);
    return AddExpanded(commandLine, "/i", "Assembly Path", AssemblyPath, true);
}

// The inherited check runs first but is joined last, so a missing file or path is reported even
// when the inherited part has already failed.
bool TGACInstallAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    if (UseListFile)
        return errors.Require(AssemblyListFile, "List File", "Assembly list file has not been set") && isValid;
    return errors.Require(AssemblyPath, "Assembly Path", "Assembly path has not been set") && isValid;
}

void TGACUninstallAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.gac.uninstall").ActionName("GAC Uninstall").Help(2640, "Plugins/GACUninstall.html");
    type.Property("UseAssemblyPath", &Self::UseAssemblyPath);
}

QString TGACUninstallAction::GetFormattedDescription() const
{
    if (UseListFile)
        return Described("Assembly List", AssemblyListFile);
    return UseAssemblyPath ? Described("Assembly Path", AssemblyPath) : Described("Assembly Name", AssemblyName);
}

// The list file wins over the path, and the path over the name. A field that the flags do not
// choose is ignored, even when it is filled in.
bool TGACUninstallAction::GetCommandLine(TCommandLine& commandLine)
{
    if (!Inherited::GetCommandLine(commandLine))
        return false;
    if (UseListFile)
        return AddExpanded(commandLine, "/ul", "Assembly Listfile", AssemblyListFile, true);
    if (UseAssemblyPath)
        return AddExpanded(commandLine, "/u", "Assembly Path", AssemblyPath, true);
    return AddExpanded(commandLine, "/u", "Assembly", AssemblyName, true);
}

// Requires just the one field that `GetCommandLine` reads under the same flags; the other two may
// stay empty.
bool TGACUninstallAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    if (UseListFile)
        return errors.Require(AssemblyListFile, "List File", "Assembly list file has not been set") && isValid;
    if (UseAssemblyPath)
        return errors.Require(AssemblyPath, "Assembly Path", "Assembly path has not been set") && isValid;
    return errors.Require(AssemblyName, "Assembly Name", "Assembly name has not been set") && isValid;
}

void TGACListAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.gac.list").ActionName("GAC Download Cache").Help(2650, "Plugins/GACList.html");
    type.Property("DeleteDownloadCache", &Self::DeleteDownloadCache);
}

// Leaves out the inherited call, so `Force` and `ReferenceCount` have no effect here. "/cdl"
// deletes the cache and "/ldl" lists it.
bool TGACListAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.AddArgument(DeleteDownloadCache ? "/cdl" : "/ldl", {}, qtDouble);
    return true;
}

} // namespace Quillax
