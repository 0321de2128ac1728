// The pages of the actions that look at files or change them in place: existence, size, attributes and time.

#include "Core/Design/Page.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/FileAndMiscPackage/Design/Files/FileSource.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Files/FileExistsAction.h"
#include "PlugIns/FileAndMiscPackage/Files/GetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/SetFileAttributesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/TouchFilesAction.h"

namespace Quillax {

namespace {

// Creates the path edit shared by the existence and size pages, with a button to browse for a
// file. The edit is returned so that the caller can chain a folder button; each ButtonHint follows
// the button it describes.
TEditControl& AddFileOrFolderEdit(TFormBuilder& form, const TTextBinding& binding)
{
    return form.FileEdit("edtFileOrDir", binding, "Select File", "All Files(*.*)|*.*")
        .ButtonHint("Browse for File")
        .Indent();
}

// Tests whether a path or file set exists, can fail on either outcome, and can record the result
// in a variable.
class TCheckFileFrame : public TActionPage {
public:
    TCheckFileFrame() : TActionPage("Details")
    {
        using T = TFileExistsAction;
        using enum TFileExistsMode;
        Group("Options");
        // The flag is true for a file spec here. The size page binds UseFileSet instead, where
        // false means a file spec, so the values cannot be copied from one page to the other.
        auto& source = RadioGroup(&T::UseFileSpec);
        auto& bySpecification = source.Add("RadioButtonFileSpec", "File spec or folder name", true);
        AddFileOrFolderEdit(*this, &T::FileOrDirectory)
            .Folder()
            .ButtonHint("Browse for Folder")
            .Hint("Filespec or Directory")
            .EnabledBy(bySpecification);
        auto& bySet = source.Add("RadioButtonFileSet", "FileSet", false);
        FileSetPicker("RzComboBoxFileSets", &T::FileSet, true).Indent().EnabledBy(bySet);

        Group("Fail action if");
        // Each button names its enum value, so the order on screen is free to differ from the
        // order of the enum.
        RadioGroup(&T::ExistsMode, {{"rbFailIfMissing", "File or folder is missing", feFailIfMissing},
                                    {"rbFailIfExists", "File or folder exists", feFailIfExists},
                                    {"rbIgnore", "Do not fail", feIgnore}});

        Group("Set variable");
        VariablePicker("cbVariable", &T::Variable);
        Note("The variable will be set to true if the file/folder is found, false otherwise");
    }
};

class TGetFileSizeFrame : public TActionPage {
public:
    TGetFileSizeFrame() : TActionPage("Options")
    {
        using T = TJQGetFileSizeAction;
        // Adds the trailing backslash by which the action tells a directory from a file, as the
        // caption below says: C:\Logs becomes C:\Logs\. A cancelled prompt is passed on as an
        // empty optional.
        const auto wholeFolder = [this](const QString& text) {
            const auto folder = FolderPrompt()(text);
            return folder ? IncludeTrailingPathDelimiter(*folder) : folder;
        };
        Group("Source files");
        auto& source = RadioGroup(&T::UseFileSet);
        source.Add("RadioButtonFileSpec", "Single file or file spec, or directory with trailing \\", false);
        AddFileOrFolderEdit(*this, &T::FileName).Button(wholeFolder).ButtonHint("Browse for Folder").Hint("Directory");
        source.Add("RadioButtonFileSet", "FileSet", true);
        FileSetPicker("RzComboBoxFileSets", &T::FileSetName, true).Indent();

        Group("Set variables");
        // The size can go to two variables: one for readable text, one for the plain number of
        // bytes.
        VariablePicker("cbFormattedVariable", &T::FormattedSizeVariable)
            .LabelAbove("Formatted value (eg. 12.5 KB, 8.1 MB, 1.31 GB)");
        VariablePicker("cbValueVariable", &T::ValueInBytesVariable).LabelAbove("Value in bytes");
    }
};

class TFileAttributeFrame : public TActionPage {
public:
    TFileAttributeFrame() : TActionPage("Details")
    {
        using T = TSetFileAttributesAction;
        Group("File Source");
        // The helper adds both source choices and returns references to the file spec controls,
        // which the options below depend on.
        const TFileSource source = AddFileSource<T>(*this, "txtSource");
        Group("Options");
        // Recursion and the check for missing files can be set only for a file spec. Both boxes
        // are disabled when a file set is chosen.
        CheckBox("chkRecurse", "Recurse directories", &T::Recurse).EnabledBy(source.BySpecification);
        CheckBox("chkLogFiles", "Log all affected files", &T::LogAllFiles);
        CheckBox("chkFailNotfound", "Fail if no files are found", &T::FailIfFileNotFound)
            .EnabledBy(source.BySpecification);
        AddSetting("rbArchive", "Archive :", &T::Archive);
        AddSetting("rbHidden", "Hidden :", &T::Hidden);
        AddSetting("rbSystem", "System :", &T::SystemFile);
        AddSetting("rbReadOnly", "Read Only :", &T::ReadOnly);
    }

private:
    // Adds one row of three buttons for an attribute. The control names are built from the prefix:
    // rbHidden gives rbHiddenNone, rbHiddenClear and rbHiddenSet. The row shows Clear before Set,
    // which is harmless because every button carries its value.
    void AddSetting(const QString& name, const QString& label, const TAnyBinding& binding)
    {
        using enum TAttributeSetting;
        RadioGroup(binding, {{name + "None", "Don't touch", asNone},
                             {name + "Clear", "Clear attribute", asClear},
                             {name + "Set", "Set attribute", asSet}})
            .InRow(label);
    }
};

// Shows the attribute settings as readable words in a property list and turns the chosen word back
// into the enum name that the base class stores.
class TFileAttributeEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override { return {TPropertyAttribute::paValueList}; }
    // The order must match the enum names in GetValue, since the two lists are linked by index
    // alone.
    QStringList GetValues() const override { return {"Don't Touch", "Set", "Clear"}; }
    QString GetValue() const override
    {
        // For example, asClear has index 2 and is shown as "Clear". An index outside the list
        // gives an empty text, because value() checks the range.
        return GetValues().value(IndexText(TPropertyEditor::GetValue(), {u"asNone", u"asSet", u"asClear"}));
    }
    void SetValue(const QString& value) override
    {
        // Whatever is neither "Set" nor "Clear" is stored as asNone, so unknown text leaves the
        // attribute alone.
        TPropertyEditor::SetValue(SameText(value, u"Set") ? "asSet" : SameText(value, u"Clear") ? "asClear" : "asNone");
    }
};

// Offers three origins for the time stamp: the calendar with its time picker, the present, or a
// DateTime variable. Two handlers keep the last two from being active together.
class TTouchFrame : public TActionPage {
public:
    TTouchFrame() : TActionPage("Details")
    {
        using T = TTouchFilesAction;
        Group("File source");
        const TFileSource source = AddFileSource<T>(*this, "txtFileSpec");
        source.Specification.ButtonHint("Select File(s)");

        Group("Touch date/time");
        // The calendar and the time picker are bound to the same DateTime member, one for the day
        // and one for the time of day.
        Calendar("MonthCalendar", &T::DateTime).Hint("File Date");
        TimeEdit("TimePicker", &T::DateTime).Hint("File Time").Beside();
        auto& useNow = CheckBox("chkUseNow", "Use now for date/time", &T::UseNow);
        auto& variable = VariablePicker("cboVariable", &T::VariableName, {.Types = {TVariableType::btDateTime}})
                             .Label("Use Date/Time from Variable");
        // Choosing a variable unticks "Use now". That runs the handler below, which finds the box
        // unticked and stops, so the two do not call each other endlessly.
        variable.OnChange([&] {
            if (!variable.Text().isEmpty())
                useNow.SetChecked(false);
        });
        // The reverse direction: ticking the box empties the variable, whose handler then ignores
        // the empty text. Unticking it restores no earlier variable, so both can be off.
        useNow.OnChange([&] {
            if (useNow.IsChecked())
                variable.SetText({});
        });

        Group("Options");
        CheckBox("chkTouchDate", "Touch date", &T::TouchDate);
        CheckBox("chkTouchTime", "Touch time", &T::TouchTime).Beside();
        CheckBox("chkTouchReadOnly", "Touch read only files", &T::TouchReadOnly).Beside();
        // Available only for a file spec, as on the attributes page.
        CheckBox("chkRecurse", "Recurse directories", &T::Recurse).EnabledBy(source.BySpecification);
        CheckBox("chkAffected", "Log files affected", &T::LogFilesAffected).Beside();
        Group("Touch");
        RadioGroup(&T::TouchOperation, {{"radFilesOnly", "Files only"},
                                        {"radDirs", "Directories only"},
                                        {"radFilesDirs", "Files and directories"}})
            .InRow();
    }
};

} // namespace

void RegisterFileStatusDesign()
{
    RegisterEditor<TFileExistsAction, TFileNameEdit>("FileOrDirectory");
    RegisterPages<TFileExistsAction, TCheckFileFrame>();
    RegisterPages<TJQGetFileSizeAction, TGetFileSizeFrame>();
    RegisterEditor<TSetFileAttributesAction, TFileNameEdit>("FileSpec");
    // Registered by type name instead of property name, so one editor serves Archive, Hidden,
    // SystemFile and ReadOnly alike.
    ActionService()->RegisterPropertyEditor("TAttributeSetting", &TSetFileAttributesAction::StaticClassInfo(), {},
                                            PropertyEditorClass<TFileAttributeEditor>());
    RegisterPages<TSetFileAttributesAction, TFileAttributeFrame>();
    RegisterEditor<TTouchFilesAction, TFileNameEdit>("FileSpec");
    RegisterPages<TTouchFilesAction, TTouchFrame>();
}

} // namespace Quillax
