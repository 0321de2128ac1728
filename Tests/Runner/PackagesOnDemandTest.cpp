// A console run loads a shipped package only when it needs one of its names, with those before it in the list, and
// then finds what they register as if they had been loaded at its start.

#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Shell.h"

#include <QRegularExpression>

namespace Quillax::Test {
namespace {

const QStringList AllShipped{"JQFile.bpl", "JQInternetActions.bpl", "JQDotNetFrameWork.bpl", "JQPDF.bpl",
                             "JQCDburner.bpl"};

struct TCountedRun {
    TProgramResult Run;
    /// The shipped packages that the dynamic loader opened, in their order.
    QStringList Packages;
};

TCountedRun RunCounting(const TScratchFolder& folder, const QString& project)
{
    // The loader adds the process's number to the name.
    static int runs = 0;
    const QString loads = folder / ("loads" + QString::number(++runs));
    const TShellResult run =
        Shell("LD_DEBUG=files LD_DEBUG_OUTPUT=" + ShellWord(loads) + ' ' + OrvantaCommand({project}) + " 2>&1");
    const QString trace = ShellOutput("cat " + ShellWord(loads) + ".*");
    QStringList packages;
    static const QRegularExpression opened(R"(file=\S*/(JQ\w+\.bpl) \[0\];  generating link map)");
    for (const auto& match : opened.globalMatch(trace))
        packages.append(match.captured(1));
    return {{run.ExitCode, run.Output, {}}, packages};
}

/// A project whose default target holds the action, given in the file's own form, and a variable "Out".
std::string ProjectOf(const QString& action)
{
    return ("project\nbegin\ntarget\nbegin\nname = \"Default\"\nrootaction\nbegin\n" + action +
            "\nend\nend\nvariable\nbegin\nname = \"Out\"\nend\nend\n")
        .toStdString();
}

/// A run of a project of one action: what it ends with and shows, and how many of the list load for it.
struct TActionCase {
    const char* Name;
    QString Action;
    int ExitCode;
    QString Output;
    int Loaded = 0;
};

/// Actions in the file's own form: one of the core, one of the first package and one of a later one.
const QString SetOut = "action.variable.set\nbegin\nvariablename = \"Out\"\nnewvalue = \"x\"\nend";

QString CreateDirectory(const QString& folder)
{
    return "action.directory.create\nbegin\nfileordirectory = \"" + folder + "\"\nend";
}

QString MergePdf(const QString& missing, const QString& output)
{
    return "action.pdf.merge\nbegin\npdffile1 = \"" + missing + "\"\npdffile2 = \"" + missing +
           "\"\noutputpdffile = \"" + output + "\"\nend";
}

TEST(PackagesOnDemand, ARunLoadsAPackageOnlyForANameOfItsWithThoseBeforeItAndFindsTheAction)
{
    const TScratchFolder folder;
    const QString none = folder / "none.pdf";
    const TActionCase cases[] = {
        {"none", SetOut, 0, "Variable Out set to: x", 0},
        {"JQFile", CreateDirectory(folder / "made"), 0, "Created directory: " + folder / "made", 1},
        {"JQInternetActions", "action.ftp.noop\nbegin\nconnectionname = \"nowhere\"\nend", 1,
         "FTP No-op [ nowhere ]\n    Connection object not found: nowhere", 2},
        {"JQDotNetFrameWork", "action.dotnet.gac.list\nbegin\nend", 1, "GAC Download Cache\n    Executing", 3},
        {"JQPDF", MergePdf(none, folder / "out.pdf"), 1, "PDF File not found: " + none, 4},
        {"JQCDburner", "action.burner.checkready\nbegin\ncdburner = \"" + folder / "no-drive" + "\"\nend", 1,
         "Check CD Ready [ " + folder / "no-drive" + " ]\n    ", 5},
        // No package's index has it, so none loads.
        {"missing", "action.no.such\nbegin\nend", 13, "class : action.no.such not registered", 0},
    };
    for (const auto& [package, action, exitCode, output, loaded] : cases) {
        folder.Write("Run.ovp5", ProjectOf(action));
        const TCountedRun counted = RunCounting(folder, folder / "Run.ovp5");
        EXPECT_EQ(counted.Run.ExitCode, exitCode) << package << '\n' << counted.Run.Output;
        EXPECT_THAT(counted.Run.Output, HasText(output)) << package;
        EXPECT_EQ(counted.Packages, AllShipped.first(loaded)) << package;
    }
}

TEST(PackagesOnDemand, ScriptsSeeThePackagesConstantsWithoutAnActionOfThem)
{
    const TScratchFolder folder;
    Prepare(Variable("Out"), Variable("Constants"),
            Action("action.variable.set", {{"VariableName", "Out"}, {"NewValue", "[%Constants%]"}})
                .Script("BeforeAction", "JQVariables.Constants = lsCharacter + ' ' + emIndividual;"))
        .SaveAs(folder / "Constants.ovp5");
    const TCountedRun counted = RunCounting(folder, folder / "Constants.ovp5");
    EXPECT_EQ(counted.Run.ExitCode, 0) << counted.Run.Output;
    EXPECT_THAT(counted.Run.Output, HasText("Variable Out set to: [2 1]"));
    EXPECT_EQ(counted.Packages, AllShipped);
}

TEST(PackagesOnDemand, APackageThatFailsToLoadWhenFirstNeededEndsTheRunWithThePackageErrorAndTheOthersServe)
{
    const TScratchFolder folder;
    ShellOutput("cp -a " + ShellWord(BuildPath("bin")) + ' ' + ShellWord(folder / "bin"));
    // Its index no longer fits it, so that it may hold any name and loads with the first.
    folder.Write("bin/JQPDF.bpl", "not a library");
    const QString none = folder / "none.pdf";
    const TActionCase cases[] = {
        // A run that never needs a package cannot tell that it is damaged.
        {"the core", SetOut, 0, "Variable Out set to: x"},
        {"another package", CreateDirectory(folder / "made"), 12, "Created directory: " + folder / "made"},
        // Not the code of a project that names an unknown action.
        {"the damaged one", MergePdf(none, folder / "out.pdf"), 12, "action.pdf.merge not registered"},
    };
    for (const auto& [needs, action, exitCode, output, loaded] : cases) {
        folder.Write("Run.ovp5", ProjectOf(action));
        const TShellResult run = Shell(ShellWord(folder / "bin/orvanta") + ' ' + ShellWord(folder / "Run.ovp5") +
                                       " 2>" + ShellWord(folder / "errors"));
        const QString errors = QString::fromStdString(folder.Read("errors"));
        EXPECT_EQ(run.ExitCode, exitCode) << needs << '\n' << run.Output << errors;
        EXPECT_THAT(run.Output + errors, HasText(output)) << needs;
        // The run's last line agrees with how the program ends.
        EXPECT_EQ(run.Output.contains("Run succeeded"), exitCode == 0) << needs << '\n' << run.Output;
        if (exitCode != 0) {
            EXPECT_THAT(errors, HasText("/JQPDF.bpl: Can't load package")) << needs;
        }
    }
}

} // namespace
} // namespace Quillax::Test
