/*
 * Turns the command line into a `TArguments`, or raises `EHostError` with the code for invalid
 * arguments. `ParseArguments` registers the options, and their callbacks write into one shared
 * `TGiven` while the registry parses. What was gathered is then checked, and the project,
 * assignments and export format are filled in from it. The registry is state of the whole process:
 * `HelpText` prints from what `ParseArguments` registered there, so it has to be called after it.
 */
#include "Runner/Arguments.h"

#include "Core/Application/CommandLine/OptionsRegistry.h"
#include "Platform/Files/PathText.h"
#include "Runner/HostError.h"

namespace Quillax {

namespace {

/// The arguments as they come, before their sense is checked.
struct TGiven : TArguments {
    // Gathers all the plain arguments, so that a surplus one can be named when it is refused.
    QStringList Projects;
    QStringList AssignmentTexts;
};

// Does not return, so the checks below can go on without an else branch.
[[noreturn]] void Refuse(const QString& problem)
{
    throw EHostError(TReturnCode::InvalidArgs, problem + "\nTry 'orvanta --help'.");
}

// The callbacks stay in the registry after parsing, and each holds a share of `given`, so what
// they write to cannot be gone before them.
void RegisterOptions(const std::shared_ptr<TGiven>& given)
{
    // Options of an earlier parse would otherwise remain, with callbacks that write into the
    // earlier `TGiven`.
    TOptionsRegistry::Clear();
    TOptionsRegistry::NameValueSeparator = " ";
    TOptionsRegistry::DescriptionTab = 24;
    ICommandDefinition& command = *TOptionsRegistry::GetDefaultCommand();

    const auto addProject = [given](const QString& file) { given->Projects.append(file); };
    // For an option with one value. A further call replaces the text of the one before.
    const auto value = [&](const char* name, QString TGiven::*field, const char* help) {
        command.AddOption({.LongName = name, .HelpText = help, .HasValue = true, .Apply = [=](const QString& text) {
                               (*given).*field = text;
                           }});
    };
    // For an option whose values add up, kept in the order in which the parser hands them over.
    const auto repeatable = [&](const char* name, QStringList TGiven::*field, const char* help) {
        command.AddOption({.LongName = name,
                           .HelpText = help,
                           .HasValue = true,
                           .HasPlusMark = true,
                           .Apply = [=](const QString& text) { ((*given).*field).append(text); }});
    };
    // The parser offers every option the plain argument behind it, which behind a flag can only be the project.
    const auto flag = [&](const char* name, bool TGiven::*field, const char* help) {
        // With "--quiet my.ovp5" the callback gets "my.ovp5" as `next`: it sets the flag and
        // passes the text on as the project.
        command.AddOption({.LongName = name, .HelpText = help, .Apply = [=](const QString& next) {
                               (*given).*field = true;
                               if (!next.isEmpty())
                                   addProject(next);
                           }});
    };

    command.AddOption({.ShortName = "PROJECT", .HelpText = "The project file", .IsUnnamed = true, .Apply = addProject});
    repeatable("list", &TGiven::Lists, "Run this action list in place of \"Default\"");
    repeatable("set", &TGiven::AssignmentTexts, "Give a variable a value: NAME=VALUE");
    value("export", &TGiven::ExportFile, "Write this run's log to a .xml, .html or .txt file");
    value("save-as", &TGiven::SaveAs, "Only save the project as this .ovp5, .ovx5, .ovz5 or .zqxml file");
    value("packages", &TGiven::PackageFolder, "The folder of user-defined action packages, for this run only");
    flag("validate", &TGiven::Validate, "Only validate the project");
    flag("temp-log", &TGiven::TempLog, "Use a temporary run log in place of the project's");
    flag("quiet", &TGiven::Quiet, "Print only errors and the summary");
    flag("help", &TGiven::Help, "Print this text");
    flag("version", &TGiven::Version, "Print the version");
}

// Splits at the first equals sign, so a value may hold more of them: "A=b=c" gives the name "A"
// and the value "b=c", and "A=" gives an empty value. "A" (index -1) and "=b" (index 0) are
// refused for want of a name.
TArguments::TAssignment ParseAssignment(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    // The text may be a password, so it is not repeated.
    if (equals < 1)
        Refuse("--set takes NAME=VALUE");
    return {text.first(equals), text.sliced(equals + 1)};
}

TExportFormat ExportFormatOf(const QString& fileName)
{
    // The index found here also picks the format below, so both lists must keep the same order:
    // ".html" is at 1, and so is `efHTML`.
    const int index = IndexText(ExtractFileExt(fileName), {u".xml", u".html", u".txt"});
    if (index < 0)
        Refuse(fileName + ": --export takes a .xml, .html or .txt file");
    return std::array{TExportFormat::efXML, TExportFormat::efHTML, TExportFormat::efText}[index];
}

/// Under any other extension the core writes a file that it cannot load again.
void CheckSaveFormat(const QString& fileName)
{
    if (!MatchText(ExtractFileExt(fileName), {u".ovp5", u".ovx5", u".ovz5", u".zqxml"}))
        Refuse(fileName + ": --save-as takes a .ovp5, .ovx5, .ovz5 or .zqxml file");
}

} // namespace

// The checks run from the general to the particular, and the first that fails ends the parse.
TArguments ParseArguments(const QStringList& arguments)
{
    const auto given = std::make_shared<TGiven>();
    RegisterOptions(given);
    if (const auto result = TOptionsRegistry::Parse(arguments); result.GetHasErrors())
        Refuse(result.Errors.join(u'\n'));
    // Help and version are answered without a project, so this comes before the projects are
    // counted.
    if (given->Help || given->Version)
        return *given;

    // For "a.ovp5 b" the second plain argument is the one refused: "Unknown option : b".
    if (given->Projects.size() != 1)
        Refuse(given->Projects.isEmpty() ? "No project was given" : "Unknown option : " + given->Projects[1]);
    given->Project = given->Projects.first();
    for (const QString& text : given->AssignmentTexts)
        given->Assignments.push_back(ParseAssignment(text));
    if (!given->SaveAs.isEmpty())
        CheckSaveFormat(given->SaveAs);
    if (!given->ExportFile.isEmpty()) {
        // The format is set only for a run that exports. In other cases it keeps its default,
        // which nobody should read as a choice.
        if (!given->WantsRun())
            Refuse("--export needs a run, and --validate and --save-as make none");
        given->ExportFormat = ExportFormatOf(given->ExportFile);
    }
    // Copies just the `TArguments` part. The raw projects and assignment texts stay behind.
    return *given;
}

QString HelpText()
{
    QString text = "Usage: orvanta PROJECT [options]\n\nRuns a project and writes its run log.\n";
    // " -quiet" becomes " --quiet", one character longer, so the other indented lines get a space
    // more to stay in line with it.
    TOptionsRegistry::PrintUsage(*TOptionsRegistry::GetDefaultCommand(), [&](const QString& line) {
        // The library shows one hyphen. Both are accepted, and two are usual here.
        text += (line.startsWith(u" -") ? " -" + line.sliced(1) : line.startsWith(u' ') ? u' ' + line : line) + u'\n';
    });
    return text + "\nAn option marked + may be repeated.\n";
}

} // namespace Quillax
