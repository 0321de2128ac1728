/*
 * Builds the design pages for the four Robocopy actions and the options page for the program's
 * location. Page constructors add controls in the order of the layout and bind them to member
 * pointers, so the settings live in the edited object. Pages bound to the shared base can serve
 * several actions, while those bound to the copy, job or move action are registered for that
 * action alone. RegisterRobocopyDesign joins actions and pages.
 */
#include "Forms/Design/FileAndDirListFrame.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyCopyAction.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"

namespace Quillax {

namespace {

using T = TJQRobocopyMainAction;

// The upper limit of the number fields on these pages, whatever their unit: counts, seconds,
// milliseconds, bytes or days.
constexpr int SpinLimit = 10000000;

// Name is joined to a prefix for the control's name, so one table serves three sets of boxes:
// chkIncludeHidden, chkExcludeHidden and chkSetHidden.
struct TAttributeBox {
    TRobocopyAttribs Attribute;
    const char* Name;
    const char* Caption;
};

/// Three to a line. Only the first six can be set in a copy.
constexpr TAttributeBox AttributeBoxes[] = {{TRobocopyAttribs::aReadOnly, "ReadOnly", "Read only"},
                                            {TRobocopyAttribs::aArchive, "Archive", "Archive"},
                                            {TRobocopyAttribs::aSystem, "System", "System"},
                                            {TRobocopyAttribs::aHidden, "Hidden", "Hidden"},
                                            {TRobocopyAttribs::aNotContentIndexed, "NotIndexed", "Not content indexed"},
                                            {TRobocopyAttribs::aTemporary, "Temporary", "Temporary"},
                                            {TRobocopyAttribs::aEncrypted, "Encrypted", "Encrypted"},
                                            {TRobocopyAttribs::aCompressed, "Compressed", "Compressed"},
                                            {TRobocopyAttribs::aOffline, "Offline", "Offline"}};

/// Lays boxes out in three columns; `position` counts from 0.
void InColumns(TCheckControl& box, int position)
{
    // A shared minimum width keeps the columns in line; a box that needs more than 28 average
    // characters would push its neighbours.
    box.Widget()->setMinimumWidth(box.Widget()->fontMetrics().averageCharWidth() * 28);
    // Positions 0, 3 and 6 begin a line; the others go beside the box before them.
    if (position % 3 != 0)
        box.Beside();
}

// The boxes go wherever the form is adding controls at the time, such as an open panel. Each one
// is bound to its own attribute in the set.
void AddAttributeBoxes(TFormBuilder& form, const QString& prefix, const TNumberBinding& set)
{
    for (int position = 0; const auto& [attribute, name, caption] : AttributeBoxes)
        InColumns(form.CheckBox(prefix + name, caption, Member(set, attribute)), position++);
}

class TRobocopyMainFrame : public TActionPage {
public:
    TRobocopyMainFrame() : TActionPage("Settings")
    {
        Group("Directories");
        FolderEdit("txtSource", &T::SourceDir).Label("Source:");
        FolderEdit("txtDest", &T::DestDir).Label("Destination:");
        Group("Retries");
        SpinEdit("spiRetry", &T::Retries, 0, SpinLimit).Label("Num of retries: ");
        SpinEdit("spiWaitTime", &T::RetryWaitSec, 0, SpinLimit).Label("Wait time (sec): ");
        Group("Extra command line options");
        Memo("rzExtraCmdLine", &T::ExtraCmdLine);
    }
};

class TRobocopyCopyOptionsFrame : public TActionPage {
public:
    TRobocopyCopyOptionsFrame() : TActionPage("Options")
    {
        using TCopy = TJQRobocopyCopyAction;
        Group("Subdirectories");
        auto& subfolders = CheckBox("chkSubDirs", "Include subdirectories", &T::IncludeSubDirs);
        // Empty subdirectories make no sense without subdirectories, so this box is tied to the
        // one above.
        CheckBox("chkEmptyDirs", "Include empty subdirectories", &T::IncludeEmptyDirs).Indent().Implies(subfolders);

        Group("File information to copy");
        // The captions follow the order of TRobocopyCopyFlags: the position of a caption is the
        // flag that it sets. A caption out of place would switch another flag.
        for (int flag = 0; const char* caption : {"Data", "Attributes", "Timestamps", "Security (NTFS ACLs)",
                                                  "Ownership information", "Auditing information"}) {
            const QString name = "chkCopy" + EnumName(TRobocopyCopyFlags(flag)).mid(2);
            InColumns(CheckBox(name, caption, MemberAt(&TCopy::CopyFlags, flag)), flag);
            ++flag;
        }

        Group("Set specified attributes in copied files");
        // The boxes past the sixth have no place here, so the order of the table matters. A
        // three-state box writes to two sets, attributes to set and attributes to turn off, which
        // leaves room for a state that changes neither.
        for (int position = 0; const auto& [attribute, name, caption] : std::span(AttributeBoxes).first(6))
            InColumns(ThreeStateBox(u"chkSet"_s + name, caption, Member(&TCopy::SetAttribInCopiedFiles, attribute),
                                    Member(&TCopy::TurnOffAttribInCopiedFiles, attribute)),
                      position++);

        Group("Other options");
        CheckBox("chkListOnly", "List files without copying, deleting or applying a time stamp to any files",
                 &T::OnlyListFiles);
        CheckBox("chkWaitForShares", "Wait for share names to be defined", &T::WaitForSharesToBeDefined);
        CheckBox("chkRestartable", "Copy files in restart mode", &TCopy::RestartableMode);
        SpinEdit("spiDelay", &T::DelayToFreeUpBandwidth, 0, SpinLimit)
            .Label("Delay between packets:")
            .Suffix("milliseconds");
    }
};

class TRobocopyIncludeFrame : public TActionPage {
public:
    TRobocopyIncludeFrame() : TActionPage("Include")
    {
        Group("Attributes");
        auto& byAttribute =
            CheckBox("chkByAttributes", "Only include files with the following attributes", &T::DoIncludeUsingAttrib);
        // The panel takes the controls up to EndPanel, so the one box enables or disables the nine
        // attribute boxes together.
        Panel().Indent().EnabledBy(byAttribute);
        AddAttributeBoxes(*this, "chkInclude", &T::IncludeFilesAttrib);
        // Must come before the next box, which would otherwise depend on chkByAttributes too.
        EndPanel();
        CheckBox("chkOnlyArchive", "Only include files with archive bit set and reset archive bit on copied files",
                 &T::OnlyArchiveFilesAndClearArchiveBit);

        Group("Include files tagged as");
        CheckBox("chkSame", "Same", &T::IncludeTaggedSame);
        CheckBox("chkTweaked", "Tweaked", &T::IncludeTaggedTweaked);
    }
};

// Collects the rules that leave files out. Sizes and ages come in pairs, an upper and a lower
// limit, and each limit has a flag and a value of its own, so AddSize and AddAge lay them out
// alike.
class TRobocopyExcludeFrame : public TActionPage {
public:
    TRobocopyExcludeFrame() : TActionPage("Exclude")
    {
        Group("Exclude files with the following attributes");
        AddAttributeBoxes(*this, "chkExclude", &T::ExcludeFilesAttrib);
        CheckBox("chkJunctions", "Exclude junction points", &T::ExcludeJunctionPoints);

        Group("Exclude files tagged as");
        CheckBox("chkChanged", "Changed", &T::ExcludeTaggedChanged);
        CheckBox("chkLonely", "Lonely", &T::ExcludeTaggedLonely).Beside();
        CheckBox("chkExtra", "Extra", &T::ExcludeTaggedExtra).Beside();
        CheckBox("chkNewer", "Newer", &T::ExcludeTaggedNewer).Beside();
        CheckBox("chkOlder", "Older", &T::ExcludeTaggedOlder).Beside();

        Group("Size");
        AddSize("MaxSize", "Exclude files larger than:", &T::ExcludeLargeFiles, &T::MaxFileSizeBytes);
        AddSize("MinSize", "Exclude files smaller than: ", &T::ExcludeSmallFiles, &T::MinFileSizeBytes);

        Group("Age");
        // Max goes with "older than" and Min with "newer than", because an age grows as its date
        // goes back.
        AddAge("MaxAge", "Exclude with last modified date older than:", &T::ExcludeOldFiles, &T::UseMaxAgeDays,
               &T::MaxAgeDays, &T::MaxAgeDate);
        AddAge("MinAge", "Exclude with last modified date newer than:", &T::ExcludeNewFiles, &T::UseMinAgeDays,
               &T::MinAgeDays, &T::MinAgeDate);
        AddAge("MaxLAD", "Exclude with last access date older than:", &T::ExcludeLADOldFiles, &T::UseMaxLADDays,
               &T::MaxLADDays, &T::MaxLADDate);
        AddAge("MinLAD", "Exclude with last access date newer than:", &T::ExcludeLADNewFiles, &T::UseMinLADDays,
               &T::MinLADDays, &T::MinLADDate);
    }

private:
    // The name MaxSize gives the controls chkMaxSize and spiMaxSize. The number starts at 1, since
    // the box and not a zero turns the limit off.
    void AddSize(const QString& name, const QString& caption, const TFlagBinding& isOn, const TNumberBinding& bytes)
    {
        auto& box = CheckBox("chk" + name, caption, isOn);
        SpinEdit("spi" + name, bytes, 1, SpinLimit).Beside().Suffix("bytes").EnabledBy(box);
    }

    // Lays out one limit that is given either as a number of days or as a date. Days and date are
    // bound to separate fields, and useDays tells which one counts. The name MaxAge gives
    // chkMaxAge, rbMaxAgeDays, spiMaxAge, rbMaxAgeDate and dteMaxAge.
    void AddAge(const QString& name, const QString& caption, const TFlagBinding& isOn, const TFlagBinding& useDays,
                const TNumberBinding& days, const TDateBinding& date)
    {
        auto& box = CheckBox("chk" + name, caption, isOn);
        Panel().Indent().EnabledBy(box);
        auto& kind = RadioGroup(useDays);
        kind.Add("rb" + name + "Days", "Days:", true);
        SpinEdit("spi" + name, days, 1, SpinLimit).Beside();
        kind.Add("rb" + name + "Date", "Date:", false).Beside();
        DateEdit("dte" + name, date).Beside();
        // Closes the panel so that the next limit does not depend on this box.
        EndPanel();
    }
};

// A list of files or of folders, never both: holdsFolders picks one and shuts out the other.
// Subclasses supply the names and the bound field.
class TRobocopyListFrame : public TFilesAndDirListFrame {
protected:
    TRobocopyListFrame(const QString& name, const QString& pageName, const QString& heading,
                       const TTextBinding& entries, bool holdsFolders = false)
        : TFilesAndDirListFrame(pageName, entries)
    {
        setObjectName(name);
        SetupDialog(heading, "*.*", "");
        SetFileSpec("*.*");
        AllowFolders = holdsFolders;
        AllowFiles = !holdsFolders;
    }
};

class TJQRobocopyIncludeFilesFrame : public TRobocopyListFrame {
public:
    TJQRobocopyIncludeFilesFrame()
        : TRobocopyListFrame("IncludeFiles", "Include Files", "Include Files", &T::IncludeFiles)
    {}
};

class TJQRobocopyExcludeFilesFrame : public TRobocopyListFrame {
public:
    TJQRobocopyExcludeFilesFrame()
        : TRobocopyListFrame("ExcludeFiles", "Exclude Files", "Exclude Files", &T::ExcludeFiles)
    {}
};

class TJQRobocopyExcludeDirFrame : public TRobocopyListFrame {
public:
    TJQRobocopyExcludeDirFrame()
        : TRobocopyListFrame("ExcludeDirs", "Exclude Dirs", "Exclude Directories", &T::ExcludeDirs, true)
    {}
};

class TRobocopyJobsFrame : public TRobocopyListFrame {
public:
    TRobocopyJobsFrame()
        : TRobocopyListFrame("RobocopyJobFilesFrame", "Job Files", "Job Files", &TJQRobocopyJobAction::JobFiles)
    {
        // Replaces the *.* set by the base constructor, which has run by now.
        SetFileSpec("Job Files (*.rcj)|*.rcj");
        AllowOther = false;
    }
};

class TRobocopyMirrorOptionsFrame : public TActionPage {
public:
    TRobocopyMirrorOptionsFrame() : TActionPage("Options")
    {
        // The page has no box for IncludeSubDirs, so this setter moves both flags together.
        // Otherwise empty subdirectories could be on while subdirectories are off. The box itself
        // shows IncludeEmptyDirs alone.
        const auto include = [](T& action, bool isOn) { action.IncludeSubDirs = action.IncludeEmptyDirs = isOn; };
        Group("Mirror options");
        CheckBox("chkEmptyDirs", "Include empty subdirectories", {&T::IncludeEmptyDirs, include});
    }
};

class TRobocopyMoveOptionsFrame : public TActionPage {
public:
    TRobocopyMoveOptionsFrame() : TActionPage("Move Options")
    {
        Group("Move options");
        CheckBox("chkPreserveTree", "Preserve source directory tree", &TJQRobocopyMoveAction::PreserveSourceDirTree);
    }
};

// Some boxes add to the output and others cut it down: a tick on a Suppress or Disable box means
// less of it.
class TRobocopyLogOptionsFrame : public TActionPage {
public:
    TRobocopyLogOptionsFrame() : TActionPage("Logging")
    {
        Group("Output");
        CheckBox("chkReportExtra", "Report all extra files, not just those selected", &T::ReportExtraFiles);
        CheckBox("chkVerbose", "Verbose output (including skipped files)", &T::VerboseOutput);
        CheckBox("chkTimestamps", "Display source file timestamps", &T::DisplayFileTimestamps);
        CheckBox("chkFullPaths", "Display full pathnames of files", &T::DisplayFullPathnames);
        CheckBox("chkNoClasses", "Suppress output of Robocopy file classes", &T::SuppressFileClasses);
        CheckBox("chkNoSizes", "Suppress output of file and directory sizes", &T::SuppressFileDirSizes);
        CheckBox("chkNoDirNames", "Disable logging of directory names", &T::DisableLoggingDirNames);
        CheckBox("chkNoFileNames", "Disable logging of file names", &T::DisableLoggingFileNames);
        CheckBox("chkNoHeader", "Disable logging of job header", &T::DisableLoggingJobHeader);
        CheckBox("chkNoSummary", "Disable logging of job summary", &T::DisableLoggingJobSummary);
        Group("Log to file");
        FileEdit("txtLogFile", &T::LogFile, "Select File", "All Files|*.*");
        CheckBox("chkAppend", "Append to log file", &T::AppendToLogFile);
    }
};

// Edits TJQRobocopyOptions rather than an action, so it goes to the options service instead of
// RegisterPages.
class TRobocopyOptionsFrame : public TOptionsPage {
public:
    TRobocopyOptionsFrame() : TOptionsPage("Robocopy")
    {
        Group("Robocopy location");
        FileEdit("txtRobocopyLocation", &TJQRobocopyOptions::RobocopyPath, "Select File", "Robocopy.exe|Robocopy.exe");
    }
};

} // namespace

void RegisterRobocopyDesign()
{
    OptionsService()->RegisterOptionPage(TJQRobocopyOptions::StaticClassInfo(),
                                         OptionPageClasses<TRobocopyOptionsFrame>());
    RegisterPages<TJQRobocopyCopyAction, TRobocopyMainFrame, TRobocopyCopyOptionsFrame, TRobocopyIncludeFrame,
                  TRobocopyExcludeFrame, TJQRobocopyIncludeFilesFrame, TJQRobocopyExcludeFilesFrame,
                  TJQRobocopyExcludeDirFrame, TRobocopyLogOptionsFrame>();
    // The job action has a list of job files in place of the include and exclude pages.
    RegisterPages<TJQRobocopyJobAction, TRobocopyMainFrame, TRobocopyJobsFrame, TRobocopyLogOptionsFrame>();
    RegisterPages<TJQRobocopyMoveAction, TRobocopyMainFrame, TRobocopyMoveOptionsFrame, TRobocopyIncludeFrame,
                  TRobocopyExcludeFrame, TJQRobocopyIncludeFilesFrame, TJQRobocopyExcludeFilesFrame,
                  TJQRobocopyExcludeDirFrame, TRobocopyLogOptionsFrame>();
    // The mirror action has no copy options page; its own options page handles the subdirectories.
    RegisterPages<TJQRobocopyMirrorAction, TRobocopyMainFrame, TRobocopyIncludeFrame, TRobocopyExcludeFrame,
                  TJQRobocopyIncludeFilesFrame, TJQRobocopyExcludeFilesFrame, TJQRobocopyExcludeDirFrame,
                  TRobocopyMirrorOptionsFrame, TRobocopyLogOptionsFrame>();
}

} // namespace Quillax
