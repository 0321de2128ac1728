/*
 * Checks the command lines that the robocopy and xcopy actions build, by letting them start small
 * shell scripts of the same names. A test builds an action node, and CallOf runs it and returns
 * the recorded call, its arguments joined by '|', so that an argument split or merged on the way
 * shows in the comparison. The scripts take their exit code from the variable CODE, through which
 * a test plays out a result.
 */
#include "Platform/Files/KnownFolders.h"
#include "PlugIns/FileAndMiscPackage/Programs/Tools.h"

namespace Quillax::Test {
namespace {

// The defaults go in front, so a SourceDir or DestDir from the caller comes later in the list and
// wins over them.
TNode Robocopy(const QString& kind, TProperties properties = {})
{
    properties.insert(properties.begin(), {{"SourceDir", "in"}, {"DestDir", "out"}});
    return Action("action.robocopy." + kind, properties);
}

TNode XCopy(const QString& source, const QString& destination = "out")
{
    return Action("action.xcopy", {{"Source", source}, {"Destination", destination}});
}

// The names must be parted by exactly one space: split keeps empty parts, so a second space would
// set a property without a name. A list broken over several literals therefore needs the space at
// the end of each piece but the last.
TNode WithFlags(TNode node, const QString& names)
{
    for (const QString& name : names.split(u' '))
        node = node.Set(name, true);
    return node;
}

class CopyTools : public testing::Test {
protected:
    CopyTools()
    {
        Tools.Add("robocopy", "exit $CODE");
        // The fifth argument is the first one after source, destination, /Y and /I. If it is
        // /EXCLUDE:file, the script prints that file, so its content lands in the log. With CODE
        // unset, "exit" passes on the status of the command before it.
        Tools.Add("xcopy", "pwd; case $5 in /EXCLUDE:*) cat \"${5#*:}\";; esac; exit $CODE");
    }

    // The record holds the newest call alone. A run that started no tool would leave an earlier
    // call to be read, which the check for success brings to light.
    QString CallOf(const TNode& action) const
    {
        EXPECT_THAT(RunActions(action), Succeeds());
        return Tools.LastCall();
    }

    const TToolFolder Tools;
};

TEST_F(CopyTools, RobocopyGetsEverySwitchInItsPlace)
{
    // Lists give one argument per line, so "read me" keeps its blank and the empty line before /J
    // vanishes. Sets come out in a fixed order, not as written: [cfAuditing,cfData,cfOwnership]
    // gives DOU, and [aHidden,aReadOnly] gives R before H.
    const TNode copy = WithFlags(
        Robocopy("copy", {{"IncludeFiles", "*.c\nread me"},
                          {"ExtraCmdLine", "/MT:4 /B\n\n/J"},
                          {"LogFile", "a.log"},
                          {"IncludeFilesAttrib", "[aHidden,aReadOnly]"},
                          {"ExcludeFilesAttrib", "[aEncrypted]"},
                          {"MaxFileSizeBytes", 900},
                          {"MaxAgeDate", EncodeDate(2024, 1, 31)},
                          {"MinLADDays", 7},
                          {"ExcludeFiles", "*.tmp"},
                          {"ExcludeDirs", "obj\\"},
                          {"DelayToFreeUpBandwidth", 5},
                          {"CopyFlags", "[cfAuditing,cfData,cfOwnership]"},
                          {"SetAttribInCopiedFiles", "[aArchive]"},
                          {"TurnOffAttribInCopiedFiles", "[aSystem,aTemporary]"}}),
        "VerboseOutput SuppressFileDirSizes AppendToLogFile IncludeEmptyDirs DoIncludeUsingAttrib ExcludeTaggedOlder "
        "ExcludeLargeFiles ExcludeSmallFiles ExcludeOldFiles ExcludeLADNewFiles UseMinLADDays OnlyListFiles "
        "FATFileNames RestartableMode");
    EXPECT_EQ(CallOf(copy), "robocopy|in|out|*.c|read me|/NP|/R:10|/W:30|/MT:4|/B|/J|/NS|/V|/LOG+:a.log|/TEE|/S|/E|"
                            "/IA:R|/IA:H|/XA:E|/XO|/MAX:900|/MAXAGE:20240131|/MINLAD:7|/XF|*.tmp|/XD|obj|/L|/IPG:5|"
                            "/COPY:DOU|/A+:A|/A-:S|/A-:T|/FAT|/Z");

    const QString common = "robocopy|in|out|/NP|/R:10|/W:30|";
    EXPECT_EQ(CallOf(Robocopy("move", {{"IncludeEmptyDirs", true}})), common + "/MOVE");
    EXPECT_EQ(CallOf(Robocopy("move", {{"PreserveSourceDirTree", true}})), common + "/MOV");
    EXPECT_EQ(CallOf(Robocopy("mirror")), common + "/MIR");
    EXPECT_EQ(CallOf(Robocopy("job", {{"JobFiles", "a b.rcj\n\nc.rcj"}})), common + "/JOB:a b.rcj|/JOB:c.rcj");
    EXPECT_THAT(RunActions(Robocopy("job")), FailsWith("No Robocopy jobs have been specified"));

    // Quotes appear in the logged line just where a blank needs them. The quoted source loses its
    // last backslash, which by the Windows rules would escape the closing quote.
    const TNode spaced =
        Robocopy("copy", {{"SourceDir", "C:\\Src Dir\\"}, {"DestDir", "D:\\Out\\"}, {"IncludeFiles", "'a b'"}});
    EXPECT_THAT(RunActions(spaced).Log(),
                HasText(R"(command line: "C:\Src Dir" D:\Out\ "a b"  /NP /R:10 /W:30 /S /COPY:DAT)"));
}

TEST_F(CopyTools, NoNameBecomesASwitch)
{
    // Pasted into one command line and split again, these names would yield /MIR and /PURGE as
    // switches of their own. Each has to arrive as a single argument, quotes and tab included.
    const QString quoted = "a\" /MIR \"b";
    const QString tabbed = "c\t/PURGE";
    EXPECT_EQ(CallOf(Robocopy("move", {{"SourceDir", quoted}, {"DestDir", tabbed}, {"ExcludeFiles", tabbed}})),
              "robocopy|" + quoted + '|' + tabbed + "|/NP|/R:10|/W:30|/XF|" + tabbed + "|/MOVE");
    EXPECT_EQ(CallOf(XCopy(Tools / "a\" \"b", quoted)), "xcopy|" + Tools / "a\" \"b|" + quoted + "/|/Y|/I");
}

TEST_F(CopyTools, APathOfBlanksOrQuotesStartsNoTool)
{
    for (const char* nothing : {" ", "\"\""}) {
        EXPECT_THAT(RunActions(Robocopy("mirror").Set("DestDir", nothing)), FailsWith("Destination Dir is empty"));
        EXPECT_THAT(RunActions(XCopy(nothing)), FailsWith("Source is empty"));
        EXPECT_THAT(RunActions(XCopy("in", nothing)), FailsWith("Destination is empty"));
    }
    // The scripts write "call" as soon as they start, so its absence after all six runs shows that
    // none was reached.
    EXPECT_FALSE(Tools.Exists("call"));
}

TEST_F(CopyTools, RobocopySucceedsBelowFour)
{
    const auto exiting = [](int code) {
        return RunActions(Robocopy("copy", {{"EnvironmentVariables", "CODE=" + QString::number(code)}}));
    };
    // Robocopy's codes are sums of bits: 3 = 1 + 2 still passes, while 5 = 1 + 4 holds the bit for
    // mismatches and fails.
    EXPECT_THAT(exiting(1).Lines(TStatusTag::Success), ElementsAre("Done - Copy successful"));
    EXPECT_THAT(exiting(3), Succeeds());
    EXPECT_THAT(exiting(4), FailsWith("Done - Mismatches\nAction Failed"));
    EXPECT_THAT(exiting(5), FailsWith("robocopy returned : 5"));
}

TEST_F(CopyTools, XCopyStartsInTheSourceFolderButRunsNothingFromIt)
{
    // This xcopy lies in the folder where the tool starts. If the working folder were searched for
    // programs, it would run and fail the action with 9.
    const TScratchFolder folder{{"sub/xcopy", "#!/bin/sh\nexit 9\n"}};
    In(folder, "chmod +x sub/xcopy");
    RunSandboxed(Tools, [&] {
        ASSERT_TRUE(SetCurrentFolder(folder.Path()));
        const TNode copy = WithFlags(XCopy("\"sub/*.txt\"", "\"my out\""),
                                     "CopyEmptyDirectories OnlyArchiveFiles TurnOffArchiveBit Verify CopyNewerFiles "
                                     "CopyFilesChnagedAfter CopyOwnershipAndACL");
        const auto run = RunActions(copy.Set("XCopyMode", "mdRecursive")
                                        .Set("XCopyLogMode", "logQuiet")
                                        .Set("ChangedAfterDate", EncodeDate(2024, 3, 5)));
        EXPECT_THAT(run.Lines(), testing::Contains(folder / "sub"));
        // The relative source is resolved against the current folder. CopyNewerFiles gives the
        // bare /D, and the date gives month, day and year without leading zeros: 5 March 2024
        // becomes 3-5-2024.
        EXPECT_EQ(Tools.LastCall(), "xcopy|" + folder / "sub/*.txt|my out/|/Y|/I|/Q|/S|/E|/M|/V|/D|/D:3-5-2024|/O");
    });
}

TEST_F(CopyTools, XCopyExclusionFileIsUtf8AndNeverLeftBehind)
{
    const TNode copy = XCopy(Tools / "*.*").Set("ExcludeFiles", "größe\n\n*.o");
    const auto run = RunActions(copy);
    EXPECT_THAT(run.Log(), HasText("größe"));
    EXPECT_THAT(run.Warnings(), HasText("contains wildcard characters"));
    // This run fails on its missing start folder, so the listing below covers a failed run as well
    // as a successful one.
    EXPECT_THAT(RunActions(copy.Set("Source", Tools / "missing/*.*")), FailsWith("starting directory"));
    EXPECT_THAT(ShellOutput("ls " + ShellWord(TempFolder())), Not(HasText("xcp")));
}

} // namespace
} // namespace Quillax::Test
