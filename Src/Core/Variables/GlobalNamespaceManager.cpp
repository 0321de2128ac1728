/*
 * Builds the program-wide namespaces of environment and system variables and copies them into the
 * namespaces of callers. The constructor captures the environment and fills both; each reload then
 * puts fresh clones into the target, so that changes made there do not reach the shared variables.
 * A new set is prepared in full before the target is locked and its content replaced. The two name
 * checks at the end use fixed lists and none of this state.
 */
#include "Core/Variables/GlobalNamespaceManager.h"

#include "Core/Object/IoC.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/Environment.h"
#include "Platform/System/SystemFacts.h"

namespace Quillax {

namespace {

// Names and comments point at literals, while a default value may be computed at run time and so
// needs a string of its own.
struct TSystemVariable {
    const char* Name;
    QString DefaultValue;
    const char* Comment;
};

/// Those that belong to a project or a run start blank here, and are set in each application instance's clone.
std::vector<TSystemVariable> BuiltInVariables()
{
    // These four descriptions are each used twice, for a plain name and for the same name with the
    // prefix OV.
    const char* const projectDir = "The directory where the currently running Orvanta project is located";
    const char* const projectExt = "The extension of the currently running Orvanta project.";
    const char* const projectFile = "The file name, without extension, of the currently running Orvanta project file";
    const char* const projectFileName = "The full file name of the currently running Orvanta project file";
    // Defaults are given as text, also for booleans and counts. The folders and the elevation are
    // read during this call, so OVSTARTINGDIR is the launch folder only if the manager is created
    // before the program changes its current folder.
    return {
        {"DOSCMD", "/bin/sh",
         "The full path to the Windows Command Shell (DOS command interpreter). This is used internally by Orvanta"},
        {"IS64BITOS", "True", "Boolean - True if Orvanta is running on a 64bit OS"},
        {"PROGRAMFILESX64", "/opt",
         "String - the value of the 64bit Program files on 64bit OS, same as PROGRAMFILESX86 on 32bit OS"},
        {"PROGRAMFILESX86", "/opt",
         "String - the value of the 32bit Program files on 64bit OS, same as PROGRAMFILESX64 on 32bit OS"},
        {"ISINCLUDEDPROJECT", "False",
         "Boolean - True if the current project is being run as a child project via the "
         "\"Include Orvanta Project\" action"},
        {"OVCALLINGPROJECT", "",
         "String - The name of the project which called this one. Blank if this is not an included project."},
        {"OVCALLINGTARGETID", "", "String - The id of the calling target. Blank if this is not an included project."},
        {"ISAUTORUN", "False",
         "Boolean - True if the build is being run automatically from the /r IDE command line parameter, "
         "or if the project is being run under DEVID.EXE"},
        {"ISCONSOLE", "False", "Boolean - True if the build is being run from the console under DEVID.EXE"},
        {"ISINTERACTIVE", "True", "Boolean - True if the build is being run under the Orvanta IDE"},
        {"RUNTYPE", "0",
         "When running in the IDE, specifies the type of run. Possible values are script constants btFull [full run], "
         "btFromCurrent [run from current action], btSelected [only selected actions] or btSelectedAndChilren "
         "[selected actions and child actions]"},
        {"ORVANTADIR", IncludeTrailingPathDelimiter(ProgramFolder()), "The directory in which Orvanta is installed"},
        {"PROJECTDIR", "", projectDir},
        {"PROJECTEXT", "", projectExt},
        {"OVPROJECT", "", "The full path to the currently running Orvanta project file"},
        {"IGNOREDERRORS", "0",
         "Integer - The number of ignored actions in error for projects that share variable namespaces"},
        {"ERRORCOUNT", "0", "Integer - The number of actions in error for projects that share variable namespaces"},
        {"OVIGNOREDRUNERRORS", "0", "Integer - The number of ignored actions in error during the build"},
        {"OVRUNERRORS", "0", "Integer - The number of actions in error during the build"},
        {"PROJECTFILE", "", projectFile},
        {"PROJECTFILENAME", "", projectFileName},
        {"OVISELEVATED", IsSuperUser() ? "-1" : "0", "Is Orvanta running elevated."},
        {"OVSTARTINGDIR", CurrentFolder(), "The current directory when Orvanta was launched."},
        {"OVPROJECTFILE", "", projectFile},
        {"OVPROJECTFILENAME", "", projectFileName},
        {"OVPROJECTDIR", "", projectDir},
        {"OVPROJECTEXT", "", projectExt},
        {"OVVERSION", ProductVersion(), "The version of Orvanta this project is running under"},
    };
}

/// Other threads see the old variables or the new ones, never a part of them.
void ReplaceVariables(IVariableNameSpace& target, const TVariableList& variables)
{
    target.Lock();
    // Runs on every way out, so an exception while variables are added does not leave the
    // namespace locked.
    const TFinally unlock([&] { target.Unlock(); });
    target.Clear();
    for (const auto& variable : variables)
        target.AddVariable(variable);
}

TVariableList ClonesOf(const IVariableNameSpace& nameSpace)
{
    // The list is a copy but its entries still refer to the shared variables, so each entry is
    // replaced by a clone. The namespace keeps its originals.
    TVariableList variables = nameSpace.Variables();
    for (auto& variable : variables)
        variable = variable->Clone();
    return variables;
}

} // namespace

TGlobalVariablesNamespaceManager::TGlobalVariablesNamespaceManager()
    : FEnvironmentStartValues(TEnvironment::Variables()),
      FEnvironmentVariables(Create<TVariableNamespace>("Environment", TVariableScope::vtEnvironment)),
      FSystemVariables(Create<TVariableNamespace>("Application", TVariableScope::vtSystem))
{
    // Needs the start values, which the initializers above have already captured.
    FillEnvironmentNamespace();
    CreateSystemVariables();
}

void TGlobalVariablesNamespaceManager::FillEnvironmentNamespace()
{
    // The whole list is built before ReplaceVariables takes the lock, so other threads wait only
    // for the exchange.
    TVariableList variables;
    variables.reserve(FEnvironmentStartValues.size());
    const QString groupName = u"Environment"_s;
    for (const auto& [name, value] : FEnvironmentStartValues) {
        const auto& variable = variables.emplace_back(Create<TVariable>());
        variable->SetName(name);
        variable->SetGroupName(groupName);
        variable->SetVariableType(TVariableType::btString);
        variable->SetVariableScope(TVariableScope::vtEnvironment);
        variable->SetDefaultValue(value);
        // Comes last, when the type, scope and default value are all in place.
        variable->Reset();
    }
    ReplaceVariables(*FEnvironmentVariables, variables);
}

void TGlobalVariablesNamespaceManager::CreateSystemVariables()
{
    // Added apart from the table because it names its own group and type, for which the entries of
    // the table have no fields.
    FSystemVariables->AddSystemVariable("SYSDIR", "System", TVariableType::btVariant, "/usr/bin",
                                        "The Windows System Directory, eg. \"D:\\WINNT\\System32\"");
    for (const TSystemVariable& variable : BuiltInVariables())
        FSystemVariables->AddSystemVariable(variable.Name, variable.DefaultValue, variable.Comment);
}

void TGlobalVariablesNamespaceManager::ReloadEnvironmentVariables(IVariableNameSpace& variableNameSpace)
{
    // Rebuilds the shared namespace from the values captured by the constructor, which drops
    // changes made to it since. Later changes to the environment of the process are not picked up
    // here.
    FillEnvironmentNamespace();
    // The argument is evaluated first, so the clones are ready before the target is locked and
    // cleared.
    ReplaceVariables(variableNameSpace, ClonesOf(*FEnvironmentVariables));
}

void TGlobalVariablesNamespaceManager::ReloadSystemVariables(IVariableNameSpace& variableNameSpace)
{
    // Unlike the environment, the shared system variables are not rebuilt first: the clones start
    // from their present state.
    ReplaceVariables(variableNameSpace, ClonesOf(*FSystemVariables));
}

TRef<IGlobalVariableNameSpaceManager> TCoreGlobalVariableNamespaceManager::Service()
{
    return TCoreIoC::Resolve<IGlobalVariableNameSpaceManager>();
}

bool IsProtectedVariable(const QString& name)
{
    // Compares whole names without regard to case: "ProjectDir" is protected, "PROJECTDIR2" is
    // not.
    return MatchText(name, {u"RUNTYPE", u"ORVANTADIR", u"PROJECTDIR", u"OVPROJECT", u"PROJECTFILE", u"PROJECTFILENAME",
                            u"IGNOREDERRORS", u"ERRORCOUNT", u"PROJECTEXT", u"OVRUNERRORS", u"OVIGNOREDRUNERRORS"});
}

bool IsReservedWord(const QString& name)
{
    // Case does not matter here either. The first two are the names that the constructor gives to
    // its namespaces.
    return MatchText(name, {u"Environment", u"Application", u"Project", u"Local"});
}

} // namespace Quillax
