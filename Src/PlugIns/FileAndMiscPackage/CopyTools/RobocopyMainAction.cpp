/*
 * Translates the choice of files into Robocopy switches, and completes the move and mirror
 * actions. `GetCommandLine` takes the inherited line, which already has the file names behind the
 * destination, then appends attributes, tags, limits, exclusions and run modes. The move and
 * mirror versions call it and add one last switch that decides what happens to the source or the
 * destination. Most settings left at their defaults add nothing.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyMainAction.h"

#include "Platform/Files/PathText.h"

namespace Quillax {

// Covers only the properties that copy, move and mirror share; each of those sets its own saved
// name in its own `Describe`.
void TJQRobocopyMainAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("DoIncludeUsingAttrib", &Self::DoIncludeUsingAttrib);
    type.Property("IncludeFilesAttrib", &Self::IncludeFilesAttrib).TypeName("TRobocopyAttribFullSet");
    type.Property("OnlyArchiveFilesAndClearArchiveBit", &Self::OnlyArchiveFilesAndClearArchiveBit);
    type.Property("IncludeTaggedSame", &Self::IncludeTaggedSame);
    type.Property("IncludeTaggedTweaked", &Self::IncludeTaggedTweaked);
    type.Property("IncludeFiles", &Self::IncludeFiles);
    type.Property("ExcludeFilesAttrib", &Self::ExcludeFilesAttrib).TypeName("TRobocopyAttribFullSet");
    type.Property("ExcludeJunctionPoints", &Self::ExcludeJunctionPoints);
    type.Property("ExcludeFiles", &Self::ExcludeFiles);
    type.Property("ExcludeDirs", &Self::ExcludeDirs);
    type.Property("ExcludeTaggedChanged", &Self::ExcludeTaggedChanged);
    type.Property("ExcludeTaggedNewer", &Self::ExcludeTaggedNewer);
    type.Property("ExcludeTaggedOlder", &Self::ExcludeTaggedOlder);
    type.Property("ExcludeTaggedExtra", &Self::ExcludeTaggedExtra);
    type.Property("ExcludeTaggedLonely", &Self::ExcludeTaggedLonely);
    type.Property("ExcludeLargeFiles", &Self::ExcludeLargeFiles);
    type.Property("MaxFileSizeBytes", &Self::MaxFileSizeBytes);
    type.Property("ExcludeSmallFiles", &Self::ExcludeSmallFiles);
    type.Property("MinFileSizeBytes", &Self::MinFileSizeBytes);
    type.Property("ExcludeOldFiles", &Self::ExcludeOldFiles);
    type.Property("MaxAgeDays", &Self::MaxAgeDays);
    type.Property("MaxAgeDate", &Self::MaxAgeDate);
    type.Property("UseMaxAgeDays", &Self::UseMaxAgeDays);
    type.Property("ExcludeNewFiles", &Self::ExcludeNewFiles);
    type.Property("MinAgeDays", &Self::MinAgeDays);
    type.Property("MinAgeDate", &Self::MinAgeDate);
    type.Property("UseMinAgeDays", &Self::UseMinAgeDays);
    type.Property("ExcludeLADOldFiles", &Self::ExcludeLADOldFiles);
    type.Property("MaxLADDays", &Self::MaxLADDays);
    type.Property("MaxLADDate", &Self::MaxLADDate);
    type.Property("UseMaxLADDays", &Self::UseMaxLADDays);
    type.Property("ExcludeLADNewFiles", &Self::ExcludeLADNewFiles);
    type.Property("MinLADDays", &Self::MinLADDays);
    type.Property("MinLADDate", &Self::MinLADDate);
    type.Property("UseMinLADDays", &Self::UseMinLADDays);
    type.Property("OnlyListFiles", &Self::OnlyListFiles);
    type.Property("WaitForSharesToBeDefined", &Self::WaitForSharesToBeDefined);
    type.Property("DelayToFreeUpBandwidth", &Self::DelayToFreeUpBandwidth);
    type.Property("IncludeSubDirs", &Self::IncludeSubDirs);
    type.Property("IncludeEmptyDirs", &Self::IncludeEmptyDirs);
}

void TJQRobocopyMainAction::AddFilesParameter(TCommandLine& commandLine)
{
    // Replaced in each round, so that it ends on the last name added. It stays null when the list
    // is empty, and no gap is widened then.
    TRef<TArgument> last;
    for (const QString& line : IncludeFiles)
        last = commandLine.AddArgument({}, Expand("Include file: " + line, line).Value);
    // In the log, a wider gap ends the list.
    if (last)
        last->Sep += u' ';
}

bool TJQRobocopyMainAction::GetCommandLine(TCommandLine& commandLine)
{
    Inherited::GetCommandLine(commandLine);
    // Empty folders count only together with subfolders. With both on, "/S /E" is sent, and /E
    // extends /S to the empty folders. `IncludeEmptyDirs` alone adds nothing.
    AddSwitches(commandLine, {{"/S", IncludeSubDirs}, {"/E", IncludeSubDirs && IncludeEmptyDirs}});
    // The set to include has a flag of its own and can stay filled while it is off. The set to
    // exclude needs none, as an empty set adds no switch.
    if (DoIncludeUsingAttrib)
        AddAttributes(commandLine, "/IA:", IncludeFilesAttrib.Bits());
    AddAttributes(commandLine, "/XA:", ExcludeFilesAttrib.Bits());
    AddSwitches(commandLine, {{"/M", OnlyArchiveFilesAndClearArchiveBit},
                              {"/XJ", ExcludeJunctionPoints},
                              {"/XC", ExcludeTaggedChanged},
                              {"/XN", ExcludeTaggedNewer},
                              {"/XO", ExcludeTaggedOlder},
                              {"/XX", ExcludeTaggedExtra},
                              {"/XL", ExcludeTaggedLonely}});
    AddLimits(commandLine);
    AddExclusions(commandLine);
    AddSwitches(commandLine, {{"/IS", IncludeTaggedSame},
                              {"/IT", IncludeTaggedTweaked},
                              {"/L", OnlyListFiles},
                              {"/TBD", WaitForSharesToBeDefined}});
    // Zero stands for no delay, and the switch is left out.
    if (DelayToFreeUpBandwidth != 0)
        commandLine.AddArgument("/IPG:", QString::number(DelayToFreeUpBandwidth));
    return true;
}

void TJQRobocopyMainAction::AddAttributes(TCommandLine& commandLine, const QString& name, std::uint64_t bits)
{
    // In the order of `TRobocopyAttribs`.
    for (const QChar letter : QStringView(u"RSNAHTCOE")) {
        // The lowest bit always belongs to the current letter, as the set moves down by one for
        // each. Read-only and archive are bits 1 + 8 = 9: "R" matches at once, "S" and "N" meet
        // zeros, and after three shifts "A" matches. An empty set adds nothing.
        if (bits & 1)
            commandLine.AddArgument(name, letter);
        bits >>= 1;
    }
}

void TJQRobocopyMainAction::AddLimits(TCommandLine& commandLine) const
{
    // A size of 0 counts as no limit, even when its flag is on.
    const auto addSize = [&](const char* name, bool isOn, unsigned bytes) {
        if (isOn && bytes != 0)
            commandLine.AddArgument(name, QString::number(bytes));
    };
    // One switch takes both forms. Robocopy tells them apart by size: a small number is a count of
    // days, while the eight digits of a date, year first, are far above that range. Unlike a size,
    // 0 days is passed on.
    const auto addAge = [&](const char* name, bool isOn, bool useDays, unsigned days, TDateTime date) {
        if (isOn)
            commandLine.AddArgument(name, useDays ? QString::number(days) : FormatDateTime("yyyymmdd", date));
    };
    addSize("/MAX:", ExcludeLargeFiles, MaxFileSizeBytes);
    addSize("/MIN:", ExcludeSmallFiles, MinFileSizeBytes);
    // Old files are kept out by a maximum age and new ones by a minimum. With `UseMaxAgeDays` on
    // and `MaxAgeDays` at 7, this adds "/MAXAGE:7".
    addAge("/MAXAGE:", ExcludeOldFiles, UseMaxAgeDays, MaxAgeDays, MaxAgeDate);
    addAge("/MINAGE:", ExcludeNewFiles, UseMinAgeDays, MinAgeDays, MinAgeDate);
    addAge("/MAXLAD:", ExcludeLADOldFiles, UseMaxLADDays, MaxLADDays, MaxLADDate);
    addAge("/MINLAD:", ExcludeLADNewFiles, UseMinLADDays, MinLADDays, MinLADDate);
}

void TJQRobocopyMainAction::AddExclusions(TCommandLine& commandLine) const
{
    // /XF applies to the names behind it up to the next switch, so it goes in once, directly ahead
    // of them, and only if there are any. Another switch in between would cut the names off.
    AddSwitches(commandLine, {{"/XF", !ExcludeFiles.IsEmpty()}});
    for (const QString& line : ExcludeFiles)
        commandLine.AddArgument({}, Expand("Exclude file: " + line, line).Value);
    // Also ends the list of files before it. The same rule holds for the folders that follow.
    AddSwitches(commandLine, {{"/XD", !ExcludeDirs.IsEmpty()}});
    // A backslash at the end would escape the closing quote of a folder with a blank: `D:\Old
    // Files\` becomes `D:\Old Files`.
    for (const QString& line : ExcludeDirs)
        commandLine.AddArgument({}, ExcludeTrailingPathDelimiter(Expand("Exclude dir: " + line, line).Value));
}

void TJQRobocopyMoveAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.robocopy.move").ActionName("Robocopy Move").Help(3254, "Plugins/RobocopyMove.html");
    type.Property("PreserveSourceDirTree", &Self::PreserveSourceDirTree);
}

bool TJQRobocopyMoveAction::GetCommandLine(TCommandLine& commandLine)
{
    Inherited::GetCommandLine(commandLine);
    // /MOV deletes only the copied files from the source, so its folders remain. /MOVE deletes the
    // folders as well.
    commandLine.AddArgument(PreserveSourceDirTree ? "/MOV" : "/MOVE");
    return true;
}

void TJQRobocopyMirrorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.robocopy.mirror").ActionName("Robocopy Mirror").Help(3253, "Plugins/RobocopyMirror.html");
}

bool TJQRobocopyMirrorAction::GetCommandLine(TCommandLine& commandLine)
{
    Inherited::GetCommandLine(commandLine);
    // /MIR works like /E with /PURGE: it takes in all subfolders, even with `IncludeSubDirs` off,
    // and deletes from the destination what the source no longer has.
    commandLine.AddArgument("/MIR");
    return true;
}

} // namespace Quillax
