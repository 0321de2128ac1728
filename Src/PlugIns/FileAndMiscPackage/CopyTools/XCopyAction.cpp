/*
 * Builds and runs a call of xcopy. `Execute` surrounds the inherited run, and `GetCommandLine`
 * prepares what that run needs: the quoted paths, the starting folder and, if there are
 * exclusions, a temporary file that lists them. The folder and the file are kept in members,
 * because they are used after `GetCommandLine` has returned. `Execute` removes the file at the
 * end.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/XCopyAction.h"

#include "Core/Utils/Strings.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

using enum TJQXCopyMode;
using enum TJQXCopyLogMode;

void TJQXCopyAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.xcopy").ActionName("XCopy").Help(3240, "Plugins/XCopy.html");
    type.Property("Source", &Self::Source).Required("Source", "A source must be specified");
    type.Property("Destination", &Self::Destination).Required("Destination", "A destination must be specified");
    type.Property("ExcludeFiles", &Self::ExcludeFiles);
    type.Property("XCopyMode", &Self::XCopyMode);
    type.Property("XCopyLogMode", &Self::XCopyLogMode);
    type.Property("OnlyArchiveFiles", &Self::OnlyArchiveFiles);
    type.Property("TurnOffArchiveBit", &Self::TurnOffArchiveBit);
    type.Property("CopyHiddenAndSys", &Self::CopyHiddenAndSys);
    type.Property("OverwriteReadOnly", &Self::OverwriteReadOnly);
    type.Property("CopyAttributes", &Self::CopyAttributes);
    type.Property("OnlyFilesThatAlreadyExist", &Self::OnlyFilesThatAlreadyExist);
    type.Property("CopyUsingShortNames", &Self::CopyUsingShortNames);
    type.Property("CopyNetworkedFiles", &Self::CopyNetworkedFiles);
    type.Property("CopyNewerFiles", &Self::CopyNewerFiles);
    type.Property("CopyFilesChnagedAfter", &Self::CopyFilesChnagedAfter);
    type.Property("Verify", &Self::Verify);
    type.Property("IgnoreErrors", &Self::IgnoreErrors);
    type.Property("ChangedAfterDate", &Self::ChangedAfterDate);
    type.Property("CopyOwnershipAndACL", &Self::CopyOwnershipAndACL);
    type.Property("CopyFileAuditSettings", &Self::CopyFileAuditSettings);
    type.Property("CopyEncryptedIfNotSupportedInDest", &Self::CopyEncryptedIfNotSupportedInDest);
    type.Property("CopyEmptyDirectories", &Self::CopyEmptyDirectories);
}

QString TJQXCopyAction::GetFormattedDescription() const
{
    // Indexed by the ordinal of TJQXCopyMode, so both orders must agree: `mdTest` is 2 and picks
    // "Test copy %s to %s".
    const QStringList byMode = {"Copy %s to %s", "Recursive copy %s to %s", "Test copy %s to %s",
                                "Create dir structure of %s in %s"};
    return Format("%s [ " + byMode.value(int(XCopyMode)) + " ]", GetActionName(), Source, Destination);
}

bool TJQXCopyAction::Execute()
{
    // The tool reads the exclusion file while it runs, so the file may go only when the run is
    // over. This happens on every way out, an exception included.
    const TFinally deleteExclusionFile([this] { FExclusionFile.reset(); });
    return Inherited::Execute();
}

bool TJQXCopyAction::GetCommandLine(TCommandLine& commandLine)
{
    TCopyToolAction::GetCommandLine(commandLine);
    // The tool starts in the source's folder, from where a relative source would lead elsewhere.
    const QString source = RootedText(StripQuotes(ExpandPlace("Source", Source)));
    // Quotes that the user typed come off here, since `AddArgument` is told below to put its own
    // around the path.
    const QString destination = StripQuotes(ExpandPlace("Destination", Destination));
    // `GetStartingDir` returns this, so it has to be set before that is asked. For a source of
    // `C:\Data\*.txt` it is the folder `C:\Data`.
    FSourceFolder = ExtractFilePath(source);

    commandLine.AddArgument({}, source, TQuoted::qtDouble);
    // The delimiter at the end marks the destination as a folder even if it does not exist yet.
    commandLine.AddArgument({}, IncludeTrailingPathDelimiter(destination), TQuoted::qtDouble);
    // Answers xcopy's question about overwriting in advance, as a run without a user would wait
    // for it forever. /I does the same for the question whether the destination is a file or a
    // folder.
    commandLine.AddArgument("/Y");
    commandLine.AddArgument("/I");
    AddExclusions(commandLine);
    AddOptions(commandLine);
    // Logged last, when all arguments are in place.
    LogInfo("Using command line: xcopy " + commandLine.GetAsLogString());
    return true;
}

void TJQXCopyAction::AddExclusions(TCommandLine& commandLine)
{
    // Lines that expand to nothing are already gone, so an empty text means that there is nothing
    // to exclude, and neither a file nor a switch is made.
    const QString text = ExpandLines("Excluded file ", ExcludeFiles).join(u'\n');
    if (text.isEmpty())
        return;
    // Only a warning: the lines still go into the file as they are.
    if (text.contains(u'*') || text.contains(u'?'))
        LogWarning("Warning: Excluded file list contains wildcard characters. XCopy exclude list does not support "
                   "wildcards, substring matching only.");
    try {
        // xcopy takes its exclusions only from a file, with one entry on each line. The member
        // keeps that file in existence after this method returns.
        FExclusionFile.emplace("xcp", ".tmp", ToUtf8(text) + '\n');
    } catch (const std::exception& error) {
        // Turned into the failure of an action, with the cause kept in its text.
        throw EFailAction("Could not create temporary file for exclude list. " + MessageOf(error));
    }
    commandLine.AddArgument("/EXCLUDE:", FExclusionFile->Path());
}

void TJQXCopyAction::AddOptions(TCommandLine& commandLine) const
{
    // `mdNormal` and `logNormal` add no switch. /E depends on the mode, because it extends /S or
    // /T and is left out with any other. /M and /A both select files with the archive attribute,
    // but only /M clears it afterwards, so `TurnOffArchiveBit` does nothing without
    // `OnlyArchiveFiles`.
    AddSwitches(commandLine, {{"/Q", XCopyLogMode == logQuiet},
                              {"/F", XCopyLogMode == logVerbose},
                              {"/S", XCopyMode == mdRecursive},
                              {"/L", XCopyMode == mdTest},
                              {"/T", XCopyMode == mdDirStructure},
                              {"/E", CopyEmptyDirectories && (XCopyMode == mdRecursive || XCopyMode == mdDirStructure)},
                              {TurnOffArchiveBit ? "/M" : "/A", OnlyArchiveFiles},
                              {"/H", CopyHiddenAndSys},
                              {"/R", OverwriteReadOnly},
                              {"/K", CopyAttributes},
                              {"/U", OnlyFilesThatAlreadyExist},
                              {"/Z", CopyNetworkedFiles},
                              {"/V", Verify},
                              {"/C", IgnoreErrors},
                              {"/D", CopyNewerFiles}});
    // With a date, /D selects files changed on or after it; without one, as above, it selects
    // those newer than their copy in the destination. The month comes first, as the switch
    // demands.
    if (CopyFilesChnagedAfter)
        commandLine.AddArgument("/D:", FormatDateTime("m-d-yyyy", ChangedAfterDate));
    AddSwitches(commandLine, {{"/N", CopyUsingShortNames},
                              {"/X", CopyFileAuditSettings},
                              {"/G", CopyEncryptedIfNotSupportedInDest},
                              {"/O", CopyOwnershipAndACL}});
}

} // namespace Quillax
