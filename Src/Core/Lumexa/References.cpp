/*
 * Finds the variables that a text refers to, either from its outer characters alone or by parsing
 * it and walking the tree.
 */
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
    // A node is listed before its children, and nothing here removes a variable that is met twice.
    for (const auto& child : node.GetChildNodes())
        CollectVariables(*child, variables);
}

} // namespace

QString SoleReferenceName(QStringView text)
{
    const int opening = text.startsWith(u'%') ? 1 : text.startsWith(u"$(") ? 2 : 0;
    // The length test refuses a lone "%", which would otherwise serve as its own closing sign.
    if (opening == 0 || text.size() <= opening || !(text.endsWith(u'%') || text.endsWith(u')')))
        return {};
    const QStringView name = text.mid(opening).chopped(1);
    // "%a% %b%" also starts and ends with "%", but the signs inside show that it is not a single
    // reference.
    const bool isPlain = std::ranges::none_of(name, [](QChar c) { return QStringView(u"%.!)").contains(c); });
    return isPlain ? name.toString() : QString();
}

TVariableList FindReferencedVariables(const TRef<IVariableNameSpace>& nameSpace, const QString& text)
{
    TVariableAntiRecursion antiRecursion;
    TLumexaResolver resolver(nameSpace, nameSpace->GetProject(), antiRecursion);
    TVariableList variables;
    try {
        // The parse result that owns the tree is a temporary, so the walk has to finish within
        // this statement.
        CollectVariables(*TLumexaParser({}, &resolver).Parse(text).AST, variables);
    } catch (const Exception&) {
        // Whoever expands the text meets the same failure, and knows whether to raise it.
    }
    return variables;
}

} // namespace Quillax
