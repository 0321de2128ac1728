#include "PlugIns/DotNetFrameWork/NUnit/NUnitAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Scripting/BuildContext/VeltraneContext.h"
#include "Core/Utils/Files.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

#include <cmath>

namespace Quillax {

using enum TNUnitVersion;
using enum TQuoted;

void TJQNUnitAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.nunit.execute").ActionName("NUnit").Help(2610, "Plugins/NUnit.html");
    type.Property("UseProjectFile", &Self::UseProjectFile).Default(true);
    type.Property("ProjectFile", &Self::ProjectFile);
    type.Property("Assemblies", &Self::Assemblies);
    type.Property("Fixture", &Self::Fixture);
    type.Property("XMLOutputFile", &Self::XMLOutputFile);
    type.Property("TransformFile", &Self::TransformFile);
    type.Property("NoLogo", &Self::NoLogo);
    type.Property("XMLToConsole", &Self::XMLToConsole);
    type.Property("ProjectConfig", &Self::ProjectConfig);
    type.Property("FailIfNoTests", &Self::FailIfNoTests);
    type.Property("NoThread", &Self::NoThread);
    type.Property("SetFrameworkVer", &Self::SetFrameworkVer);
    type.Property("FrameworkVer", &Self::FrameworkVer);
    type.Property("NoShadow", &Self::NoShadow);
    type.Property("NUnitVersion", &Self::NUnitVersion).Default(Version26);
    type.Property("WhereExpression", &Self::WhereExpression);
    type.Property("CategoryMask", &Self::CategoryMask);
    type.Property("CategoryMaskType", &Self::CategoryMaskType).Default(TNUnitCategoryMaskType::None);
    type.Property("VeltraneRegisterResults", &Self::VeltraneRegisterResults);
    type.Property("VeltraneFailIfTestsFail", &Self::VeltraneFailIfTestsFail).Default(true);
    type.Property("VeltraneFailIfTestsError", &Self::VeltraneFailIfTestsError).Default(true);
    type.Property("VeltraneQuiet", &Self::VeltraneQuiet);
    type.Property("VeltraneVerbose", &Self::VeltraneVerbose);
}

TJQNUnitAction::TJQNUnitAction()
{
    LiveCapture = true;
    RedirectStdErr = true;
}

QString TJQNUnitAction::GetFormattedDescription() const
{
    if (UseProjectFile)
        return GetActionName() + " [ " + ProjectFile + " ]";
    QStringList names;
    for (const QString& assembly : Assemblies)
        names.append(ExtractFileName(assembly));
    return GetActionName() + " [ " + names.join(", ") + " ]";
}

QString TJQNUnitAction::GetFrameworkVersion() const
{
    return QString(FrameworkVer).remove(QChar(u'v'), Qt::CaseInsensitive);
}

bool TJQNUnitAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    // Without its options object the action has no runner, which validation says rather than a crash.
    const auto options = NUnitOptions();
    if (GetExecutable().isEmpty()) {
        errors.AddError("NUnit Options",
                        "Path to nunit-console.exe not defined for [" + NUnitVersionDesc.value(int(NUnitVersion)) + "]",
                        options.get());
        isValid = false;
    }
    if (UseProjectFile)
        isValid = errors.Check(!ProjectFile.isEmpty(), "Project File", "Project file has not been set") && isValid;
    else
        isValid = errors.Check(!Assemblies.IsEmpty(), "Assemblies", "No assemblies have been specified") && isValid;
    return isValid;
}

QString TJQNUnitAction::GetExecutable()
{
    const auto options = NUnitOptions();
    switch (NUnitVersion) {
    case Version26:
        return options ? options->GetNUnitLocation() : QString();
    case Version30:
        return options ? options->GetNUnit30Location() : QString();
    }
    throw Exception("Unknown NUnit version selected in action. Unable to get NUnit console runners location.");
}

QString TJQNUnitAction::GetStartingDir(const QString& executable)
{
    QString first;
    const bool expanded =
        UseProjectFile
            ? TryExpandExpression("ProjectFile", ProjectFile, first, false)
            : TryExpandExpression("Assembly", Assemblies.IsEmpty() ? QString() : Assemblies[0], first, false);
    const QString folder = expanded ? ExtractFilePath(first) : QString();
    return IncludeTrailingPathDelimiter(folder.isEmpty() ? ExtractFilePath(executable) : folder);
}

bool TJQNUnitAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = {};
    switch (NUnitVersion) {
    case Version26:
        return GetCommandLineFor2_6(commandLine);
    case Version30:
        return GetCommandLineFor3_0(commandLine);
    }
    throw Exception("Unknown NUnit version selected in action. Unable to generate command line.");
}

bool TJQNUnitAction::AddTests(TCommandLine& commandLine)
{
    if (UseProjectFile) {
        QString project;
        if (!TryExpandExpression("Project File", ProjectFile, project, true))
            return false;
        commandLine.AddArgument({}, project, qtDouble);
        return true;
    }
    for (const QString& assembly : Assemblies) {
        QString path;
        if (!TryExpandExpression("Assembly", assembly, path, false))
            return false;
        commandLine.AddArgument({}, path, qtDouble);
    }
    return true;
}

bool TJQNUnitAction::AddFramework(TCommandLine& commandLine, const QString& prefix)
{
    if (!SetFrameworkVer)
        return true;
    QString version;
    if (!TryExpandExpression("FrameworkVer", GetFrameworkVersion(), version, false))
        return false;
    if (!version.isEmpty())
        commandLine.AddArgument(prefix + version, {}, qtNone);
    return true;
}

bool TJQNUnitAction::AddExpanded(TCommandLine& commandLine, const QString& caption, const QString& text,
                                 const QString& prefix)
{
    QString value;
    if (!TryExpandExpression(caption, text, value, false))
        return false;
    if (!value.isEmpty())
        commandLine.AddArgument(prefix, value, qtDouble);
    return true;
}

bool TJQNUnitAction::ChooseResultFile()
{
    if (!TryExpandExpression("XMLOutputFile", XMLOutputFile, FResultFile, false))
        return false;
    FResultIsTemporary = FResultFile.isEmpty();
    if (FResultIsTemporary)
        FResultFile = TFileInfo::GetTemporaryFileName("JQN");
    // What a named file was before the start tells its results from those of an earlier run.
    FEarlierResult = FResultIsTemporary ? std::nullopt : FindStatus(FResultFile);
    return true;
}

bool TJQNUnitAction::GetCommandLineFor2_6(TCommandLine& commandLine)
{
    // Debian's console takes "-": on Linux a leading "/" starts a path.
    if (!AddTests(commandLine) || !AddFramework(commandLine, "-framework:net-") ||
        !AddExpanded(commandLine, "Fixture", Fixture, "-fixture=") || !ChooseResultFile())
        return false;
    commandLine.AddArgument("-xml=", FResultFile, qtDouble);
    if (!AddExpanded(commandLine, "TransformFile", TransformFile, "-transform=") ||
        !AddExpanded(commandLine, "ProjectConfig", ProjectConfig, "-config="))
        return false;
    const std::pair<bool, const char*> flags[] = {
        {NoLogo, "-nologo"}, {XMLToConsole, "-xmlConsole"}, {NoThread, "-nothread"}, {NoShadow, "-noshadow"}};
    for (const auto& [isSet, flag] : flags)
        if (isSet)
            commandLine.AddArgument(flag, {}, qtNone);
    if (CategoryMaskType != TNUnitCategoryMaskType::None) {
        QString mask;
        if (!TryExpandExpression("CategoryMask", CategoryMask, mask, false))
            return false;
        commandLine.AddArgument(CategoryMaskType == TNUnitCategoryMaskType::Include ? "-Include:" : "-Exclude:", mask,
                                qtDouble);
    }
    LogInfo("Command Line: " + commandLine.GetAsLogString());
    return true;
}

bool TJQNUnitAction::GetCommandLineFor3_0(TCommandLine& commandLine)
{
    QString transform;
    if (!AddTests(commandLine) || !AddFramework(commandLine, "--framework:net-") ||
        !AddExpanded(commandLine, "Fixture", Fixture, "--test=") ||
        !TryExpandExpression("TransformFile", TransformFile, transform, false) || !ChooseResultFile())
        return false;
    commandLine.AddArgument("--result=", transform.isEmpty() ? FResultFile : FResultFile + ";transform=" + transform,
                            qtDouble);
    if (!AddExpanded(commandLine, "ProjectConfig", ProjectConfig, "--config="))
        return false;
    if (NoLogo)
        commandLine.AddArgument("--noheader", {}, qtNone);
    if (!NoShadow)
        commandLine.AddArgument("--shadowcopy", {}, qtNone);
    QString mask;
    if (CategoryMaskType != TNUnitCategoryMaskType::None &&
        !TryExpandExpression("CategoryMask", CategoryMask, mask, false))
        return false;
    if (!AddExpanded(commandLine, "WhereExpression", WhereExpression, "--where="))
        return false;
    commandLine.AddArgument("--trace=Verbose", {}, qtNone);
    LogInfo("Command Line: " + commandLine.GetAsLogString());
    return true;
}

bool TJQNUnitAction::WasWrittenByThisRun() const
{
    if (!FEarlierResult)
        return true;
    const auto now = FindStatus(FResultFile);
    return !now || !now->IsSameFile(*FEarlierResult) || now->Size != FEarlierResult->Size ||
           now->Modified != FEarlierResult->Modified;
}

bool TJQNUnitAction::InterpretResult(int exitCode)
{
    bool result = exitCode == 0;
    TJQArrayOfNUnitTestResult results;
    try {
        if (WasWrittenByThisRun())
            TNUnitUtils::LoadNUnitResultsFile(NUnitVersion, FResultFile, results, Now());
    } catch (const std::exception& error) {
        LogError("Could not interpret NUnit results: " + MessageOf(error));
        LogError("NUnit test results file: " + FResultFile);
        return false;
    }
    const bool underCI = VeltraneContext() && VeltraneContext()->GetIsRunningUnderVeltrane();
    if (FResultIsTemporary) {
        if (VeltraneRegisterResults && underCI)
            LogWarning("Action using temporary file for results, cannot register with Veltrane CI");
        TryDeleteFile(FResultFile);
    } else if (VeltraneRegisterResults && underCI) {
        const auto flag = [](bool on) { return on ? u"true"_s : u"false"_s; };
        LogInfo("@@veltrane[importUnitTestResults type='nunit' filePatterns='" + FResultFile + "' failIfTestFails='" +
                flag(VeltraneFailIfTestsFail) + "' failIfTestErrors='" + flag(VeltraneFailIfTestsError) + "' quiet='" +
                flag(VeltraneQuiet) + "' verbose='" + flag(VeltraneVerbose) + "']");
    }
    int passed = 0, failed = 0;
    SendResults(results, passed, failed);
    if (FailIfNoTests && passed == 0 && failed == 0)
        result = false;
    return result;
}

void TJQNUnitAction::SendResults(const TJQArrayOfNUnitTestResult& results, int& passed, int& failed)
{
    TJQUnitTestRun run{.Results = results, .Name = ExpandExpression(GetDescription(), false)};
    for (const TJQUnitTestResult& test : results) {
        if (!test.Executed) {
            ++run.TotalNotRun;
            continue;
        }
        ++(test.Result ? run.TotalPassed : run.TotalFailed);
        run.TotalDuration += double(test.Time);
    }
    run.TotalRun = run.TotalPassed + run.TotalFailed + run.TotalNotRun;
    passed = run.TotalPassed;
    failed = run.TotalFailed;
    SendMetricString("Unit_Tests", "Test_Results", run.AsXmlString(), false);
    SendMetricString("Unit_Tests", "Test_Run_Name", run.Name, false);
    SendMetricInt("Unit_Tests", "Tests_Successful", run.TotalPassed, false);
    SendMetricInt("Unit_Tests", "Tests_Failed", run.TotalFailed, false);
    SendMetricInt("Unit_Tests", "Tests_Not_Run", run.TotalNotRun, false);
    SendMetricInt("Unit_Tests", "Tests_Run_Time", int(std::llround(run.TotalDuration)), false);
}

} // namespace Quillax
