#pragma once

#include "Core/Design/Choices.h"
#include "Core/Design/Lists.h"
#include "Core/Interfaces/StringExpand.h"
#include "Platform/System/HostDialogs.h"

namespace Quillax {

/// Which variables a picker offers; see `IStringExpand::GetVariablesList`.
struct TVariableChoice {
    bool EditableOnly = true;
    TVariableScopes Scopes = {};
    TVariableTypes Types = {};
    bool EmptyEntry = true;
};

/// The controls of a page or a dialog, with their bindings and rules. Page.h shows how it is used. A control's name is
/// its widget's `objectName`; in a caption "&&" shows one ampersand.
class TFormBuilder {
public:
    TFormBuilder(const TFormBuilder&) = delete;
    TFormBuilder& operator=(const TFormBuilder&) = delete;

    // ----- Structure

    /// A heading. The group holds all that follows, up to the next one.
    TPanelControl& Group(const QString& caption, const QString& name = {});
    /// Holds all that follows, up to `EndPanel` or the next group. Panels nest.
    TPanelControl& Panel(const QString& name = {});
    void EndPanel();
    TLabelControl& Note(const QString& text, const QString& name = {});
    TLabelControl& LiveLabel(const QString& name, TTextSource text);
    TButtonControl& Button(const QString& name, const QString& caption, TFormHandler run);
    TButtonControl& MenuButton(const QString& name, const QString& caption, std::vector<TFormMenuItem> items);
    /// The form takes the widget over.
    TWidgetControl& Custom(const QString& name, QWidget* widget);

    // ----- Texts, numbers and dates

    TEditControl& Edit(const QString& name, const TTextBinding& binding = {});
    TEditControl& FileEdit(const QString& name, const TTextBinding& binding, const QString& title = "Select File",
                           const QString& filter = AllFilesFilter, const QString& defaultExt = {});
    TEditControl& FolderEdit(const QString& name, const TTextBinding& binding,
                             const QString& title = "Select Directory");
    TEditControl& Password(const QString& name, const TTextBinding& binding = {});
    TMemoControl& Memo(const QString& name, const TTextBinding& binding = {});
    TSpinControl& SpinEdit(const QString& name, const TNumberBinding& binding, std::int64_t least, std::int64_t most);
    TDateControl& DateEdit(const QString& name, const TDateBinding& binding = {});
    TDateControl& Calendar(const QString& name, const TDateBinding& binding = {});
    TDateControl& TimeEdit(const QString& name, const TDateBinding& binding = {});

    // ----- Choices

    TCheckControl& CheckBox(const QString& name, const QString& caption, const TFlagBinding& binding = {});
    TCheckControl& ThreeStateBox(const QString& name, const QString& caption, const TFlagBinding& on,
                                 const TFlagBinding& off);
    TRadioGroup& RadioGroup(const TAnyBinding& binding, const std::vector<TRadioItem>& items = {});
    TComboControl& DropDown(const QString& name, const TAnyBinding& binding, const QStringList& items = {});
    TComboControl& ComboBox(const QString& name, const TTextBinding& binding, const QStringList& items = {});
    TComboControl& VariablePicker(const QString& name, const TTextBinding& binding, const TVariableChoice& choice = {});
    TComboControl& FileSetPicker(const QString& name, const TTextBinding& binding, bool emptyEntry = false);

    // ----- Lists

    TListControl& ListBox(const QString& name, const TTextBinding& binding = {});
    TCheckListControl& CheckList(const QString& name, const TTextBinding& binding = {}, TItemSource items = {});
    TGridControl& Grid(const QString& name, const TRowsBinding& binding, std::vector<TGridColumn> columns);

    // ----- Beyond one control, one property

    /// Binds a property to unbound controls: `show` sets them from its value, and `value` works it out of them.
    template <class TShow, class TValue>
    TComputedControl& Bind(const TAnyBinding& binding, TShow show, TValue value)
    {
        using T = std::remove_cvref_t<decltype(value())>;
        return Add<TComputedControl>(
            binding, [show](const QVariant& stored) { show(Detail::FromFormValue<T>(stored)); },
            [value] { return Detail::ToFormValue<T>(value()); });
    }
    /// Properties are written in the order of their controls, but these first, and in this order.
    void WriteOrder(std::vector<const TFormControl*> controls) { FWriteOrder = std::move(controls); }
    /// Runs with the other rules. It should not change what a control holds; that is for `OnChange`.
    void Rule(TFormHandler rule) { FRules.push_back(std::move(rule)); }
    /// What these do to the controls counts as read, not as edited.
    void BeforeRead(TFormHandler handler) { FBeforeRead.push_back(std::move(handler)); }
    void AfterRead(TFormHandler handler) { FAfterRead.push_back(std::move(handler)); }
    void AfterWrite(TFormHandler handler) { FAfterWrite.push_back(std::move(handler)); }
    /// A validation: the first text that is not empty is shown in a message box, and refuses the form.
    void Check(TTextSource problem, TMessageIcon icon = TMessageIcon::None);

    // ----- What is being edited

    /// Raises before the first reading; rules do not run until then.
    template <class T>
    T& Subject() const
    {
        return As<T>(SubjectObject());
    }
    template <class T>
    bool Serves() const
    {
        return Supports<T>(FSubject.get()) != nullptr;
    }
    /// The action, or for options the system's variables. May be null.
    const IStringExpand* Expander() const { return FExpander.get(); }
    void SetExpander(TRef<const IStringExpand> expander) { FExpander = std::move(expander); }
    /// Never raises.
    QString Expand(const QString& text) const;
    QStringList VariableNames(const TVariableChoice& choice = {}) const;
    static QStringList FileSetNames();

    /// Prompts for buttons and cells, through the host's dialogs.
    TTextPrompt FilePrompt(const QString& title, const QString& filter = AllFilesFilter,
                           const QString& defaultExt = {}) const;
    TTextPrompt FolderPrompt(const QString& title = "Select Directory") const;
    static TTextPrompt InputPrompt(const QString& title, const QString& prompt);

    // ----- Driving it

    /// Applies the rules, which the form does by itself after every edit.
    void Refresh();
    /// In the order of the layout.
    std::vector<TFormControl*> Controls() const;

protected:
    /// The controls are laid out in `host`.
    explicit TFormBuilder(QWidget* host);
    ~TFormBuilder();

    /// The subject of a dialog may be null.
    void Read(const TRef<TObject>& subject);
    /// An untouched control leaves its property as it is.
    void Write(const TRef<TObject>& subject);
    bool RunChecks();
    /// Takes anew the items that come from the project.
    void ReloadItems();
    /// Lays the controls out, unless that is done.
    void Arrange();

private:
    friend class TFormControl;
    friend class TRadioGroup;

    template <class TControl, class... TArguments>
    TControl& Add(TArguments&&... arguments)
    {
        return static_cast<TControl&>(Adopt(new TControl(*this, std::forward<TArguments>(arguments)...)));
    }
    TFormControl& Adopt(TFormControl* control);
    TObject& SubjectObject() const;
    std::vector<TFormControl*> InWriteOrder() const;

    QWidget* FHost;
    std::vector<std::unique_ptr<TFormControl>> FControls;
    std::vector<TFormControl*> FLayoutOrder;
    std::vector<const TFormControl*> FWriteOrder;
    const TFormControl* FOpenPanel = nullptr;
    std::vector<TFormHandler> FRules, FBeforeRead, FAfterRead, FAfterWrite;
    std::vector<std::pair<TTextSource, TMessageIcon>> FChecks;
    TRef<TObject> FSubject;
    TRef<const IStringExpand> FExpander;
    bool FArranged = false;
    /// False until the first reading and during each: changes are then no edits.
    bool FListening = false;
    bool FRefreshing = false;
};

} // namespace Quillax
