/*
 * Turns the action's settings into one FxCopCmd command line, runs it and translates the outcome
 * into log lines, a metric and success or failure. Execute drives the run: it resolves the
 * executable, lets GetParams build the parameters with the help of Quoted and AddList, then
 * interprets the exit code and the output. GetParams also sets FStartDir, so it has to run before
 * the process is created. ExecuteValidate holds the rules about which settings must be combined
 * and reports either to an error list or to the log.
 */
#include "PlugIns/DotNetFrameWork/Analysis/FxCopAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/StringList.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax {

void TJQFxCopAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fxcop").ActionName("FxCop").Help(3820, "Plugins/FxCop.html");
    // Runs parallel to the help table below: entry n here takes its text from help[n], so both
    // must keep the same length and order. The closing null there belongs to OutXSL, which gets no
    // help text.
    const std::pair<const char*, QString Self::*> texts[] = {{"ProjectFile", &Self::ProjectFile},
                                                             {"Targets", &Self::Targets},
                                                             {"Rules", &Self::Rules},
                                                             {"Directories", &Self::Directories},
                                                             {"OutputFilename", &Self::OutputFilename},
                                                             {"ImportReports", &Self::ImportReports},
                                                             {"PlatformFolder", &Self::PlatformFolder},
                                                             {"AnalyzeTypes", &Self::AnalyzeTypes},
                                                             {"TransformationXSL", &Self::TransformationXSL},
                                                             {"OutXSL", &Self::OutXSL}};
    const char* const help[] = {
        "The FxCop Project File to read settings from. Can be combined with Target Assemblies. If not set, both "
        "Targets and Rules must be set.",
        "Assemblies or folders containing assemblies to check with FxCop.",
        "Assemblies or folders with assemblies containing FxCop rules.",
        "Directories where assemblies required by the targets are located.",
        "The file to save the output to. If not specified, Capture Output must be set to true.",
        "Reports and/or FxCop Projects to import in this run.",
        "The location of the version of mscorlib.dll used to build the target assemblies. Not needed if the target "
        "assemblies use the same mscorlib as FxCop.",
        "List of types and members that should be analyzed. If empty, all types and members are analyzed.",
        "XSL or XSLT file used to transform the output to another format.",
        nullptr};
    for (std::size_t index = 0; index < std::size(texts); ++index) {
        auto property = type.Property(texts[index].first, texts[index].second);
        if (help[index])
            property.Help(help[index]);
    }
    type.Property("IgnoreGenerated", &Self::IgnoreGenerated);
    type.Property("Culture", &Self::Culture);
    type.Property("CaptureOutput", &Self::CaptureOutput)
        .Default(true)
        .Help("Indicates whether the output should be captured or not. If this property is false, Output Filename "
              "must be set to a valid filename.");
    type.Property("SummaryReport", &Self::SummaryReport)
        .Help("Indicates whether a sumary report should be added to the output.");
    type.Property("VerboseReport", &Self::VerboseReport).Help("Indicates whether the output is verbose or not.");
    type.Property("UpdateProjectFile", &Self::UpdateProjectFile)
        .Help("Indicates whether the project file should be updated with the result of this run or not. Only valid "
              "if Project Filename is set.");
    type.Property("ApplyXSLToReport", &Self::ApplyXSLToReport);
    type.Property("AdditionalCommandLineArgs", &Self::AdditionalCommandLineArgs);
    type.Property("ExludeRules", &Self::ExludeRules);
    type.Property("SearchGac", &Self::SearchGac);
}

// The left sides are property names as registered in Describe, so a rename there has to be
// repeated here. The lines are appended after the inherited aliases, under their own section
// heading.
QStringList TJQFxCopAction::GetPropertyAlias() const
{
    return Inherited::GetPropertyAlias() + QStringList{"[FxCop]",
                                                       "ProjectFile=FxCop Project File",
                                                       "Targets=Target Assemblies",
                                                       "Rules=Rule Assemblies",
                                                       "Directories=Target Dependency Folders",
                                                       "OutputFilename=Output Filename",
                                                       "ImportReports=Imported Reports and Projects",
                                                       "PlatformFolder=MsCorLib Folder",
                                                       "AnalyzeTypes=Types To Analyze",
                                                       "TransformationXSL=Output XSL Transform FIle",
                                                       "CaptureOutput=Capture Output",
                                                       "SummaryReport=Include Summary In Report",
                                                       "VerboseReport=Verbose Report",
                                                       "UpdateProjectFile=Update Project File"};
}

QString TJQFxCopAction::GetCopyRight() const
{
    return Inherited::GetCopyRight() + CRLF + "FxCop action contributed to the .NET tool set.";
}

// Tests the bits one by one because several can be set together: 0x208 gives "Could not load an
// assembly" followed by "Assembly reference error". Zero, or a code made only of other bits such
// as 0x400, gives an empty list.
QStringList FxCopExitMessages(int exitCode)
{
    static const std::pair<int, const char*> bits[] = {{0x1, "No analysis performed"},
                                                       {0x2, "An exception occurred"},
                                                       {0x4, "Could not load the project file"},
                                                       {0x8, "Could not load an assembly"},
                                                       {0x10, "Could not load a rules library"},
                                                       {0x20, "Could not import a report"},
                                                       {0x40, "Could not create the output"},
                                                       {0x80, "Invalid command-line"},
                                                       {0x100, "Initialization error"},
                                                       {0x200, "Assembly reference error"},
                                                       {0x1000000, "Unknown error"}};
    QStringList lines;
    for (const auto& [bit, text] : bits)
        if (exitCode & bit)
            lines.append(text);
    return lines;
}

// Calls ExecuteValidate on the left of the && so that its problems are reported even when the
// inherited validation has already failed.
bool TJQFxCopAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return ExecuteValidate(&errors) && isValid;
}

// Goes through all the checks instead of stopping at the first failure, so one pass reports
// everything that applies. Nothing is expanded here: a setting that holds only a variable counts
// as filled.
bool TJQFxCopAction::ExecuteValidate(TJQActionValidationError* errors)
{
    bool isValid = true;
    // Sends a problem to the list if there is one and otherwise to the log, and marks the result
    // as failed in both cases.
    const auto problem = [&](const QString& name, const QString& message) {
        if (errors)
            errors->AddError(name, message);
        else
            LogError(message + "!");
        isValid = false;
    };
    const auto options = FxCopOptions();
    // The executable path is checked only when there is an error list; Execute tests the path
    // itself, after expanding it. The options object may be null and is therefore tested first.
    if (errors && (!options || options->GetFxCopExe().isEmpty())) {
        errors->AddError("FxCop Options", "The path to FxCopCmd.exe has not been set in the options", options.get());
        isValid = false;
    }
    if (OutputFilename.isEmpty() && !CaptureOutput)
        problem("OutputFilename", "Either OutputFilename or CaptureOutput must be set");
    // At most one of these two checks can report, since they depend on opposite values of
    // SearchGac. With Targets set but neither ProjectFile nor Rules, this one passes when
    // SearchGac is on, while the next one fails when it is off.
    if (SearchGac && ProjectFile.isEmpty() && Targets.isEmpty())
        problem("ProjectFile", "Either ProjectFile or Targets must be specified");
    if (!SearchGac && ProjectFile.isEmpty() && (Targets.isEmpty() || Rules.isEmpty()))
        problem("ProjectFile", "Either ProjectFile or both Targets and Rules must be specified");
    return isValid;
}

// Replaces the FxCop folder marker first, then expands variables, then adds the double quotes, so
// the quotes enclose the final text. Without options the path is expanded as it stands. An empty
// optional means that the expansion failed, and callers must then give up the whole command line.
std::optional<QString> TJQFxCopAction::Quoted(const QString& caption, const QString& path)
{
    const auto options = FxCopOptions();
    QString expanded;
    if (!TryExpandExpression(caption, options ? options->ReplaceFxCopDir(path) : path, expanded, false))
        return {};
    return DoubleQuoteString(expanded, true);
}

// Appends one prefixed argument for each item: with the prefix /f: the list a.dll,b.dll adds two
// /f: arguments, each path quoted on its own. An empty list adds nothing and succeeds. On failure
// params may already hold earlier items, so the caller must discard it.
bool TJQFxCopAction::AddList(QString& params, const QString& caption, const QString& list, const QString& prefix)
{
    if (list.isEmpty())
        return true;
    // The marker goes first: the Rules page itself puts it in, and no variable has its name.
    const auto options = FxCopOptions();
    QString expanded;
    if (!TryExpandExpression(caption, options ? options->ReplaceFxCopDir(list) : list, expanded, false))
        return false;
    // Splitting comes after the expansion, so a variable that holds several comma-separated items
    // yields several arguments. Each item is then expanded once more inside Quoted.
    for (const QString& item : TStringList::FromCommaText(expanded)) {
        const auto quoted = Quoted(caption, item);
        if (!quoted)
            return false;
        params += prefix + *quoted + ' ';
    }
    return true;
}

// Each piece is appended with a trailing blank, so the pieces need no separator logic and the
// final trim removes the last blank. The first failed expansion returns an empty optional, and the
// partly built text is dropped.
std::optional<QString> TJQFxCopAction::GetParams()
{
    QString params;
    // Cleared on each call because it is filled only when a project file is set; otherwise a run
    // without one could start in the folder of an earlier project.
    FStartDir.clear();
    const auto options = FxCopOptions();
    const auto replaced = [&options](const QString& text) { return options ? options->ReplaceFxCopDir(text) : text; };
    if (!ProjectFile.isEmpty()) {
        QString project;
        // The project path is needed in two forms: quoted for the command line, and plain for
        // taking its folder, where quotes would become part of the path.
        const auto quoted = Quoted("Project File", ProjectFile);
        if (!quoted || !TryExpandExpression("Project File", replaced(ProjectFile), project, false))
            return {};
        FStartDir = ExtractFilePath(project);
        params += "/p:" + *quoted + ' ';
    }
    if (!AddList(params, "Targets", Targets, "/f:") || !AddList(params, "Rules", Rules, "/r:") ||
        !AddList(params, "Directories", Directories, "/directory:") ||
        !AddList(params, "Import Reports", ImportReports, "/i:"))
        return {};
    QString excluded;
    if (!TryExpandExpression("Exclude Rules", ExludeRules, excluded, false))
        return {};
    // A list of two rules, A#1,B#2, becomes /rid:-A#1 /rid:-B#2. Unlike the path lists, these
    // items are not quoted.
    for (const QString& rule : TStringList::FromCommaText(excluded))
        params += "/rid:-" + rule + ' ';
    // Both settings are single optional paths that differ only in caption and prefix; an empty one
    // adds nothing.
    for (const auto& [caption, text, prefix] : {std::tuple{"Output Filename", &OutputFilename, "/o:"},
                                                std::tuple{"Platform Folder", &PlatformFolder, "/plat:"}})
        if (!text->isEmpty()) {
            const auto quoted = Quoted(caption, *text);
            if (!quoted)
                return {};
            params += prefix + *quoted + ' ';
        }
    // Sent as one argument, neither split nor quoted: A,B becomes /t:A,B.
    if (!AnalyzeTypes.isEmpty()) {
        QString types;
        if (!TryExpandExpression("Analyze Types", AnalyzeTypes, types, false))
            return {};
        params += "/t:" + types + ' ';
    }
    QString transform, outXsl;
    // Whether the option is sent depends on the expanded text, so a variable that expands to
    // nothing leaves it out instead of passing an empty path. /aXsl is added only next to a
    // stylesheet, which means that ApplyXSLToReport has no effect without one. The output
    // stylesheet below follows the same pattern.
    if (!TryExpandExpression("Transformation XSL", replaced(TransformationXSL), transform, false))
        return {};
    if (!transform.isEmpty()) {
        const auto quoted = Quoted("Transformation XSL", TransformationXSL);
        if (!quoted)
            return {};
        params += "/cXsl:" + *quoted + ' ' + (ApplyXSLToReport ? "/aXsl " : "");
    }
    if (!TryExpandExpression("Out XSL", replaced(OutXSL), outXsl, false))
        return {};
    if (!outXsl.isEmpty()) {
        const auto quoted = Quoted("Out XSL", OutXSL);
        if (!quoted)
            return {};
        params += "/oXsl:" + *quoted + ' ';
    }
    const std::pair<bool, const char*> flags[] = {{CaptureOutput, "/c "},
                                                  {SummaryReport, "/s "},
                                                  {VerboseReport, "/v "},
                                                  {UpdateProjectFile, "/u "},
                                                  {SearchGac, "/searchgac "}};
    for (const auto& [isSet, flag] : flags)
        if (isSet)
            params += flag;
    // Culture is passed as typed; the other text settings all go through expression expansion
    // first.
    if (!Culture.isEmpty())
        params += "/culture:" + Culture + ' ';
    if (IgnoreGenerated)
        params += "/igc ";
    // Appended last and without quotes, so the text can carry several arguments of its own.
    QString additional;
    if (!TryExpandExpression("Additional Command Line Arguments", AdditionalCommandLineArgs, additional, false))
        return {};
    if (!additional.isEmpty())
        params += additional + ' ';
    return params.trimmed();
}

bool TJQFxCopAction::Execute()
{
    Inherited::Execute();
    const auto options = FxCopOptions();
    // Missing options are turned into an empty path, which leads to the same failure message as a
    // blank setting. The emptiness test follows the expansion, so it also catches a variable that
    // expands to nothing.
    QString exe;
    if (!TryExpandExpression("FxCopExe", options ? options->GetFxCopExe() : QString(), exe, false))
        return false;
    if (exe.isEmpty())
        return Fail("The path to the FxCop executable has not been set under Tools->Options->.NET Tools");
    // Half-built parameters would analyse something else: a failed expansion starts nothing.
    const auto params = GetParams();
    if (!params)
        return false;
    // FStartDir comes from the GetParams call above and is empty when no project file is set.
    const auto process = NewActionProcess(exe, FStartDir, *params);
    LogInfo("Calling FxCop with command line: " + process->GetCommandLine());
    TStringList output;
    const int exitCode = process->ExecuteToStrings(output);
    // A stop or a time-out ends FxCop with the runner's own code, whose bits are none of FxCop's.
    const bool isClean = CheckProcessCleanExit(*process);
    // Exit bits are explained only after a clean exit. A nonzero code without a known bit logs no
    // heading here, but the action still fails through the test of exitCode below.
    if (const QStringList lines = FxCopExitMessages(exitCode); isClean && exitCode != 0 && !lines.isEmpty()) {
        LogError("FXCOP ERROR(S):");
        for (const QString& line : lines)
            LogError(line);
    }
    const bool succeeded = isClean && exitCode == 0;
    // After a failure the output is logged even with CaptureOutput off, because it may show the
    // cause.
    if (!succeeded || CaptureOutput)
        ReportOutput(output);
    return succeeded;
}

// Logs every line and, for each line that starts with the message count prefix, also sends the
// count as a metric. The prefix has to match exactly, including the two blanks before the colon.
void TJQFxCopAction::ReportOutput(const TStringList& output)
{
    const QString prefix = u"Messages  : "_s;
    for (const QString& line : output) {
        LogProgramOutput(line);
        if (!line.startsWith(prefix))
            continue;
        const QString rest = line.mid(prefix.size());
        const qsizetype blank = rest.indexOf(u' ');
        // For "Messages  : 12 (3 new)" rest is "12 (3 new)", the blank is at index 2 and 12 is
        // sent. If no blank follows, or the text before it is not a number, the value sent is 0.
        SendMetricInt("Static_Analysis", "Messages", blank < 0 ? 0 : rest.left(blank).trimmed().toInt(), false);
    }
}

} // namespace Quillax
