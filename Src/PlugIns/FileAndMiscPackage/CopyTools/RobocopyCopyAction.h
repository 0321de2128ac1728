/*
 * Declares the plain Robocopy copy, which extends the selection of files by a choice of what a
 * copied file keeps or is given.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyMainAction.h"

namespace Quillax {

// The order is bound to the letters in `LettersOf`: a value moved or inserted here would send
// another value's letter.
QUILLAX_ENUM(TRobocopyCopyFlags, cfData, cfAttrib, cfTimestamps, cfSecurity, cfOwnership, cfAuditing);
using TRobocopyCFSet = TSet<TRobocopyCopyFlags>;

/// The attributes that a copy can be given: the first of `TRobocopyAttribs`, with the same ordinals.
QUILLAX_ENUM(TRobocopyAttribsRange, aReadOnly, aSystem, aNotContentIndexed, aArchive, aHidden, aTemporary);
using TRobocopyAttribSet = TSet<TRobocopyAttribsRange>;

class TJQRobocopyCopyAction : public TJQRobocopyMainAction {
    QUILLAX_CLASS(TJQRobocopyCopyAction, TJQRobocopyMainAction);

public:
    // The base leaves subfolders out; a plain copy starts with them included.
    TJQRobocopyCopyAction() { IncludeSubDirs = true; }

    TRobocopyCFSet CopyFlags = {TRobocopyCopyFlags::cfData, TRobocopyCopyFlags::cfAttrib,
                                TRobocopyCopyFlags::cfTimestamps};
    // Attributes in this set are added to the copies by "/A+:", and those in the next are removed
    // by "/A-:".
    TRobocopyAttribSet SetAttribInCopiedFiles;
    TRobocopyAttribSet TurnOffAttribInCopiedFiles;
    bool FATFileNames = false;
    bool FATFileTimes = false;
    bool RestartableMode = false;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
};

} // namespace Quillax
