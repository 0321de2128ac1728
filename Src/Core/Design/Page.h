#pragma once

// A page is a list of controls, each bound to a property. FormBuilder.h has the controls, Control.h their rules.
//
//     class TCopyFrame : public TActionPage {
//     public:
//         TCopyFrame() : TActionPage("Details")
//         {
//             using T = TCustomCopyFilesAction;
//             Group("Source");
//             auto& source = RadioGroup(&T::UseFileSet);
//             auto& bySpec = source.Add("rbFileSpec", "File spec", false);
//             FileEdit("txtSource", &T::FileSpec, "Select File").Hint("Source Files").Indent().EnabledBy(bySpec);
//             source.Add("rbFileSet", "FileSet", true);
//             FileSetPicker("cbFileSet", &T::FileSetName).Indent().EnabledBy(!bySpec);
//
//             Group("Existing files");
//             auto& mode = RadioGroup(&T::Mode, {{"rbFail", "Fail"}, {"rbSkip", "Skip"}, {"rbOverwrite",
//             "Overwrite"}}); CheckBox("cbReadOnly", "Read-only files too",
//             &T::OverwriteReadOnly).Indent().EnabledBy(mode[2]);
//
//             Group("Options");
//             auto& recurse = CheckBox("chkRecurse", "Recurse", {&T::GetRecurse, &T::SetRecurse});
//             CheckBox("chkForce", "Force directories", &T::Force).ForcedOnBy(recurse);
//             CheckBox("chkKeep", "Keep the source", Not(&TMoveFilesAction::Erase)).OnlyFor<TMoveFilesAction>();
//             SpinEdit("spiRetry", &T::Retries, 0, 100).Label("Retries:").Suffix("times");
//             DropDown("cboEncoding", &T::Encoding, {"Ansi", "UTF8", "UTF16"}).Label("Encoding :");
//             auto& count = VariablePicker("cbVariable", &T::Variable).Label("Put the count into:");
//             Check([&] { return count.Text().isEmpty() ? "No variable selected" : ""; });
//         }
//     };
//
// Controls live as long as the page, so a lambda may capture references to them (but no other local) with `[&]`.

#include "Core/ActionBase/DesignSupport/PropertyPage.h"
#include "Core/Design/FormBuilder.h"
#include "Core/Options/OptionsService.h"

#include <QWidget>

namespace Quillax {

/// What the pages of actions and of options share.
class TFormPage : public QWidget, public TFormBuilder {
public:
    void SetPageName(const QString& name) { FPageName = name; }
    int HelpContext = 0;

protected:
    explicit TFormPage(const QString& pageName);
    bool event(QEvent* event) override;

    QString FPageName;
};

class TActionPage : public TFormPage,
                    public IPropertyPage,
                    public IPropertyPageActivate,
                    public IPropertyPageValidation,
                    public IPropertyPageVariableChange {
public:
    void ReadActionData(const TRef<TJQAction>& action) override;
    void WriteActionData(const TRef<TJQAction>& action) override;
    QString PageName() const override { return FPageName; }
    void OnPageActivate() override { Refresh(); }
    void OnPageDeActivate() override {}
    bool Validate() override { return RunChecks(); }
    void VariableChanged() override { ReloadItems(); }

protected:
    explicit TActionPage(const QString& pageName) : TFormPage(pageName) {}

    /// Null before the first reading.
    TJQAction* Action() const;

    /// The first page of that class or interface in the dialog, which is the nearest parent widget that is an
    /// `IPropertyPageOwner`. Null when there is none.
    template <class TPage>
    TPage* Sibling() const
    {
        for (IPropertyPage* page : Siblings())
            if (auto* found = dynamic_cast<TPage*>(page))
                return found;
        return nullptr;
    }

private:
    std::vector<IPropertyPage*> Siblings() const;
};

class TOptionsPage : public TFormPage, public IJQOptionPage, public IPropertyPageValidation {
public:
    QString GetPageName() const override { return FPageName; }
    void ReadOptions(TJQOptionsObject& options) override;
    void WriteOptions(TJQOptionsObject& options) override;
    void OnPageActivate() override { Refresh(); }
    bool Validate() override { return RunChecks(); }

protected:
    explicit TOptionsPage(const QString& pageName) : TFormPage(pageName) {}
};

} // namespace Quillax
