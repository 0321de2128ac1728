/*
 * Checks that file names holding control characters are shown escaped wherever a run shows them,
 * and that passwords inside such names stay hidden. Two tests save a project and start the program
 * itself, to examine its console output and exported log; the others run actions in the test and
 * examine the transcript or the recorded messages. Name is the hostile name, Shown its expected
 * form, and ExpectNothingRaw the check that the tests of control characters share. It permits the
 * forged text within a line but not at the start of one.
 */
#include "Core/Messaging/Messages.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"

#include <QRegularExpression>

#include <fstream>

namespace Quillax::Test {
namespace {

/// A line that a run prints, and that a file name could forge.
const QString Forged = u"Run succeeded after 0.00 s (9 actions: 9 succeeded)"_s;
/// It would turn a terminal red, ring its bell and print a line of its own.
const QString Name = "red\x1B[31m\a\n" + Forged + "\n.txt";
// Each control character becomes a backslash, "x" and two hex digits: the escape is \x1B, the bell
// \x07 and the line end \x0A. The printable "[31m" stays as it is. This and Name are built from
// Forged, which must therefore be defined before them.
const QString Shown = "red\\x1B[31m\\x07\\x0A" + Forged + "\\x0A.txt";

/// Holds no control character but tabs and line ends, and no line that a name began.
void ExpectNothingRaw(const QString& text)
{
    // The gaps in the ranges admit tab, line feed and carriage return. The last range covers DEL
    // and the C1 controls up to 0x9F.
    EXPECT_FALSE(text.contains(QRegularExpression("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F\\x7F-\\x9F]")))
        << text.toStdString();
    // The forged text may well occur, as it is part of Shown. It is only wrong at the start of the
    // text or just after a line end, where it would pass for a line of the run's own.
    EXPECT_FALSE(text.contains(QRegularExpression("(^|[\\r\\n])" + QRegularExpression::escape(Forged))))
        << text.toStdString();
}

TNode CopyTo(const TScratchFolder& folder, const QString& target)
{
    return Action("action.file.copy", {{"FileSpec", folder / "src/*.*"}, {"Target", folder / target}, {"Force", true}});
}

TEST(FileNames, ReachTheConsoleAndTheExportedLogEscaped)
{
    // The project's own name heads the exported log.
    const TScratchFolder folder{{"src/" + Name, "x"}};
    // The project is saved under the same hostile name, so that the log's heading is put to the
    // test along with the copied file.
    Prepare(CopyTo(folder, "out")).SaveAs(folder / Name + ".ovp5");
    const auto result = Orvanta({folder / Name + ".ovp5", "--export", folder / "log.txt"});
    EXPECT_EQ(result.ExitCode, 0);
    // Escaping is for display only: the copy on disk keeps the raw name.
    EXPECT_EQ(folder.Read("out/" + Name), "x");
    const QString exported = QString::fromStdString(folder.Read("log.txt"));
    for (const QString& text : {result.Output, exported}) {
        EXPECT_THAT(text, HasText("Copied " + folder / "src/" + Shown + " to " + folder / "out/" + Shown));
        ExpectNothingRaw(text);
    }
}

TEST(FileNames, ReachTheConsoleAndTheExportedLogWithAByteThatIsNotUtf8Escaped)
{
    // A lone 0x9B starts a control sequence on a terminal that reads bytes as Latin-1.
    const TScratchFolder folder{{"src/", ""}};
    // The path is passed as bytes because 0x9B alone is not valid UTF-8, and a QString decoded
    // from it would hold a replacement character instead.
    std::ofstream(folder.Path().toStdString() + "/src/lone\x9B.txt") << "x";
    Prepare(CopyTo(folder, "out")).SaveAs(folder / "Copy.ovp5");
    const auto result = Orvanta({folder / "Copy.ovp5", "--export", folder / "log.txt"});
    EXPECT_EQ(result.ExitCode, 0);
    const std::string exported = folder.Read("log.txt");
    for (const QString& text : {result.Output, QString::fromStdString(exported)}) {
        EXPECT_THAT(text, HasText("Copied " + folder / "src/lone\\x9B.txt to ")) << text.toStdString();
        // The texts were decoded as UTF-8, so a raw 0x9B in them would have turned into this
        // character.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << text.toStdString();
    }
    // Searching the bytes also finds U+009B encoded as UTF-8, which is C2 9B.
    EXPECT_EQ(exported.find('\x9B'), std::string::npos);
}

TEST(FileNames, AreShownEscapedByEveryActionThatNamesAFile)
{
    using TMake = std::function<TNodes(const TScratchFolder&)>;
    // A name that a property gives comes through a variable, so that the action's description does not show it.
    const auto one = [](const char* type, const char* property, TProperties more = {}) -> TMake {
        // Captures by value, because the returned function is called after `one` has returned and
        // its parameters are gone.
        return [=](const TScratchFolder&) {
            TProperties all{{property, "%File%"}};
            all.insert(all.end(), more.begin(), more.end());
            return TNodes{Action(type, all)};
        };
    };
    // Like `one`, but first defines the file set, since the action refers to it by name and the
    // set must be registered before it runs.
    const auto ofSet = [](const char* type, TProperties more = {}) -> TMake {
        return [=](const TScratchFolder& folder) {
            TProperties all{{"FileSetName", "Set"}};
            all.insert(all.end(), more.begin(), more.end());
            return TNodes{FileSet(folder / "src", "*.*"), Action(type, all)};
        };
    };
    const struct {
        const char* Case;
        TMake Make;
    } cases[] = {
        {"copy", [](const TScratchFolder& folder) { return TNodes{CopyTo(folder, "out")}; }},
        {"copy refused",
         [](const TScratchFolder& folder) {
             // The target is the source folder, so the file already exists there and the refusal
             // has to name it.
             return TNodes{CopyTo(folder, "src").Set("FailIfExists", true).Set("TargetIsDir", true)};
         }},
        {"move",
         [](const TScratchFolder& folder) {
             return TNodes{Action("action.file.move",
                                  {{"FileSpec", folder / "src/*.*"}, {"Target", folder / "out"}, {"Force", true}})};
         }},
        {"delete", one("action.file.delete", "FileSpec", {{"LogFilesDeleted", true}})},
        {"touch", one("action.file.touch", "FileSpec", {{"LogFilesAffected", true}})},
        {"attributes", one("action.file.attributes", "FileSpec", {{"LogAllFiles", true}, {"ReadOnly", "asSet"}})},
        {"size", one("action.file.size", "FileName")},
        {"hash", one("action.file.hash", "FileName")},
        {"read", one("action.text.read", "FileName")},
        {"exists", one("action.file.exists", "FileOrDirectory")},
        {"concatenate",
         one("action.file.concat", "SourceFile1", {{"SourceFile2", "%File%"}, {"DestinationFile", "%Out%"}})},
        {"find", one("action.text.find", "SourcePath", {{"SearchString", "x"}})},
        {"rename", one("action.file.rename", "SourceFile", {{"RenameDir", false}, {"NewDirName", "plain.txt"}})},
        {"delete tree",
         [](const TScratchFolder& folder) {
             return TNodes{
                 Action("action.directory.delete",
                        {{"FileOrDirectory", folder / "src"}, {"DeleteTree", true}, {"LogDeletedFiles", true}})};
         }},
        {"file loop",
         [](const TScratchFolder& folder) {
             return TNodes{Action("action.iterator.file", {{"FileSpec", folder / "src/*"}, {"JQVariable", "File"}})};
         }},
        {"folder loop",
         [](const TScratchFolder& folder) {
             // The trailing slash makes this an empty folder, whose name the loop then puts into
             // the variable.
             folder.Write("dirs/" + Name + "/", "");
             return TNodes{
                 Action("action.iterator.folder", {{"StartingFolder", folder / "dirs"}, {"VariableName", "File"}})};
         }},
        {"set copy", ofSet("action.fileset.copymove", {{"DestinationFolder", "%Out%"}})},
        {"set log", ofSet("action.fileset.logfiles")},
        {"set delete", ofSet("action.fileset.deletefiles", {{"LogEachFileDelete", true}})},
    };
    for (const auto& [name, make] : cases) {
        // Each case has a folder of its own, as several of them move, rename or delete the file.
        const TScratchFolder folder{{"src/" + Name, "x"}};
        const auto run =
            RunActions(Variable("File", folder / ("src/" + Name)), Variable("Out", folder / "out"), make(folder));
        // Whether the run succeeded is not asked, since a refusal is what some cases are after.
        // The escaped name must occur, or an action that logs no name at all would pass the check
        // below.
        EXPECT_THAT(run.Transcript(), HasText(Shown)) << name;
        ExpectNothingRaw(run.Transcript());
    }
}

TEST(FileNames, ReadInATitleAsInAMessage)
{
    // A backslash before an "x" is doubled, so that what stands for an escaped control in one reads so in the other.
    const QString name = u"back\\x1Bslash\x1B\n.txt"_s;
    // The name holds both a typed backslash followed by "x1B" and a real escape character.
    // Doubling the typed one keeps them apart: it reads \\x1B, while the real one reads \x1B.
    const QString shown = u"back\\\\x1Bslash\\x1B\\x0A.txt"_s;
    const struct {
        const char* Case;
        TNode Titled;
    } cases[] = {
        {"title", Step("A").Set("ActionLogTitle", "A %File%")},
        {"outcome in the title", Action("action.ifthen", {{"Value1", "1"}, {"Operator", "coEqual"}, {"Value2", "1"}})
                                     .Set("ActionLogTitle", "If %File%")
                                     .Set("ExpandActionLogTitle", true)},
        {"title set by a script", Step("A").Script("BeforeAction", "Action.ActionLogTitle = JQVariables.File")},
        {"run's title set by a script", Step("A").Script("BeforeAction", "Action.SetLogTitle(JQVariables.File)")},
    };
    for (const auto& [which, titled] : cases) {
        const auto run = RunActions(Variable("File", name), titled);
        ASSERT_THAT(run, Succeeds()) << which;
        QStringList titles;
        // A title can travel in the message that starts an action, in the one that ends it, or in
        // one that sets the action's or the whole run's title. All are gathered, because each case
        // uses only some of them.
        for (const auto& record : run.Records<TCoreActionStartMessage>())
            titles.append(record.ActionLogTitle);
        for (const auto& record : run.Records<TCoreActionSetLogTitleMessage>())
            titles.append(record.LogTitle);
        for (const auto& record : run.Records<TCoreActionEndMessage>())
            titles.append(record.ActionLogTitle);
        for (const auto& record : run.Records<TCoreBuildSetLogTitleMessage>())
            titles.append(record.LogTitle);
        // Keeps the titles that hold the name, as "slash" is a part that escaping does not alter.
        // The check for an empty list is needed because the loop below would pass without looking
        // at anything.
        const QStringList naming = titles.filter(u"slash"_s);
        EXPECT_FALSE(naming.isEmpty()) << which << ": " << titles.join(u" | ").toStdString();
        for (const QString& title : naming) {
            EXPECT_THAT(title, HasText(shown)) << which;
            ExpectNothingRaw(title);
        }
    }
}

TEST(FileNames, HideAPasswordThatTheyHoldThoughItIsShownEscaped)
{
    // Escaping changes how each of these may look: the control character becomes \x1B, and a
    // backslash before "x" is doubled. The last already holds two backslashes, which could be
    // taken for a doubled one.
    for (const QString& secret : {u"hun\x1Bter2"_s, u"hun\\xter2"_s, u"hun\\\\ter2"_s}) {
        const TScratchFolder folder{{secret + "/a", ""}};
        const auto run =
            RunActions(Password("Secret", secret),
                       Action("action.file.copy",
                              {{"FileSpec", folder / "%Secret%/*"}, {"Target", folder / "out"}, {"Force", true}}));
        EXPECT_THAT(run, Succeeds());
        // Looks for the tail that all the secrets share, since a search for the whole secret would
        // miss it in its escaped form.
        EXPECT_THAT(run.Transcript(), Not(HasText("ter2"))) << secret.toStdString();
    }
}

TEST(FileNames, HideAPasswordWithABackslashInASpecificationShownAsAPath)
{
    // A specification that names no existing file has its backslashes read as separators: it finds the file below.
    const TScratchFolder folder{{"hun/ter2/a.txt", "x"}};
    const QString spec = folder / "%Secret%/a.txt";
    // The deletion comes last because the other actions need the file to exist.
    const TNode actions[] = {
        Action("action.file.touch", {{"FileSpec", spec}, {"LogFilesAffected", true}}),
        Action("action.file.attributes", {{"FileSpec", spec}, {"LogAllFiles", true}, {"ReadOnly", "asClear"}}),
        Action("action.file.size", {{"FileName", spec}}),
        Action("action.file.delete", {{"FileSpec", spec}, {"LogFilesDeleted", true}}),
    };
    for (const TNode& action : actions) {
        // The password holds a backslash, but the path that was found reads "hun/ter2". Hiding
        // only the exact password would let that form through.
        const auto run = RunActions(Password("Secret", u"hun\\ter2"_s), action);
        EXPECT_THAT(run, Succeeds());
        EXPECT_THAT(run.Transcript(), Not(HasText("ter2"))) << run.Transcript().toStdString();
    }
    // The file is gone, so the specification did reach it and the transcripts above were about a
    // real file.
    EXPECT_FALSE(folder.Exists("hun/ter2/a.txt"));
}

} // namespace
} // namespace Quillax::Test
