/*
 * Declares the settings by which Robocopy selects files, and the move and mirror actions built on
 * them. The settings are plain fields, read when the command line is built. Several work only in
 * pairs, a flag that turns a limit on and the value that it uses. Move and mirror differ from the
 * base in their verb and one final switch.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyAction.h"

namespace Quillax {

// The ordinals pick the letters in `AddAttributes`, so a new value belongs at the end, together
// with its letter. The first six must also stay equal to TRobocopyAttribsRange.
QUILLAX_ENUM(TRobocopyAttribs, aReadOnly, aSystem, aNotContentIndexed, aArchive, aHidden, aTemporary, aCompressed,
             aOffline, aEncrypted);
using TRobocopyAttribFullSet = TSet<TRobocopyAttribs>;

/// A call of Robocopy that selects files by name, attribute, tag, size and age.
class TJQRobocopyMainAction : public TJQRobocopyAction {
    QUILLAX_CLASS(TJQRobocopyMainAction, TJQRobocopyAction);

public:
    // While this is off, `IncludeFilesAttrib` is ignored.
    bool DoIncludeUsingAttrib = false;
    TRobocopyAttribFullSet IncludeFilesAttrib;
    // Robocopy also clears the archive attribute of the source files that it copies, so a second
    // run passes over them until they change.
    bool OnlyArchiveFilesAndClearArchiveBit = false;
    // Robocopy skips files that are the same on both sides unless this is on.
    bool IncludeTaggedSame = false;
    bool IncludeTaggedTweaked = false;
    TStrings IncludeFiles;

    TRobocopyAttribFullSet ExcludeFilesAttrib;
    bool ExcludeJunctionPoints = false;
    TStrings ExcludeFiles;
    TStrings ExcludeDirs;
    bool ExcludeTaggedChanged = false;
    bool ExcludeTaggedNewer = false;
    bool ExcludeTaggedOlder = false;
    // Extra files exist only in the destination, and lonely ones only in the source. Without the
    // lonely ones, a run updates what is already there and adds nothing new.
    bool ExcludeTaggedExtra = false;
    bool ExcludeTaggedLonely = false;
    bool ExcludeLargeFiles = false;
    // Zero means no limit, whatever the flag above says.
    unsigned MaxFileSizeBytes = 0;
    bool ExcludeSmallFiles = false;
    unsigned MinFileSizeBytes = 0;

    // Each limit of age is a number of days or a date. "LAD" is the date of the last access.
    bool ExcludeOldFiles = false;
    unsigned MaxAgeDays = 0;
    TDateTime MaxAgeDate;
    // Chooses the value to send: the days if true, otherwise the date. It matters only while
    // `ExcludeOldFiles` is on, and the three groups below work in the same way.
    bool UseMaxAgeDays = false;
    bool ExcludeNewFiles = false;
    unsigned MinAgeDays = 0;
    TDateTime MinAgeDate;
    bool UseMinAgeDays = false;
    bool ExcludeLADOldFiles = false;
    unsigned MaxLADDays = 0;
    TDateTime MaxLADDate;
    bool UseMaxLADDays = false;
    bool ExcludeLADNewFiles = false;
    unsigned MinLADDays = 0;
    TDateTime MinLADDate;
    bool UseMinLADDays = false;

    // Robocopy then reports what it would do, without copying or deleting.
    bool OnlyListFiles = false;
    bool WaitForSharesToBeDefined = false;
    unsigned DelayToFreeUpBandwidth = 0; ///< In milliseconds.
    bool IncludeSubDirs = false;
    // Has no effect unless `IncludeSubDirs` is on.
    bool IncludeEmptyDirs = false;

protected:
    TJQRobocopyMainAction() = default;

    bool GetCommandLine(TCommandLine& commandLine) override;
    void AddFilesParameter(TCommandLine& commandLine) override;
    /// The switch once for each attribute of a set, with that attribute's letter.
    static void AddAttributes(TCommandLine& commandLine, const QString& name, std::uint64_t bits);

private:
    void AddLimits(TCommandLine& commandLine) const;
    void AddExclusions(TCommandLine& commandLine) const;
};

class TJQRobocopyMoveAction : public TJQRobocopyMainAction {
    QUILLAX_CLASS(TJQRobocopyMoveAction, TJQRobocopyMainAction);

public:
    // Keeps the folders of the source and removes only the files that were moved.
    bool PreserveSourceDirTree = false;

protected:
    const char* GetVerb() const override { return "Move"; }
    bool GetCommandLine(TCommandLine& commandLine) override;
};

// Makes the destination equal to the source, which includes deleting from it.
class TJQRobocopyMirrorAction : public TJQRobocopyMainAction {
    QUILLAX_CLASS(TJQRobocopyMirrorAction, TJQRobocopyMainAction);

protected:
    const char* GetVerb() const override { return "Mirror"; }
    bool GetCommandLine(TCommandLine& commandLine) override;
};

} // namespace Quillax
