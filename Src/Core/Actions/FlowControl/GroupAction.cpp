/*
 * Gives a group its own namespace of local variables and ties it into the tree. The namespace
 * takes that of the parent action as its parent, and is linked again when the parent changes. The
 * variables travel as child objects next to the actions, so storing and loading go through
 * GetChildren and AddChildObject.
 */
#include "Core/Actions/FlowControl/GroupAction.h"

#include "Core/Variables/Variable.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TGroupAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.group").ActionName("Action Group").Help(508, "ActionGroup.html");
}

QStringList TGroupAction::GetDefinedVariables() const
{
    QStringList names;
    for (const auto& variable : LocalVariables->Variables())
        names.append(variable->GetName());
    return names;
}

void TGroupAction::ResetLocalVariablesEx(bool raiseExceptions)
{
    if (!ActionHasVariables())
        return;
    // The expander is bound to this action, so expressions in the variables are expanded from the
    // group's place in the tree.
    TVariableAntiRecursion antiRecursion;
    LocalVariables->ResetVariables(std::bind_front(&TJQAction::ExpandExpressionFunc, this), antiRecursion,
                                   raiseExceptions, {}, true);
}

void TGroupAction::SetParent(const TRef<TJQAction>& parent)
{
    Inherited::SetParent(parent);
    // Must follow the inherited call, because the link is made from what GetParent answers.
    UpdateNamespaceParent();
}

void TGroupAction::ParentChanged()
{
    if (LinkNamespace())
        Inherited::ParentChanged();
}

bool TGroupAction::LinkNamespace()
{
    const auto parent = GetParent();
    // A group without a parent gets a null link, which cuts it off from a former parent's
    // variables.
    return LocalVariables->SetParentNamespace(parent ? parent->GetVariableNameSpace() : nullptr);
}

void TGroupAction::GetChildren(const TSerializeChildProc& proc)
{
    for (const auto& variable : LocalVariables->Variables())
        proc(variable);
    Inherited::GetChildren(proc);
}

void TGroupAction::AddChildObject(const TRef<TSerializableObject>& child)
{
    Inherited::AddChildObject(child);
    // The base class is given each child; one that is a variable joins the namespace as well.
    if (const auto variable = Supports<IVariable>(child))
        LocalVariables->AddVariable(variable);
}

void TGroupAction::DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const
{
    for (const auto& variable : LocalVariables->Variables()) {
        if (test(variable->GetName()))
            found("Variable.Name", variable->GetName());
        if (test(variable->GetDefaultValue()))
            found(Format("Variable: %s.DefaultValue", variable->GetName()), variable->GetDefaultValue());
    }
}

void TGroupAction::DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                                     bool ignoreCase)
{
    if (!SameText(propertyPath, u"LocalVariable.DefaultValue"))
        return;
    for (const auto& variable : LocalVariables->Variables()) {
        const QString value = variable->GetDefaultValue();
        // The default value must match as a whole: with 10 as the old text, 10 is replaced and 100
        // stays.
        if (ignoreCase ? SameText(value, oldText) : value == oldText)
            variable->SetDefaultValue(newText);
    }
}

} // namespace Quillax
