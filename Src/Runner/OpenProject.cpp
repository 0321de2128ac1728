/*
 * Opens a project and then validates, saves or runs it as the arguments ask. The constructor loads
 * the project and sets its variables, so `Process` always finds it ready. `Process` resolves the
 * action lists first, then validates, and then either runs or prints and saves. Failures are
 * raised as `EHostError` with the exit code. After a run, though, `Run` catches those of the
 * export and of the project info, so that both steps get their turn.
 */
#include "Runner/OpenProject.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"
#include "Core/Logging/Archive.h"
#include "Core/Logging/LogOptions.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/Interrupts.h"
#include "Platform/Text/Format.h"
#include "Runner/ConsoleRun.h"
#include "Runner/HostError.h"
#include "Runner/Terminal.h"

namespace Quillax {

using enum TReturnCode;

namespace {

// Validating and saving leave the log alone, so "--temp-log" has no effect with them.
TProjectLogMode LogModeFor(const TArguments& arguments)
{
    if (!arguments.WantsRun())
        return TProjectLogMode::DontLoad;
    return arguments.TempLog ? TProjectLogMode::UseTemp : TProjectLogMode::UseConfig;
}

/// "False" and "5" become what they would as default values, but "007" and "1.10" must stay as they were typed.
TVariant ValueFor(const IVariable& variable, const QString& text)
{
    // The text is converted and written back, and the conversion counts only if the same text
    // results: "007" read as a number comes back as "7", so the text is kept. Variables of a type
    // other than variant are given the text as it is.
    const TVariant natural = CreateDefaultValue(text);
    const bool isVariant = variable.GetVariableType() == TVariableType::btVariant;
    return isVariant && SameText(natural.ToString(), text) ? natural : TVariant(text);
}

/// From validation's "name=message", in which the name may be empty.
QString ProblemText(QString line)
{
    // "Path=is empty" becomes "Path: is empty", and with an empty name "=is empty" becomes "is
    // empty".
    const qsizetype equals = line.indexOf(u'=');
    return line.replace(equals, 1, equals > 0 ? ": " : "");
}

/// What the loads of this process have missed. Included projects are loaded on a run's threads.
std::atomic<bool> HasMissedDefinition = false;

// Setting `raise` makes the load fail, and the flag lets `Load` tell this cause from others, which
// the exception alone does not.
void RefuseMissingDefinition(const QString&, bool& raise)
{
    HasMissedDefinition = raise = true;
}

} // namespace

// The variables come with the project, so it must be loaded before they can be set.
TOpenProject::TOpenProject(const TArguments& arguments, const TCoreSession& core) : FArguments(arguments), FCore(core)
{
    Load();
    PrepareVariables();
}

// For errors about the project as a whole. The message starts with the project's path.
void TOpenProject::Fail(TReturnCode code, const QString& message) const
{
    throw EHostError(code, FArguments.Project + ": " + message);
}

// ----- Opening

void TOpenProject::Load()
{
    // Both callbacks must be in place before `LoadProject`, since that is when classes and
    // definitions are looked up.
    ClassNotFoundProc = RefuseMissingDefinition;
    FApplication->SetJQAPDefnNotFoundProc(RefuseMissingDefinition);
    try {
        FApplication->LoadProject(FArguments.Project, LogModeFor(FArguments));
    } catch (const std::exception& error) {
        // The project itself is loaded and a run is wanted, but no log is open: then it was the
        // log that failed.
        const bool lacksLog =
            FApplication->GetProjectLoaded() && FArguments.WantsRun() && !FApplication->GetLogFile()->GetIsOpen();
        // The causes are tried from the most certain to the most general: no such file, a missing
        // definition, the log, and last the project. A missing file is told in the words of the
        // error, without the project's path in front.
        if (!FileExists(FArguments.Project))
            throw EHostError(FileNotFound, MessageOf(error));
        if (HasMissedDefinition)
            Fail(RequiredPackageNotLoaded, MessageOf(error));
        Fail(lacksLog ? LogFileProblem : ProjectLoadError, MessageOf(error));
    }
    FApplication->GetLogFile()->SetMaxEntries(LogOptions()->LogHistoryCount);
}

void TOpenProject::PrepareVariables()
{
    FApplication->SetIsInteractive(false);
    // Lets the project's actions find out that nobody is there to answer them. Both the default
    // and the current value are set, so that they agree.
    for (const auto& [name, value] : {std::pair{"ISCONSOLE", true}, {"ISAUTORUN", true}, {"ISINTERACTIVE", false}}) {
        FApplication->SetApplicationVariableDefaultValue(name, value ? "True" : "False");
        FApplication->SetApplicationVariable(name, value);
    }
    FailingAs(ErrorSettingVariable, FArguments.Project, [this] {
        // Comes before the assignments, so that the values from the command line have the last
        // word.
        FApplication->ResetLoadedVariables();
        // Taken in the order of the command line, so of two assignments to one name the later
        // stands.
        for (const auto& assignment : FArguments.Assignments)
            Assign(assignment);
    });
}

// A name must already be known. An unknown one is refused instead of being created, which catches
// typing errors.
void TOpenProject::Assign(const TArguments::TAssignment& assignment)
{
    const auto variables = FApplication->GetVariableNameSpace();
    const auto variable = variables->ResolveVariable(assignment.Name);
    if (!variable)
        throw Exception(Format("Variable [%s] is not defined", assignment.Name));
    if (variable->GetIsMacro())
        throw Exception(Format("Variable [%s] is a macro, which cannot be given a value", assignment.Name));
    variables->SetVariableValue(assignment.Name, ValueFor(*variable, assignment.Value));
}

// ----- The work

TReturnCode TOpenProject::Process()
{
    // Resolved even when nothing will run, so a wrong "--list" is refused before the validation
    // and before a file is saved.
    const QStringList targetIDs = ChosenTargetIDs();
    // Left out only when saving alone, so a project that is not valid can still be saved under
    // another format. With both "--validate" and "--save-as", an invalid project is not saved.
    if (FArguments.Validate || FArguments.WantsRun())
        Validate();
    if (FArguments.WantsRun())
        return Run(targetIDs);

    if (FArguments.Validate)
        TTerminal::Print("The project is valid.", TStyle::Success);
    if (!FArguments.SaveAs.isEmpty())
        SaveAs();
    return Ok;
}

QStringList TOpenProject::ChosenTargetIDs() const
{
    const auto lists = FApplication->GetProject()->GetActionLists();
    // A list named by the user must exist, while a missing default list is passed over here. If a
    // run was wanted, it then fails below for want of an action.
    const bool isDefault = FArguments.Lists.isEmpty();
    QStringList targetIDs;
    bool hasActions = false;
    for (const QString& name : isDefault ? QStringList{StartActionListName} : FArguments.Lists) {
        if (const auto list = lists->GetListByName(name)) {
            targetIDs.append(list->GetTargetID());
            // One list with actions is enough. Empty lists beside it are passed on as well.
            hasActions |= list->HasActions();
        } else if (!isDefault) {
            Fail(InvalidArgs, Format("Action List [%s] not found in project", name));
        }
    }
    if (!hasActions && FArguments.WantsRun())
        Fail(EmptyMainActionList, "There is no action to run");
    return targetIDs;
}

void TOpenProject::Validate() const
{
    TRef<IJQActionValidateErrorList> errors;
    // Covers a validation that itself breaks down. Problems that it finds are printed below and
    // then raised with the same code.
    FailingAs(ValidationError, FArguments.Project,
              [&] { errors = FApplication->GetProject()->ValidateProject(FApplication); });
    // All the problems are printed before the error is raised, so that they can be mended in one
    // go.
    for (const auto& entry : errors->Entries()) {
        TTerminal::Print(Format("[%s] %s", entry->GetActionListName(), entry->GetActionDesc()), TStyle::Title);
        for (const QString& problem : entry->GetErrors())
            TTerminal::Print(ProblemText(problem), TStyle::Error, 1);
    }
    if (errors->GetErrorCount() > 0)
        Fail(ValidationError, "The project is not valid");
}

void TOpenProject::SaveAs()
{
    // A failed save shares its code with a failed load, but the message starts with the path of
    // the new file.
    FailingAs(ProjectLoadError, FArguments.SaveAs, [this] { FApplication->SaveProject(FArguments.SaveAs, true); });
    if (!FArguments.Quiet)
        TTerminal::Print("Saved " + FArguments.SaveAs, TStyle::Success);
}

TReturnCode TOpenProject::Run(const QStringList& targetIDs)
{
    const TRunReport report = RunInConsole(FApplication, targetIDs, FArguments, FCore);

    // Each of these is tried whatever came before it, and the first failure gives the exit code.
    TReturnCode code = report.Code;
    // Catches only `EHostError`, which is enough, as both steps wrap their work in `FailingAs`.
    const auto attempt = [&](void (TOpenProject::*step)()) {
        try {
            (this->*step)();
        } catch (const EHostError& error) {
            TTerminal::PrintError(error.Message());
            // If the run ended with `BuildFailed` and the export fails too, the code stays
            // `BuildFailed` and the export's error is only printed.
            code = code == Ok ? error.Code : code;
        }
    };
    // Without a start the log's latest run would be an earlier one.
    if (report.HasStarted && !FArguments.ExportFile.isEmpty())
        attempt(&TOpenProject::ExportLog);
    // Done after failed and stopped runs too, so that persistent variables keep what the run gave
    // them.
    attempt(&TOpenProject::StoreProjectInfo);
    return code;
}

void TOpenProject::ExportLog()
{
    using enum TJQLogExportOption;
    const auto options = LogOptions();
    // The interrupt count is taken as the request is built. If one came during the run, the export
    // goes on until a second one.
    const TLogExportRequest request{
        .Expander = FApplication->GetProject()->GetActionLists()->GetListByIndex(0)->GetRootAction(),
        .FileName = ExpandFileName(FArguments.ExportFile),
        .Format = FArguments.ExportFormat,
        .HTMLStyle = options->DefExportHtmlStyle,
        .HTMLTheme = options->DefExportHtmlTheme,
        .Options = {eoIncludeXMLRoot, eoIncludeActionOutput, eoIncludeActionRunTime, eoIncludeSummary, eoIncludeHeading,
                    eoIncludeLineNumbers, eoIncludeSearch},
        .OtherXMLParameters = SplitLines(options->OtherXMLOptions.Text()),
        // An interrupt that came during the run has been answered by its stop.
        .IsStopped = [before = TInterrupts::Count()] { return TInterrupts::Count() > before; }};
    FailingAs(LogFileProblem, FArguments.ExportFile, [&] {
        // A result of false is turned into an exception, so that it gets the same code and prefix
        // as an error raised by the export.
        if (!FApplication->ExportCurrentLog(request, true))
            throw Exception("The log could not be exported");
    });
}

void TOpenProject::StoreProjectInfo()
{
    const auto project = FApplication->GetProject();
    FailingAs(ProjectInfoReadOnly, project->GetProjectInfoFilename(), [&] {
        // Puts the values into the project info, which the next line saves. In the other order
        // they would miss the file.
        project->ProjectInfoSavePersistentVariables(*project->GetVariables());
        FApplication->SaveProjectInfo();
    });
}

} // namespace Quillax
