/*
 * Registers the VB.NET compiler's options as properties and turns their values into switch lines
 * for the response file. The custom class holds the options and writes the switches, while the
 * derived action publishes them and adds a description and validation. Actions that read a project
 * inherit the same writer, so a switch added in GenerateResponseFile reaches them too. A new
 * option needs its field, its property entry, its reset and its switch kept in step.
 */
#include "PlugIns/DotNetFrameWork/Compilers/VBDotNetCompilerAction.h"

#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"

namespace Quillax {

using enum TVBDotNetOptionCompare;

void TJQCustomVBDotNetCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("Verbose", &Self::Verbose).Public();
    type.Property("TargetCF", &Self::TargetCF).Public();
    type.Property("Imports", &Self::Imports).Public();
    type.Property("RemoveIntChecks", &Self::RemoveIntChecks).Public();
    type.Property("Quiet", &Self::Quiet).Public();
    type.Property("OptionExplicit", &Self::OptionExplicit).Public();
    type.Property("OptionStrict", &Self::OptionStrict).Public();
    type.Property("DelaySign", &Self::DelaySign).Public();
    // The default given here has to agree with the field's initialiser and with ResetOptions.
    type.Property("OptionCompare", &Self::OptionCompare).Default(OptCompareBinary).Public();
    type.Property("KeyContainer", &Self::KeyContainer).Public();
    type.Property("KeyFile", &Self::KeyFile).Public();
}

// RootNameSpace is cleared here although the field is inherited. SDKPath and LibLocations are not
// touched at this level.
void TJQCustomVBDotNetCompilerAction::ResetOptions()
{
    Inherited::ResetOptions();
    Verbose = TargetCF = RemoveIntChecks = Quiet = OptionExplicit = OptionStrict = DelaySign = false;
    Imports.clear();
    OptionCompare = OptCompareBinary;
    KeyContainer.clear();
    KeyFile.clear();
    RootNameSpace.clear();
}

bool TJQCustomVBDotNetCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines)
{
    // Either source is enough: TargetCF is the option itself, while IsCompactFramework is
    // overridden by the project action, which decides by the project file's extension.
    if (TargetCF || IsCompactFramework())
        lines.append("/netcf");
    if (Verbose)
        lines.append("/verbose");
    if (DelaySign)
        lines.append("/delaysign");
    // The chain stops at the first option that fails, and the false return then leaves the earlier
    // switches in the list.
    if (!AddOptionToResponseFile("/imports", "Import namespace", ",", false, lines, {}, Imports) ||
        !AddOptionToResponseFile("/keycontainer", "Key Container", ",", false, lines, {}, KeyContainer) ||
        !AddOptionToResponseFile("/keyfile", "Key File", ",", false, lines, {}, KeyFile, true))
        return false;
    // A flag that is off writes no line, so vbc's own default applies. Binary comparison is that
    // default, which is why only OptCompareText has an entry.
    const std::pair<bool, const char*> flags[] = {{Quiet, "/quiet"},
                                                  {RemoveIntChecks, "/removeintchecks"},
                                                  {OptionExplicit, "/optionexplicit"},
                                                  {OptionStrict, "/optionstrict"},
                                                  {OptionCompare == OptCompareText, "/optioncompare:text"}};
    for (const auto& [isSet, line] : flags)
        if (isSet)
            lines.append(line);
    // The inherited lines come last and are reached only when each option before them succeeded.
    return AddOptionToResponseFile("/sdkpath", "SDK Path", ",", false, lines, {}, SDKPath, true) &&
           AddOptionToResponseFile("/rootnamespace", "Root NameSpace", ",", false, lines, {}, RootNameSpace) &&
           AddMultiplePathsToResponseFile("Library Paths", "libpath", lines, LibLocations) &&
           AddMultiplePathsToResponseFile("Icons", "win32icon", lines, Icon) &&
           AddMultiplePathsToResponseFile("Win32 Resources", "win32resource", lines, Win32Resources) &&
           Inherited::GenerateResponseFile(projectDir, lines);
}

void TJQVBDotNetCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.vb.net")
        .ActionName("Microsoft VB.NET Compiler")
        .Keywords("Visual Basic")
        .Help(2530, "Plugins/VBDotNetCompiler.html");
    // Names are matched as text, so the compiler does not catch a misspelt one. They must equal
    // the registered names, including the spelling of "SupressWarnings".
    for (const char* name :
         {"NoLogo",       "OutputInUTF8",   "Verbose",        "Optimize",        "TargetCF",     "OutputFile",
          "Target",       "Modules",        "DelaySign",      "Imports",         "KeyContainer", "KeyFile",
          "LibLocations", "References",     "Debug",          "SupressWarnings", "Quiet",        "RemoveIntChecks",
          "WarnAsError",  "OptionExplicit", "OptionStrict",   "OptionCompare",   "Defines",      "LinkResources",
          "Resources",    "Icon",           "Win32Resources", "BaseAddress",     "MainClass",    "RecurseDir",
          "RecurseFiles", "RootNameSpace",  "SDKPath",        "Files",           "ProjectDir"})
        type.Publish(name);
}

QString TJQVBDotNetCompilerAction::GetFormattedDescription() const
{
    return PlainCompilerDescription(*this);
}

bool TJQVBDotNetCompilerAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    // The inherited result is taken first and combined last, so both checks run and report their
    // errors even when the first one fails.
    return ValidatePlainCompiler(*this, errors, false) && isValid;
}

} // namespace Quillax
