// The pages of the five disc actions, and the file list that the burn and image actions share.

#include "Core/Design/Page.h"
#include "Core/Design/RegisterPages.h"
#include "Forms/Design/FileSelectionsForm.h"
#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"
#include "PlugIns/CDBurner2/Actions/BurnISOAction.h"
#include "PlugIns/CDBurner2/Actions/CheckReadyAction.h"
#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"
#include "PlugIns/CDBurner2/Actions/EraseAction.h"
#include "PlugIns/CDBurner2/Design/BurnerChoice.h"
#include "PlugIns/CDBurner2/Design/Registration.h"

namespace Quillax {

namespace {

const QString BootImageFilter = "All Files(*.*)|*.*";
const QString IsoFilter = "ISO Image Files (*.iso)|*.ISO|All Files (*.*)|*.*";
// Both burn pages offer this one list, so a change here changes the levels and their order on
// both.
const QStringList VerificationLevels{"None", "Quick", "Full"};
constexpr char OtherPagesNote[] = "Set up burner aliases in Tools->Options menu";

/// The controls that the burn and image pages share, in their order.
template <class T>
void AddImageControls(TFormBuilder& form)
{
    // `JolietFS` and `UDFFS` are not members of the shared base `TJQCDImageAction`, so `T` has to
    // be the concrete action class.
    form.CheckBox("chkJoliet", "Joliet file system", &T::JolietFS);
    form.CheckBox("chkUDF", "UDF file system", &T::UDFFS);
}

template <class T>
void AddImageLimits(TFormBuilder& form)
{
    // The check box is kept as a reference because the size beside it can be edited only while the
    // box is checked. The size runs from 1 to 10000 MB, the same range as the default limit on the
    // options page.
    auto& limited = form.CheckBox("chkFailIfTooBig", "Fail if image size greater than:", &T::FailIfBigImage);
    form.SpinEdit("spinMaxImageSize", &T::MaxImageSize, 1, 10000).Suffix("MB").Beside().EnabledBy(limited);
    form.FileEdit("txtBootImage", &T::BootImage, "Bootable Image File", BootImageFilter)
        .ButtonHint("Browse for file")
        .Label("Bootable image file");
    form.CheckBox("chkPreserveDateTime", "Preserve file creation && modification DateTimes", &T::PreserveFileDateTime);
}

// Used by both pages that write to a disc, so `T` must have `CloseDisc`, `TestWrite` and
// `EjectAfter`.
template <class T>
void AddWriteControls(TFormBuilder& form)
{
    form.CheckBox("chkCloseDisc", "Close disc (finalize)", &T::CloseDisc);
    form.CheckBox("chkTestWrite", "Test write", &T::TestWrite);
    form.CheckBox("chkEjectAfterWrite", "Eject after write", &T::EjectAfter);
}

class TBurnCDFrame : public TActionPage {
public:
    TBurnCDFrame() : TActionPage("Burn CD/DVD")
    {
        using T = TJQCDBurnCDAction;
        Group("Burner");
        // With `NoSelection`, an alias that the options no longer hold shows as an empty choice,
        // and the page then writes an empty alias until the user picks one.
        AddBurnerChoice(*this, "Burner", TUnknownAlias::NoSelection);
        Note("Set up burner aliases in Tools | Options menu");
        DropDown("cboBurnVerification", &T::BurnVerificationLevel, VerificationLevels).Label("Verification");
        Group("Disc");
        Edit("txtVolumeLabel", &T::VolumeLabel).Label("Volume label");
        AddImageControls<T>(*this);
        AddWriteControls<T>(*this);
        // Kept from an older layout; it changes nothing.
        CheckBox("chkEraseNonBlank", "Erase non-blank CD/DVD RW disk").Hidden();
        Group("Session import");
        // Two radio buttons stand for one bool: the last item of each entry is the value that the
        // button stores.
        RadioGroup(&T::ImportSession,
                   {{"rbImport", "Import last session", true}, {"rbNoImport", "Do not import last session", false}});
        Group("Image");
        AddImageLimits<T>(*this);
    }
};

class TCreateISOFrame : public TActionPage {
public:
    TCreateISOFrame() : TActionPage("Create ISO Image")
    {
        using T = TJQCDCreateISOAction;
        Group("Image file");
        Edit("edtFilename", &T::ISOFile).Save("Save ISO Image", IsoFilter, ".iso").Label("ISO file");
        Edit("edtVolumeLabel", &T::VolumeLabel).Label("Volume label");
        // The same two helpers serve the Burn CD page, so an image option added to them appears on
        // both pages and must exist in both actions.
        AddImageControls<T>(*this);
        AddImageLimits<T>(*this);
    }
};

class TBurnISOFrame : public TActionPage {
public:
    TBurnISOFrame() : TActionPage("Burn ISO Image")
    {
        using T = TJQCDBurnISOAction;
        Group("Burner");
        AddBurnerChoice(*this, "Burner", TUnknownAlias::NoSelection).Hint("CD Burner Alias");
        Note(OtherPagesNote);
        Group("Image");
        FileEdit("edtFilename", &T::ISOFile, "Select File", IsoFilter, ".iso")
            .Hint("Select an ISO file to be burnt to CDR/RW")
            .Label("ISO file");
        AddWriteControls<T>(*this);
        DropDown("cboBurnVerification", &T::BurnVerificationLevel, VerificationLevels).Label("Verification");
    }
};

class TCheckDiscFrame : public TActionPage {
public:
    TCheckDiscFrame() : TActionPage("Check Disc")
    {
        using T = TJQCDCheckReadyAction;
        Group("Burner");
        // This page alone falls back to the first alias. A stored alias "Old" with the options
        // holding "A" and "B" shows "A", and writing the page then stores "A" even if the user
        // never touched the list.
        AddBurnerChoice(*this, "Burner", TUnknownAlias::FirstAlias);
        Note(OtherPagesNote);
        Group("Eject/Load/Check ready");
        const QStringList steps{"Nothing",
                                "Eject disc",
                                "Load disc",
                                "Pause 5 seconds",
                                "Pause 10 seconds",
                                "Pause 30 seconds",
                                "Pause 60 seconds",
                                "Check disc ready (10 sec timeout) - fail if not ready",
                                "Check disc ready (10 sec timeout) - continue if not ready"};
        // `T::Steps` takes the place of the member pointers that other pages pass one by one, so
        // the number of lists on the page follows its size. The names and labels count from 1:
        // index 0 gives "cbAction1" and "Action 1".
        for (std::size_t index = 0; index < T::Steps.size(); ++index) {
            const QString number = QString::number(index + 1);
            DropDown("cbAction" + number, T::Steps[index], steps).Label("Action " + number);
        }
    }
};

class TEraseCDRWFrame : public TActionPage {
public:
    TEraseCDRWFrame() : TActionPage("Erase CD-RW")
    {
        Group("Burner");
        AddBurnerChoice(*this, "Burner", TUnknownAlias::NoSelection);
        Note(OtherPagesNote);
        Group("Erase");
        CheckBox("chkQuickErase", "Quick erase", &TJQCDEraseCDRWAction::QuickErase);
    }
};

// Lets the user choose between a list of selections and a file set. It binds to the members of
// `TJQCDImageAction`, so it can serve any action derived from that class. The list control only
// displays; what gets written comes from `FStored` or `FSelections`, depending on `FEdited`.
class TCDFileSelectionFrame : public TActionPage {
public:
    TCDFileSelectionFrame() : TActionPage("Files")
    {
        using T = TJQCDImageAction;
        Group("Files");
        auto& source = RadioGroup(&T::UseFileSet);
        auto& specified = source.Add("rbSpecify", "Specify Files", false);
        auto& files = ListBox("lbFiles").EnabledBy(specified);
        files
            .Button(
                "btnEditFileList", "Edit List", [this] { EditList(); }, specified)
            .OnDoubleClick([this] { EditList(); });
        // `ShowStored` and `Show` fill the list through this pointer, so it must be set before the
        // binding below first reads a value.
        FFiles = &files;
        Bind(
            &T::FileListStr, [this](const TStrings& lines) { ShowStored(lines); },
            [this] {
                // Without an edit the stored lines go back exactly as they were read, so opening
                // and saving the page neither reformats them nor loses lines that could not be
                // parsed.
                if (!FEdited)
                    return FStored;
                TStrings lines;
                FSelections.SaveSelections(lines);
                return lines;
            });
        auto& bySet = source.Add("rbFileset", "Use FileSet", true);
        FileSetPicker("cboFileSet", &T::FileSetName).Indent().EnabledBy(bySet);
        Group("Options");
        CheckBox("chkFailIfMissing", "Fail if files or folders don't exist", &T::FailIfFilesMissing);
        CheckBox("chkReportAllFiles", "Report each file or folder added", &T::ReportFilesAdded);
        FIncludeHidden =
            &CheckBox("CheckBoxIncludeHidden", "Include Hidden Files and Directories", &T::IncludeHiddenFiles);
    }

private:
    /// Lines that are no selections are shown as they stand, and kept unless the list is edited.
    void ShowStored(const TStrings& lines)
    {
        // The raw lines are saved before parsing, which can throw, so they survive a failure. Each
        // read also clears `FEdited`, since the edit belonged to the values shown before.
        FStored = lines;
        FEdited = false;
        try {
            Show(TFileSelectionList(lines));
        } catch (const Exception&) {
            // Drops the selections of an earlier read, which would otherwise open in the editor
            // beside lines they do not match. The editor then starts empty, and accepting it
            // replaces the stored lines.
            FSelections = {};
            FFiles->SetItems(lines.Lines());
        }
    }

    void Show(TFileSelectionList selections)
    {
        // The member is assigned first because the display lines are made from it, not from the
        // parameter, which has been moved from.
        FSelections = std::move(selections);
        FFiles->SetItems(DisplayFileSelections(FSelections));
    }

    void EditList()
    {
        TFrmFileSelections form(this);
        form.Initialise(FSelections);
        // The form has its own box for hidden files. It starts from the page's box and is copied
        // back only when the form is accepted; a cancelled form changes nothing here.
        form.ShowHidden().SetChecked(FIncludeHidden->IsChecked());
        if (!form.ShowModal())
            return;
        FIncludeHidden->SetChecked(form.ShowHidden().IsChecked());
        // From now on the binding writes `FSelections` instead of `FStored`.
        FEdited = true;
        Show(form.GetFileSelections());
        Refresh();
    }

    // The lines as last read from the action, written back until an edit is accepted.
    TStrings FStored;
    bool FEdited = false;
    TFileSelectionList FSelections;
    TListControl* FFiles = nullptr;
    TCheckControl* FIncludeHidden = nullptr;
};

} // namespace

void RegisterActionPages()
{
    // The file page is given only to the two actions that build an image; the other three take no
    // file list.
    RegisterPages<TJQCDBurnCDAction, TBurnCDFrame, TCDFileSelectionFrame>();
    RegisterPages<TJQCDCreateISOAction, TCreateISOFrame, TCDFileSelectionFrame>();
    RegisterPages<TJQCDBurnISOAction, TBurnISOFrame>();
    RegisterPages<TJQCDCheckReadyAction, TCheckDiscFrame>();
    RegisterPages<TJQCDEraseCDRWAction, TEraseCDRWFrame>();
}

} // namespace Quillax
