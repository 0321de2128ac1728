// The pages of the actions that take checksums of files and compare them.

#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileCompareAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileHashAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileMD5Action.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"

namespace Quillax {

namespace {

constexpr char AnyFile[] = "All Files|*.*";

// The controls shared by the CRC32 and MD5 pages: the file, two comparisons that can fail the
// action, and the variable for the result. They are bound to fields of TFileChecksumAction, so a
// page built on this one suits actions of that base. Controls go into the group opened last, which
// makes the order of the calls the layout.
class TChecksumFrame : public TActionPage {
protected:
    TChecksumFrame(const QString& checksum, const QString& valueEditName) : TActionPage("Details")
    {
        using T = TFileChecksumAction;
        // Ends in a space because "file" or the checksum's name follows, as in "Fail if MD5 is
        // different to file".
        const QString failIfDifferent = "Fail if " + checksum + " is different to ";
        Group("File");
        FileEdit("txtFile", &T::FileName, "Select File", AnyFile);

        Group("Options");
        CheckBox("chkFailIfDiffToFile", failIfDifferent + "file", &T::FailIfDiffToFile);
        FileEdit("txtFile2", &T::CompareToFile, "Select File", AnyFile).Indent();
        CheckBox("chkFailIfDiffToValue", failIfDifferent + checksum, &T::FailIfDiffToValue);
        // The control's name comes from the subclass: txtCRC or txtMD5.
        Edit(valueEditName, &T::CompareToValue).Indent();

        Group("Save " + checksum + " to variable");
        VariablePicker("cbVar", &T::JQVariable);
    }
};

class TFileCRCFrame : public TChecksumFrame {
public:
    TFileCRCFrame() : TChecksumFrame("CRC32", "txtCRC")
    {
        // Runs after the base constructor, so this group follows the shared ones.
        Group("Number base");
        RadioGroup(&TJQFileCRCAction::UseDecimal, {{"rbHex", "Hexidecimal"}, {"rbDecimal", "Decimal"}}).InRow();
    }
};

class TFileMD5Frame : public TChecksumFrame {
public:
    TFileMD5Frame() : TChecksumFrame("MD5", "txtMD5")
    {
        Note("NOTe : This action is deprecated - use the Get File Hash action");
    }
};

// Stands apart from TChecksumFrame because it edits the fields of TFileHashAction and offers no
// comparison.
class TGetFileHashFrame : public TActionPage {
public:
    TGetFileHashFrame() : TActionPage("File")
    {
        using T = TFileHashAction;
        Group("File");
        FileEdit("txtFile", &T::FileName, "Select File", AnyFile).Hint("File to get the hash for");

        Group("Save Hash to variable");
        VariablePicker("cboVar", &T::Variable);

        Group("Options");
        // The names come from the enum, so a new algorithm appears here without a change to the
        // page.
        DropDown("cboAlgorithm", &T::Algorithm, EnumInfo<TFileHashAlgorithm>().ValueNames()).Label("Algorithm");
        CheckBox("chkUpperCase", "Uppercase", &T::UpperCase);
    }
};

class TFileCompareFrame : public TActionPage {
public:
    TFileCompareFrame() : TActionPage("File Compare")
    {
        using T = TJQFileCompareAction;
        Group("Files to compare");
        FileEdit("txtFileA", &T::FileA).Label("File A:");
        FileEdit("txtFileB", &T::FileB).Label("File B:");

        Group("Comparison");
        CheckBox("chkDate", "Compare file dates", &T::CompareDate);
        CheckBox("chkSize", "Compare file sizes", &T::CompareSize);
        CheckBox("chkMD5", "Compare file checksums (MD5)", &T::CompareMD5);

        Group("Behaviour");
        // One choice sets two flags. DecidesFailure tells failing from running the child actions;
        // with Inverted false, equal files are the case that fails or skips them, and with true it
        // is different files.
        RadioGroup(Together(&T::DecidesFailure, &T::Inverted),
                   {{"rbFailIfSame", "Fail if files are the same", {true, false}},
                    {"rbFailIfDifferent", "Fail if files are different", {true, true}},
                    {"rbRunIfDifferent", "Execute child actions only if files are different", {false, false}},
                    {"rbRunIfSame", "Execute child actions only if files are the same", {false, true}}});
    }
};

} // namespace

// Ties each action class to its page. The page classes are local to this unit, so they are reached
// through this call.
void RegisterChecksumsDesign()
{
    RegisterPages<TJQFileCRCAction, TFileCRCFrame>();
    RegisterPages<TJQFileMD5Action, TFileMD5Frame>();
    RegisterPages<TFileHashAction, TGetFileHashFrame>();
    RegisterPages<TJQFileCompareAction, TFileCompareFrame>();
}

} // namespace Quillax
