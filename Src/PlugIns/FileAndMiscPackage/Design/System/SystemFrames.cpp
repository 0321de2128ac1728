/*
 * Builds the pages for four separate actions: locking, the COM class check, drive space and file
 * version information. Each constructor adds its controls from top to bottom and binds them to
 * members of its action, while rules such as EnabledBy and CaptionFrom tie controls to each other.
 * Controls that a later callback needs are kept by reference or pointer, so they have to live as
 * long as the page. RegisterSystemDesign pairs each page with its action type.
 */
#include "Core/Design/Dialog.h"
#include "Core/Design/Page.h"
#include "Core/Design/Widgets.h"
#include "Platform/Text/Guid.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/System/DiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/System/ExtractFileVerInfoAction.h"
#include "PlugIns/FileAndMiscPackage/System/IfCOMClassRegistered.h"
#include "PlugIns/FileAndMiscPackage/System/MutexAction.h"

#include <QTimer>

namespace Quillax {

namespace {

class TMutexActionFrame : public TActionPage {
public:
    TMutexActionFrame() : TActionPage("Lock/Mutex")
    {
        using T = TJQMutexAction;
        Group("Lock");
        auto& mode = RadioGroup(&T::Mode);
        auto& locksFile = mode.Add("rbLockFile", "Lock a file against access:");
        // Everything added up to EndPanel is enabled together, so a new file option belongs inside
        // this stretch.
        Panel().Indent().EnabledBy(locksFile);
        FileEdit("edtFileName", &T::FileName, "Select Lock File").Label("File path:");
        CheckBox("chkCreateFile", "Create file if it does not exist", &T::CreateNewFile);
        CheckBox("chkDeleteFile", "Delete the file when releasing the lock", &T::DeleteOnUnlock);
        EndPanel();

        mode.Add("rbLockMutex", "Acquire a global mutex:");
        // Tests the first button negated, so exactly one of the two panels is enabled at any time.
        Panel().Indent().EnabledBy(!locksFile);
        Edit("edtMutexName", &T::MutexName).Label("Mutex name:");
        CheckBox("chkCreateMutex", "Create mutex if it does not exist", &T::CreateNewMutex);
    }
};

class TJQIfCOMClassRegFrame : public TActionPage {
public:
    TJQIfCOMClassRegFrame() : TActionPage("COM Class")
    {
        Group("COM class");
        // No values are passed with these two buttons, so their order is what links them to
        // UseProgID: class ID first, programmatic ID second.
        auto& identity = RadioGroup(&T::UseProgID);
        auto& classID =
            AddIdentifier(identity.Add("btnClassID", "Identify by class ID (GUID)"), "txtClassID", &T::CLSID);
        AddGuidWarning(classID);
        AddIdentifier(identity.Add("btnProgID", "Identify by programmatic ID (ie word.document)"), "txtProgID",
                      &T::ProgID);

        Group("Options");
        auto& invert = CheckBox("boxInvert", "Invert behaviour (ie check if COM class is not registered)", &T::Invert);
        // The fixed caption is empty because the text follows the invert box: with it ticked, the
        // action fails on a registered class instead of an unregistered one.
        CheckBox("boxDoFail", {}, &T::FailIfNotRegistered).CaptionFrom([&] {
            return invert.IsChecked() ? "Action fails if COM class registered"
                                      : "Action fails if COM class not registered";
        });
    }

private:
    using T = TJQIfCOMClassRegistered;

    // Adds the edit that belongs to a radio button and lets typing in it select that button, so
    // the user need not click first.
    TEditControl& AddIdentifier(TRadioControl& button, const QString& name, const TTextBinding& binding)
    {
        auto& edit = Edit(name, binding).Indent();
        // Empty text selects nothing; otherwise clearing one field would take the choice away from
        // the other.
        return edit.OnChange([&] {
            if (!edit.Text().isEmpty())
                button.SetChecked();
        });
    }

    /// It waits until the user has paused in typing.
    void AddGuidWarning(TEditControl& classID)
    {
        // Visibility hangs on a flag and not on the text itself, which lets the timer below delay
        // the warning.
        Note("Warning : This does not appear to be a valid GUID", "lblWarning").Indent().VisibleWhen([this] {
            return FWarns;
        });
        // Starting a running QTimer restarts it. With keys typed 200 ms apart, the warning comes
        // 500 ms after the last one and not in between.
        FWarningDelay.setSingleShot(true);
        FWarningDelay.setInterval(500);
        // The flag changes here without any control being edited, so the page is told to refresh
        // and ask the visibility rule again.
        OnSignal(&FWarningDelay, &QTimer::timeout, [this] {
            FWarns = true;
            Refresh();
        });
        const auto check = [&] {
            const QString text = classID.Text();
            // Empty text and text with a percent sign, which may hold a variable, are not judged.
            // "%ClassID%" therefore passes, while "1234" starts the timer.
            if (text.isEmpty() || text.contains(u'%') || TryParseGuid(T::InBraces(text))) {
                FWarningDelay.stop();
                // Good input hides the warning at once. Once shown, it stays through further bad
                // input, and the timer is not started again.
                FWarns = false;
            } else if (!FWarns)
                FWarningDelay.start();
        };
        classID.OnChange(check);
        // The same check runs after the action is read, so a bad ID that was already stored is
        // also flagged, after the usual delay.
        AfterRead(check);
    }

    // Owned by the page, so it is destroyed with it and cannot fire later into a page that is
    // gone.
    QTimer FWarningDelay;
    bool FWarns = false;
};

class TDiskFreeSpaceFrame : public TActionPage {
public:
    TDiskFreeSpaceFrame() : TActionPage("Get Drive Free Space")
    {
        using T = TDiskInfoAction;
        QStringList letters;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            letters.append(QChar(letter));

        Group("Drive");
        auto& source = RadioGroup(&T::DriveFromVariable);
        auto& byLetter = source.Add("rbDrive", "Drive letter:");
        DropDown("cbDrive", &T::Drive, letters).Indent().EnabledBy(byLetter);
        source.Add("rbDriveVariable", "Drive letter from variable:");
        // The variable is only read here, so the picker also offers those that cannot be edited,
        // unlike the picker for the result below.
        VariablePicker("cbDriveVariable", &T::DriveVariable, {.EditableOnly = false}).Indent().EnabledBy(!byLetter);
        Group("Variable");
        VariablePicker("cbVariables", &T::JQVariable).Label("Read into variable:");
    }
};

/// Chooses a field of the version information, and the variable that gets it.
class TVariableSelectForm : public TFormDialog {
public:
    // Both controls are made in the initializer list because the members are references. The empty
    // entry in front lets a row be kept without a variable.
    TVariableSelectForm(QWidget* owner, const QStringList& variables)
        : TFormDialog("Edit", owner),
          FField(ComboBox("cbVersionInfo", {},
                          {"CompanyName", "Company", "Assembly Version", "FileVersion", "File Version",
                           "ProductVersion", "Product Version", "InternalName", "Internal Name", "LegalCopyright",
                           "LegalTradeMarks", "Legal Trademarks", "OriginalFileName", "Original File name",
                           "ProductName", "Product Name", "Comments", "Language", "FileDescription"})
                     .Label("File version info")),
          FVariable(DropDown("cbVariable", {}, QStringList{QString()} + variables).Label("Save to variable"))
    {}

    /// Edits a row of the two. Nothing when the user cancels.
    std::optional<QStringList> SelectVariable(const QStringList& row)
    {
        // Needs a row with at least two cells. An empty first cell, as in a new row, starts at
        // "CompanyName", so confirming {"", ""} unchanged returns {"CompanyName", ""}.
        FField.SetText(row[0].isEmpty() ? "CompanyName" : row[0]);
        FVariable.SetText(row[1]);
        return ShowModal() ? std::optional(QStringList{FField.Text(), FVariable.Text()}) : std::nullopt;
    }

private:
    TComboControl& FField;
    TComboControl& FVariable;
};

class TExtractFileVersionInfoFrame : public TActionPage {
public:
    TExtractFileVersionInfoFrame() : TActionPage("Details")
    {
        using T = TJQExtractFileVerInfoAction;
        Group("File");
        FileEdit("txtFileName", &T::FileName, "Select File",
                 "Win32 and .Net Executables (*.exe, *.dll, *.ocx)|*.exe;*.dll;*.ocx")
            .ButtonHint("Select File");

        Group("Version/File information");
        // Both columns open the same dialog. The prompt returns no text for the clicked cell,
        // since EditSelectedRow has by then stored the whole row itself.
        const TTextPrompt editRow = [this](const QString&) { return EditSelectedRow(), std::optional<QString>(); };
        FFields = &Grid(
            "grdFields", NameValueRows(&T::VerInfoList),
            {{.Caption = "File Version Info", .Button = editRow}, {.Caption = "Save to Variable", .Button = editRow}});
        FFields->AddButton().ButtonHint("Add Row").DeleteButton().ButtonHint("Delete Row");

        Group("Options");
        CheckBox("chkIgnoreNotFound", "Ignore version information fields that aren't found", &T::IgnoreIfNotFound);
        CheckBox("chkIgnoreMissing", "Ignore missing version info block", &T::IgnoreVerBlockMissing);
    }

private:
    // Passes the selected row to the dialog and writes both cells back in one go. After a cancel
    // there is no result, and the grid keeps its row.
    void EditSelectedRow()
    {
        const int row = FFields->Index();
        if (const auto cells = TVariableSelectForm(this, VariableNames()).SelectVariable(FFields->Row(row)))
            FFields->SetRow(row, *cells);
    }

    // Set in the constructor while the grid is built; the button callback reaches it through the
    // page, so it is read only when a button is pressed.
    TGridControl* FFields = nullptr;
};

} // namespace

void RegisterSystemDesign()
{
    RegisterPages<TJQMutexAction, TMutexActionFrame>();
    RegisterPages<TJQIfCOMClassRegistered, TJQIfCOMClassRegFrame>();
    RegisterPages<TDiskInfoAction, TDiskFreeSpaceFrame>();
    RegisterPages<TJQExtractFileVerInfoAction, TExtractFileVersionInfoFrame>();
}

} // namespace Quillax
