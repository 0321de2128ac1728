/*
 * Declares the xcopy action with its settings, and the two members that carry the starting folder
 * and the exclusion file from building the command line to the run.
 */
#pragma once

#include "Platform/Files/Temporary.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/CopyToolAction.h"

namespace Quillax {

// The description picks its text by these ordinals, so a new mode needs a text at the same place.
QUILLAX_ENUM(TJQXCopyMode, mdNormal, mdRecursive, mdTest, mdDirStructure);
QUILLAX_ENUM(TJQXCopyLogMode, logNormal, logQuiet, logVerbose);

class TJQXCopyAction : public TCopyToolAction {
    QUILLAX_CLASS(TJQXCopyAction, TJQExecuteAbstractAction);

public:
    QString Source;
    QString Destination;
    TStrings ExcludeFiles;
    TJQXCopyMode XCopyMode = TJQXCopyMode::mdNormal;
    TJQXCopyLogMode XCopyLogMode = TJQXCopyLogMode::logNormal;
    bool OnlyArchiveFiles = false;
    // Counts only together with `OnlyArchiveFiles`.
    bool TurnOffArchiveBit = false;
    bool CopyHiddenAndSys = false;
    bool OverwriteReadOnly = false;
    bool CopyAttributes = false;
    bool OnlyFilesThatAlreadyExist = false;
    bool CopyUsingShortNames = false;
    bool CopyNetworkedFiles = false;
    bool CopyNewerFiles = false;
    bool CopyFilesChnagedAfter = false;
    bool Verify = false;
    bool IgnoreErrors = false;
    // Starts as the day on which the object is created, and is used only with the flag for it on.
    TDateTime ChangedAfterDate = Today();
    bool CopyOwnershipAndACL = false;
    bool CopyFileAuditSettings = false;
    bool CopyEncryptedIfNotSupportedInDest = false;
    // Counts only in the modes `mdRecursive` and `mdDirStructure`.
    bool CopyEmptyDirectories = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override { return LocateTool("xcopy"); }
    QString GetStartingDir(const QString&) override { return FSourceFolder; }

private:
    void AddExclusions(TCommandLine& commandLine);
    void AddOptions(TCommandLine& commandLine) const;

    // Filled by `GetCommandLine` and empty before its first call.
    QString FSourceFolder;
    // Holds a file only during a run with exclusions; resetting it deletes the file.
    std::optional<TTemporaryFile> FExclusionFile;
};

} // namespace Quillax
