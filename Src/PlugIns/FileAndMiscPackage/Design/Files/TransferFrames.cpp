// The pages of the actions that copy, move and delete files.

#include "Core/Design/Page.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Files/CopyFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/DeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/FileSetCopyMoveAction.h"
#include "PlugIns/FileAndMiscPackage/Files/MoveFilesAction.h"

namespace Quillax {

namespace {

// A choice that exists only on these pages. The copy action stores it as two flags, and the file
// set action merges it with the read-only option into one mode. Its order matches the buttons in
// AddExistingFiles.
enum class TExistingFiles { Fail, Skip, Overwrite };

// Adds the group and its three buttons. With an empty binding the buttons are not tied to a
// property, and the caller has to connect them.
TRadioGroup& AddExistingFiles(TFormBuilder& form, const TAnyBinding& binding)
{
    form.Group("Existing files");
    return form.RadioGroup(binding, {{"rbFail", "Fail if any destination files exist"},
                                     {"rbSkip", "Skip existing files"},
                                     {"rbOverwrite", "Overwrite existing files"}});
}

// Replacing read-only files has a meaning only when existing files are overwritten, so the box is
// disabled for the other two choices.
TCheckControl& AddOverwriteReadOnly(TFormBuilder& form, const TRadioGroup& existing, const TFlagBinding& binding)
{
    return form.CheckBox("cbOverwriteReadonly", "Overwrite read-only files", binding)
        .Indent()
        .EnabledBy(existing.Is(TExistingFiles::Overwrite));
}

// Serves both copying and moving through their common base class. Parts that differ are settled by
// the action being edited, not by a second page.
class TCopyFrame : public TActionPage {
public:
    TCopyFrame() : TActionPage("Details")
    {
        Group("Source");
        auto& source = FileEdit("txtSource", {&T::GetFileSpec, &T::SetFileSpec}).Hint("Source Files");
        Group("Destination");
        auto& target = Edit("txtDestination", &T::Target).Hint("Destination");
        auto& isFolder =
            CheckBox("chkDestIsDir", "Destination is a directory", {&T::GetTargetIsDir, &T::SetTargetIsDir});
        // The folder box is read at the moment of the click. When ticked, the folder prompt starts
        // from the path part of the text, so C:\Out\a.txt opens at C:\Out\.
        target.Button([&](const QString& text) {
            if (!isFolder.IsChecked())
                return FilePrompt("Select File")(text);
            return FolderPrompt("Select Destination Directory")(ExtractFilePath(text));
        });

        // Maps three choices to two flags: Fail sets only FailIfExists, Overwrite sets only
        // Overwrite, and Skip clears both. Writing therefore never leaves both set, though reading
        // copes with it.
        const auto& existing = AddExistingFiles(*this, {[](T& action) { return ExistingFilesOf(action); },
                                                        [](T& action, TExistingFiles choice) {
                                                            action.FailIfExists = choice == TExistingFiles::Fail;
                                                            action.Overwrite = choice == TExistingFiles::Overwrite;
                                                        }});
        AddOverwriteReadOnly(*this, existing, &T::OverwriteReadOnly);

        Group("Options");
        auto& force = CheckBox("chkForce", "Force directories (create directory structure)", &T::Force);
        CheckBox("chkClearAttributes", "Clear attributes", &T::ClearAttributes);
        // The box is offered only for the copy action, although the accessors belong to the common
        // base.
        auto& recurse = CheckBox("chkRecurse", "Recurse", {&T::GetRecurse, &T::SetRecurse}).OnlyFor<TCopyFilesAction>();
        // The caption takes its verb from the action, so the same page reads correctly for a copy
        // and for a move.
        CheckBox("chkFailIfZero", "", &T::FailIfZeroFiles).CaptionFrom([&] {
            return "Fail if zero files " + Subject<T>().VerbPast();
        });
        CheckBox("chkLogFiles", "", &T::LogFilesAffected).CaptionFrom([&] {
            return "Log files " + Subject<T>().VerbPast();
        });

        // A recursive copy needs a directory as its target and the power to create the structure
        // beneath it, so it forces both boxes on.
        force.ForcedOnBy(recurse);
        isFolder.ForcedOnBy(recurse);
        // Several files cannot go into one target file, so a source such as *.txt ticks the folder
        // box.
        const auto wildcardsNeedFolder = [&] {
            if (HasWildcards(source.Text()))
                isFolder.SetChecked();
        };
        source.OnChange(wildcardsNeedFolder);
        target.OnChange(wildcardsNeedFolder);
        // Listening to the box itself matters too: unticking it while the source has wildcards
        // ticks it again at once.
        isFolder.OnChange(wildcardsNeedFolder);
        WriteOrder({&isFolder});
    }

private:
    using T = TCustomCopyFilesAction;

    /// As in a run, failing wins over overwriting.
    static TExistingFiles ExistingFilesOf(const T& action)
    {
        if (action.FailIfExists)
            return TExistingFiles::Fail;
        return action.Overwrite ? TExistingFiles::Overwrite : TExistingFiles::Skip;
    }
};

// Copies or moves a named file set. Its existing-files choice looks like that of the copy page but
// is stored as a single mode.
class TFileSetCopyMoveFrame : public TActionPage {
public:
    TFileSetCopyMoveFrame() : TActionPage("FileSet Copy")
    {
        using T = TJQFileSetCopyMoveAction;
        Group("FileSet");
        FileSetPicker("cbFileSet", &T::FileSetName);
        Group("Destination directory");
        FolderEdit("edtDestDir", &T::DestinationFolder, "Select Destination Directory");
        Group("Copy/Move files");
        RadioGroup(&T::Move, {{"rbCopy", "Copy files"}, {"rbMove", "Move files"}}).InRow();
        Group("Options");
        CheckBox("cbRefreshFileSet", "Refresh file set before starting", &T::RefreshBefore);
        CheckBox("cbRecreateHierarchy", "Recreate source hierarchy (relative to FileSet base directory)",
                 &T::RecreateHierarchy);
        CheckBox("cbFileNotFound", "Fail if any files not found", &T::FailIfFileNotFound);
        CheckBox("cbClearAttributes", "Clear attributes of created files", &T::ClearAttributes);

        // Both controls get empty bindings because they share one property. BindOverwriteMode
        // connects them as a pair, and the group has to exist first since the check box depends on
        // it.
        auto& existing = AddExistingFiles(*this, {});
        BindOverwriteMode(existing, AddOverwriteReadOnly(*this, existing, {}));
    }

private:
    // Converts between one mode and two controls. Reading and writing must stay mirror images, or
    // opening and saving the page would change the mode.
    void BindOverwriteMode(TRadioGroup& existing, TCheckControl& readOnly)
    {
        using enum TCopyOverwriteMode;
        using enum TExistingFiles;
        const auto show = [&](TCopyOverwriteMode mode) {
            // Modes other than owFail and owIgnore select Overwrite; owReadOnly then differs from
            // owOverwrite only by the ticked box.
            existing.Select(mode == owFail ? Fail : mode == owIgnore ? Skip : Overwrite);
            readOnly.SetChecked(mode == owReadOnly);
        };
        Bind(&TJQFileSetCopyMoveAction::OverwriteMode, show, [&] {
            // The box counts only under Overwrite. If it is still ticked when Skip is selected,
            // the result is owIgnore.
            if (existing.Is(Overwrite)())
                return readOnly.IsChecked() ? owReadOnly : owOverwrite;
            return existing.Is(Skip)() ? owIgnore : owFail;
        });
    }
};

// Sets which files to delete, whether read-only and hidden ones are included, and whether finding
// none is a failure.
class TDeleteFilesFrame : public TActionPage {
public:
    TDeleteFilesFrame() : TActionPage("Details")
    {
        using T = TDeleteFilesAction;
        Group("File spec");
        FileEdit("txtSource", &T::FileSpec).Hint("Source Files");
        Group("Options");
        CheckBox("chkDeleteReadOnly", "Delete read only files", &T::DeleteReadOnly);
        CheckBox("chkDeleteHiddenFiles", "Delete hidden files", &T::DeleteHidden);
        CheckBox("chkFailIfZero", "Fail if zero files affected", &T::FailIfNoFile);
    }
};

// Changes only the filter, so that the prompt opened from the property list shows all files.
class TFileNameEditEx : public TFileNameEdit {
protected:
    QString GetFilter() const override { return "All Files(*.*)|*.*"; }
};

// Registers the same page and path editors for either action. The property names are plain text,
// so TAction must have both FileSpec and Target.
template <class TAction>
void RegisterCopyDesign()
{
    RegisterEditor<TAction, TFileNameEditEx>("FileSpec");
    RegisterEditor<TAction, TFileNameEditEx>("Target");
    RegisterPages<TAction, TCopyFrame>();
}

} // namespace

void RegisterFileTransferDesign()
{
    RegisterCopyDesign<TCopyFilesAction>();
    RegisterCopyDesign<TMoveFilesAction>();
    RegisterPages<TJQFileSetCopyMoveAction, TFileSetCopyMoveFrame>();
    // Deleting has no target, so only the file spec gets an editor.
    RegisterEditor<TDeleteFilesAction, TFileNameEditEx>("FileSpec");
    RegisterPages<TDeleteFilesAction, TDeleteFilesFrame>();
}

} // namespace Quillax
