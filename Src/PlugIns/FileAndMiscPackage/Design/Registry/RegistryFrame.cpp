/*
 * Puts the registry actions in the designer: one page class is registered for three actions, and
 * property editors serve single properties. The page binds mostly to members of the shared base
 * action, and OnlyFor limits the controls that belong to one derived action. NamedRootKeys feeds
 * both the page's drop-down and the RegRoot editor, so a root's position in that table links its
 * name to its key.
 */
#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Registry/DeleteRegValueAction.h"
#include "PlugIns/FileAndMiscPackage/Registry/ReadRegValueAction.h"
#include "PlugIns/FileAndMiscPackage/Registry/SetRegValueAction.h"

namespace Quillax {

namespace {

// Keeps the order of NamedRootKeys, because callers use a name's position here as the index of its
// key.
QStringList RootNames()
{
    QStringList names;
    for (const TNamedRootKey& root : NamedRootKeys)
        names.append(root.Name);
    return names;
}

class TRegRootPropertyEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override { return {TPropertyAttribute::paValueList}; }
    QStringList GetValues() const override { return RootNames(); }

    QString GetValue() const override
    {
        // A key that is not in the table gives an empty name, as the end iterator must not be
        // dereferenced.
        const auto root = std::ranges::find(NamedRootKeys, Root(), &TNamedRootKey::Key);
        return root == std::end(NamedRootKeys) ? QString() : root->Name;
    }

    void SetValue(const QString& value) override
    {
        // An unknown name gives index -1 and leaves the root as it was.
        if (const qsizetype index = RootNames().indexOf(value); index >= 0)
            Root() = NamedRootKeys[index].Key;
    }

private:
    // Refers to the action's own field, so an assignment through it changes the action.
    TRootKey& Root() const { return As<TCustomRegAction>(*GetComponent()).RegRoot; }
};

/// Serves the three actions.
class TReadRegistryFrame : public TActionPage {
public:
    TReadRegistryFrame() : TActionPage("Registry")
    {
        using T = TCustomRegAction;
        using TDelete = TDeleteRegValueAction;
        // Filled in the order of RootNames(), so that entry n of the drop-down stores key n.
        std::vector<TFormValue> roots;
        for (const TNamedRootKey& root : NamedRootKeys)
            roots.emplace_back(root.Key);

        Group("Registry");
        DropDown("cbRegRoot", &T::RegRoot, RootNames()).Values(roots).Label("Registry root:");
        Edit("edtRegKey", &T::RegKey).Label("Registry key:");
        auto& valueName = Edit("edtRegValueName", &T::RegValueName).Label("Registry value name:");
        DropDown("cbRegType", &T::RegValType, {"Integer", "String", "DWord", "Boolean", "ExpandString"})
            .Label("Registry value type:")
            .VisibleWhen([this] { return !Serves<TDelete>(); });
        VariablePicker("cbVariables", &TReadRegValueAction::JQVariable)
            .Label("Read into variable:")
            .OnlyFor<TReadRegValueAction>();
        Edit("edtRegValue", &TSetRegValueAction::RegValue).Label("New Value").OnlyFor<TSetRegValueAction>();

        Group("Options");
        CheckBox("chkAllowCreate", "Allow create key", &TSetRegValueAction::AllowCreateKey)
            .OnlyFor<TSetRegValueAction>();
        auto& deleteKey = CheckBox("chkDeleteKey", "Delete Key", &TDelete::DeleteKey).OnlyFor<TDelete>();
        CheckBox("chkRecursive", "Recursive", &TDelete::Recursive).Indent().EnabledBy(deleteKey).OnlyFor<TDelete>();
        CheckBox("chk64Bit", "Use 64-bit registry", &T::Read64BitKey);
        // The delete box counts only when a delete action is served. Reading and setting keep the
        // name enabled; deleting disables it while the whole key is to go.
        valueName.EnabledBy([&] { return !Serves<TDelete>() || !deleteKey.IsChecked(); });
    }
};

} // namespace

void RegisterRegistryDesign()
{
    RegisterEditor<TReadRegValueAction, TVariablesListPropertyEditor>("JQVariable");
    RegisterEditor<TCustomRegAction, TRegRootPropertyEditor>("RegRoot");
    RegisterPages<TReadRegValueAction, TReadRegistryFrame>();
    RegisterPages<TSetRegValueAction, TReadRegistryFrame>();
    RegisterPages<TDeleteRegValueAction, TReadRegistryFrame>();
}

} // namespace Quillax
