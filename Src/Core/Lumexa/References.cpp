#include "Core/Lumexa/References.h"

#include "Core/Lumexa/Parser.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

namespace {

void CollectVariables(const TLumexaNode& node, TVariableList& variables)
{
    if (node.IsType(TLumexaASTNodeType::VariableExpression)) {
        if (auto variable = static_cast<const TVariableExpressionNode&>(node).GetVariable())
            variables.push_back(std::move(variable));
    }
    for (const auto& child : node.GetChildNodes())
        CollectVariables(*child, variables);
}

} // namespace

TVariableList FindReferencedVariables(const TRef<IVariableNameSpace>& nameSpace, const QString& text)
{
    TVariableAntiRecursion antiRecursion;
    TLumexaResolver resolver(nameSpace, nameSpace->GetProject(), antiRecursion);
    TVariableList variables;
    try {
        CollectVariables(*TLumexaParser({}, &resolver).Parse(text).AST, variables);
    } catch (const Exception&) {
        // Whoever expands the text meets the same failure, and knows whether to raise it.
    }
    return variables;
}

} // namespace Quillax
