/*
 * Builds a C#Builder project with the C# compiler by copying the project's options into the
 * action's properties at each run. GetCommandLine expands the project path, lets
 * TProjectFileLoader read the file, and then leaves the response file to the C# base class.
 * LoadConfigCompilerOptionsFromProjFile does the mapping from the project's option names.
 */
#include "PlugIns/DotNetFrameWork/Compilers/BorlandCSBuilderProjCompilerAction.h"

#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TDotNetTarget;

void TJQBorlandCSBuilderProjCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.borland.csharp.project")
        .ActionName("Build C# Builder Project")
        .Help(2570, "Plugins/BorlandCSBuilderProjCompiler.html");
    // What C#Builder projects do not know stays out of the stored properties.
    type.Property("CopyConfigFiles").NotStored().Hidden();
}

void TJQBorlandCSBuilderProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TXmlNode& set)
{
    const auto option = [&set](const char* name) { return TProjectFileLoader::GetOptionValueString(name, set); };
    const auto isTrue = [&option](const char* name) { return option(name).toUpper() == "TRUE"; };
    // Text that is not a number reads as 0, so an absent option, "0" and "7" all switch warnings
    // off, while "3" gives level 3.
    const int level = option("Warning").toInt();
    WarningLevel = level >= 1 && level <= 4 ? TDotNetWarningLevels(level) : TDotNetWarningLevels::WarnOff;
    Incremental = isTrue("Incremental");
    DocFile = SlashPath(option("DocumentationFile"));
    RootNameSpace = option("DefaultNamespace");
    Optimize = isTrue("Optimization");
    Checked = isTrue("Overflow");
    CompileUnsafe = isTrue("ivUnsafe");
    WarnAsError = isTrue("WarningAsError");
    Defines = option("Defines");
    OutputFile = option("TargetName");
    const QString type = option("TargetType");
    const std::pair<const char*, TDotNetTarget> targets[] = {
        {"Assembly", Lib}, {"Console", Exe}, {"Module", Module}, {"Windows", WindowsExe}};
    // A type outside the table leaves Target as it was.
    for (const auto& [name, target] : targets)
        if (type == name)
            Target = target;
    MainClass = option("Main");
    Debug = IsOn(set, u"DebugInformation") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
    BaseAddress = set.Attribute(u"BaseAddress");
}

bool TJQBorlandCSBuilderProjCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    QString project;
    if (!TryExpandExpression("ProjectFile", ProjectFile, project, true))
        return false;
    TProjectFileLoader loader(*this, *this);
    const bool loaded = loader.LoadBorlandProjectFile(project);
    // The base class expands ProjectDir to place the response file, so it must be set before that
    // call; setting it after the load keeps it whatever the loader did to the options.
    ProjectDir = ExtractFilePath(project);
    // Calls the grandparent on purpose: the direct parent would load the file again as a Visual
    // Studio project.
    return loaded && TJQCustomCSharpCompilerAction::GetCommandLine(commandLine);
}

} // namespace Quillax
