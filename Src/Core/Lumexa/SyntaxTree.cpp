/*
 * Checks or remembers children as they are added to the tree, and answers what a variable
 * expression denotes. The ChildAdded hooks keep the name node at hand for later questions, while
 * the variable comes from the expression's Descriptor, so either can be missing without the other.
 */
#include "Core/Lumexa/SyntaxTree.h"

#include "Core/Lumexa/Descriptors/VariableDescriptors.h"
#include "Core/Variables/Variable.h"

namespace Quillax {

using enum TLumexaASTNodeType;

void TSourceASTNode::ChildAdded(TLumexaNode& child)
{
    if (!child.IsType(VariableExpression) && !child.IsType(ObjectExpression) && !child.IsType(Escaped))
        throw EArgumentException("Only variable, object, or escapes can be added to the source node.");
}

TRef<IVariable> TVariableExpressionNode::GetVariable() const
{
    return Descriptor ? Descriptor->Variable() : nullptr;
}

QString TVariableExpressionNode::GetVariableName() const
{
    return Descriptor ? GetVariable()->GetName() : QString();
}

QString TVariableExpressionNode::ToString() const
{
    return TLumexaASTNodeBase::ToString() + " \"" + GetVariableName() + '"';
}

QString TVariableExpressionNode::GetDisplayText() const
{
    // Drops the first two characters of the enum name, which must have at least two.
    const QString scope = Descriptor ? EnumName(GetVariable()->GetVariableScope()).sliced(2) : QString();
    return "Variable : " + (FNameNode ? FNameNode->Name : QString()) + " Scope    : " + scope;
}

void TVariableExpressionNode::ChildAdded(TLumexaNode& child)
{
    // A plain pointer that owns nothing; a second name would replace the first.
    if (child.IsType(VariableName))
        FNameNode = static_cast<TVariableNameNode*>(&child);
}

void TObjectExpressionNode::ChildAdded(TLumexaNode& child)
{
    if (child.IsType(ObjectName))
        FNameNode = static_cast<TObjectNameNode*>(&child);
}

} // namespace Quillax
