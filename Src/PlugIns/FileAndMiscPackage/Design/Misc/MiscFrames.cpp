#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Misc/RandomNumberAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/SortAction.h"

namespace Quillax {

namespace {

class TRandomFrame : public TActionPage {
public:
    TRandomFrame() : TActionPage("Details")
    {
        using T = TJQRandomNumberAction;
        constexpr int Most = 2147483646;
        Group("Random number type");
        auto& kind = RadioGroup(&T::RandInt);
        kind.Add("rbInteger", "Integer", true);
        SpinEdit("spiLower", &T::LowerRange, 0, Most).Label("Lower range (minimum value)").Indent();
        SpinEdit("spiUpper", &T::Range, 0, Most).Label("Upper range (maximum value)").Indent();
        kind.Add("rbReal", "Real", false);

        Group("Options");
        VariablePicker("cbVariable", &T::Variable).LabelAbove("Save random number to variable");
    }
};

class TSortFrame : public TActionPage {
public:
    TSortFrame() : TActionPage("Sort options")
    {
        using T = TJQSortAction;
        Group("Text to sort");
        auto& source = RadioGroup(&T::UseFile);
        source.Add("rbFile", "File", true);
        FileEdit("txtFile", &T::FileName, "Select File", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*").Indent();
        source.Add("rbText", "Text list", false);
        Memo("txtSource", &T::SourceText).Indent();
        CheckBox("chkExpand", "Expand variables", &T::ExpandVars).Indent();

        Group("Sort algorithm");
        auto& order =
            DropDown("cbSortType", &T::SortType, {"Natural sort", "ASCII sort", "ASCII case sensitive sort", "Random"});
        const TWhen hasDirection = !order.Is(TJQSortType::stRandom);
        auto& direction = RadioGroup(&T::Ascending);
        direction.Add("rbAscending", "Ascending", true).Beside().EnabledBy(hasDirection);
        direction.Add("rbDescending", "Descending", false).Beside().EnabledBy(hasDirection);

        Group("Output variable");
        VariablePicker("cbVariable", &T::OutVariable);
    }
};

} // namespace

void RegisterMiscDesign()
{
    RegisterPages<TJQRandomNumberAction, TRandomFrame>();
    RegisterPages<TJQSortAction, TSortFrame>();
}

} // namespace Quillax
