#include "Core/Design/Page.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Ini/EraseIniFileSectionAction.h"
#include "PlugIns/FileAndMiscPackage/Ini/ReadIniFileAction.h"
#include "PlugIns/FileAndMiscPackage/Ini/WriteIniFileAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/IniFileIterator.h"

namespace Quillax {

namespace {

using enum TIniValueType;

bool ReadsTrue(const QString& text)
{
    return SameText(Trim(text), u"true");
}

class TIniFileNameEdit : public TFileNameEdit {
protected:
    QString GetDefaultExtension() const override { return "*.ini"; }
    QString GetFilter() const override { return "Configuration files(*.ini)|*.ini"; }
    QString GetTitle() const override { return "Select Ini File"; }
};

/// Offers the variables that can be set, and takes any other name too.
class TIniVariableEditor : public TVariablesListPropertyEditor {
public:
    void SetValue(const QString& value) override { TPropertyEditor::SetValue(value); }
};

class TIniFrame : public TActionPage {
protected:
    TIniFrame() : TActionPage("Details") {}

    TEditControl& IniFileEdit(const QString& name, const TTextBinding& binding)
    {
        return FileEdit(name, binding, "Select Ini File", "Configuration Files(*.ini)|*.ini|All Files|*.*", "*.ini");
    }
};

/// A page with a value that is edited as a text, a flag or a number, whichever its type is.
class TIniValueFrame : public TIniFrame {
protected:
    template <class TAction>
    TRadioGroup& AddTypedValue(const QString& editName, const QString& label, QString TAction::*value)
    {
        using T = TCustomIniValueAction;
        auto& type = RadioGroup({&T::GetValueType, &T::SetValueType},
                                {{"rbString", "String"}, {"rbBoolean", "Boolean"}, {"rbInteger", "Integer"}});
        type.InRow("Value type:");
        const auto only = [&](auto& control, TIniValueType shownFor) {
            return &control.Label(label).VisibleWhen(type.Is(shownFor)).WrittenWhen(type.Is(shownFor));
        };
        const TFlagBinding flag([value](TAction& action) { return ReadsTrue(action.*value); },
                                [value](TAction& action, bool on) { action.*value = BoolToStr(on); });
        FText = only(Edit(editName, value), vtString);
        FFlag = only(CheckBox("chkBoolean", {}, flag), vtBool);
        FNumber = only(Edit("txtInteger", value).Numeric(), vtInteger);
        Rule([this] { FFlag->SetCaption(BoolToStr(FFlag->IsChecked())); });

        AfterRead([&] { FShownType = TIniValueType(type.Index()); });
        type.OnChange([&] { ConvertTo(TIniValueType(type.Index())); });
        return type;
    }

private:
    void ConvertTo(TIniValueType type)
    {
        const TIniValueType old = std::exchange(FShownType, type);
        if (old == type)
            return;
        const QString text =
            old == vtBool ? BoolToStr(FFlag->IsChecked()) : (old == vtString ? FText : FNumber)->Text();
        const int number = old == vtBool ? FFlag->IsChecked() : StrToIntDef(text, 0);
        if (type == vtString)
            FText->SetText(text);
        else if (type == vtBool)
            FFlag->SetChecked(old == vtString ? ReadsTrue(text) : number != 0);
        else
            FNumber->SetText(IntToStr(number));
    }

    TEditControl* FText = nullptr;
    TCheckControl* FFlag = nullptr;
    TEditControl* FNumber = nullptr;
    TIniValueType FShownType = vtString;
};

class TReadIniFrame : public TIniValueFrame {
public:
    TReadIniFrame()
    {
        using T = TReadIniFileAction;
        Group("Read value");
        IniFileEdit("txtIniFile", &T::IniFile).Label("Ini file:");
        Edit("txtSection", &T::Section).Label("Section:");
        Edit("txtValueName", &T::ValueName).Label("Value name:");
        VariablePicker("cboVariables", &T::VariableName).Label("variable:");
        const TWhen isString = AddTypedValue("txtDefaultValue", "Default value:", &T::DefaultValue).Is(vtString);
        Group("IniFile options");
        CheckBox("chkExpandVariables", "Expand variables in value", &T::ExpandVariablesInValue)
            .EnabledBy(isString)
            .ClearedUnless(isString);
    }
};

class TWriteIniFrame : public TIniValueFrame {
public:
    TWriteIniFrame()
    {
        using T = TWriteIniFileAction;
        Group("Ini file");
        IniFileEdit("txtIniFile", &TCustomIniFileAction::IniFile).Label("INI file:");
        Edit("txtSection", &TCustomIniFileAction::Section).Label("Section :");
        Panel("pnlWriteOptions").OnlyFor<T>();
        Edit("txtValueName", &T::ValueName).Label("Value name:");
        AddTypedValue("txtNewValue", "New value:", &T::NewValue);
        CheckBox("chkAllowCreate", "Allow file creation", &T::AllowCreate);
        CheckBox("chkDeleteIfBlank", "Delete entry if blank", &T::DeleteIfBlank);
    }
};

class TIniFileIteratorFrame : public TIniFrame {
public:
    TIniFileIteratorFrame()
    {
        using T = TIniFileIterator;
        Group("Ini file");
        IniFileEdit("edtIni", &T::IniFilename);
        Group("Options");
        auto& mode = RadioGroup(&T::IteratorMode);
        mode.Add("rbSections", "Iterate sections");
        VariablePicker("cbSectVar", &T::SectionsVar).Label("Variable:").Indent();
        mode.Add("rbValues", "Iterate section values");
        Edit("edtSection", &T::SectionName).Label("Section:").Indent();
        VariablePicker("cbVarForName", &T::NameVariable).Label("Variable for name:").Indent();
        VariablePicker("cbVarForValue", &T::ValueVariable).Label("Variable for value:").Indent();
    }
};

} // namespace

void RegisterIniDesign()
{
    RegisterEditor<TReadIniFileAction, TIniFileNameEdit>("IniFile");
    RegisterEditor<TReadIniFileAction, TIniVariableEditor>("VariableName");
    RegisterPages<TReadIniFileAction, TReadIniFrame>();
    RegisterEditor<TWriteIniFileAction, TIniFileNameEdit>("IniFile");
    RegisterPages<TWriteIniFileAction, TWriteIniFrame>();
    RegisterPages<TEraseIniFileSectionAction, TWriteIniFrame>();
    RegisterPages<TIniFileIterator, TIniFileIteratorFrame>();
}

} // namespace Quillax
