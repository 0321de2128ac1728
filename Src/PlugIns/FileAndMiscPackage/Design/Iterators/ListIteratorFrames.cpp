#include "Core/Design/Page.h"
#include "Forms/Design/VariableEditor.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Iterators/ListIterator.h"

namespace Quillax {

namespace {

using T = TJQListIterator;

class TListIteratorFrame : public TActionPage {
public:
    TListIteratorFrame() : TActionPage("Details")
    {
        Group("Variable");
        VariablePicker("cbVars", {&T::GetJQVariable, &T::SetJQVariable});
        Button("btnAddVariable", "Add Variable...", ShowVariableEditor).Beside();
        Group("List of items");
        Memo("memItems", &T::ListOfItems).WantTabs();
        Group("Options");
        CheckBox("chkSkipBlank", "Skip blank entries", &T::SkipBlankLines);
    }
};

class TListIteratorSeparatorFrame : public TActionPage {
public:
    TListIteratorSeparatorFrame() : TActionPage("List Separator")
    {
        Group("List separator");
        auto& separator = RadioGroup(
            &T::ListSeparator, {{"rbNewline", "Newline (CRLF)"}, {"rbTab", "Tab"}, {"rbCustom", "Custom separator:"}});
        Edit("edtSeparator", &T::SeparatorChar).Indent().EnabledBy(separator.Is(TJQListSeparator::lsCharacter));
    }
};

} // namespace

void RegisterListIteratorDesign()
{
    RegisterPages<TJQListIterator, TListIteratorFrame, TListIteratorSeparatorFrame>();
}

} // namespace Quillax
