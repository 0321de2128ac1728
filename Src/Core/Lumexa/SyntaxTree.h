#pragma once

// The tree of a parsed text. Plain text between references has no node: it is copied by the nodes' offsets.

#include "Core/Interfaces/Forward.h"
#include "Core/Lumexa/Parsing/ASTNode.h"
#include "Platform/Base/Enum.h"

namespace Quillax {

using IDescriptor = class TBaseDescriptor;
using IVariableDescriptor = class TVariableDescriptor;

QUILLAX_ENUM(TLumexaASTNodeType, Source, ObjectExpression, ObjectName, ObjectProperty, CollectionExpression,
             CollectionIndex, VariableNamespace, VariableExpression, VariableName, FunctionExpression, Parameter,
             Literal, SingleQuotedText, DoubleQuotedText, Escaped, Unknown);

using TLumexaNode = TASTNodeBase<TLumexaASTNodeType>;

class TLumexaASTNodeBase : public TLumexaNode {
public:
    explicit TLumexaASTNodeBase(TLumexaASTNodeType nodeType) : FNodeType(nodeType) {}

    TLumexaASTNodeType GetNodeType() const final { return FNodeType; }
    QString ToString() const override { return EnumName(FNodeType); }
    bool GetHasChildren() const { return GetChildNodeCount() > 0; }

    /// A reference that could not be parsed, and stands for its own source text.
    bool IsInvalid = false;

private:
    TLumexaASTNodeType FNodeType;
};

/// The root. Its children are the references and escapes, in the order of the text.
class TSourceASTNode : public TLumexaASTNodeBase {
public:
    TSourceASTNode() : TLumexaASTNodeBase(TLumexaASTNodeType::Source) {}

    bool GetIsRoot() const override { return true; }

protected:
    void ChildAdded(TLumexaNode& child) override;
};

/// One word of a reference.
class TNameNode : public TLumexaASTNodeBase {
public:
    TNameNode(TLumexaASTNodeType nodeType, QString name, TRef<IDescriptor> descriptor)
        : TLumexaASTNodeBase(nodeType), Name(std::move(name)), Descriptor(std::move(descriptor))
    {}

    QString Name;
    /// What the name denotes. That of a variable is kept by its expression instead.
    TRef<IDescriptor> Descriptor;
};

template <TLumexaASTNodeType NodeType>
class TNameNodeOf : public TNameNode {
public:
    explicit TNameNodeOf(QString name, TRef<IDescriptor> descriptor = nullptr)
        : TNameNode(NodeType, std::move(name), std::move(descriptor))
    {}
};

using TNamespaceNode = TNameNodeOf<TLumexaASTNodeType::VariableNamespace>;
using TVariableNameNode = TNameNodeOf<TLumexaASTNodeType::VariableName>;
using TObjectNameNode = TNameNodeOf<TLumexaASTNodeType::ObjectName>;
using TObjectPropertyNode = TNameNodeOf<TLumexaASTNodeType::ObjectProperty>;
/// Has a `TParameterNode` for each argument.
using TFunctionExpressionNode = TNameNodeOf<TLumexaASTNodeType::FunctionExpression>;

/// Its children are the namespace, if one is written, the name and then the functions that are called.
class TVariableExpressionNode : public TLumexaASTNodeBase {
public:
    TVariableExpressionNode() : TLumexaASTNodeBase(TLumexaASTNodeType::VariableExpression) {}

    TVariableNameNode* GetNameNode() const { return FNameNode; }
    /// Null and empty when the name is unknown.
    TRef<IVariable> GetVariable() const;
    QString GetVariableName() const;
    QString ToString() const override;
    QString GetDisplayText() const override;

    TRef<IVariableDescriptor> Descriptor;
    /// False after "!".
    bool ExpandExpression = true;

protected:
    void ChildAdded(TLumexaNode& child) override;

private:
    TVariableNameNode* FNameNode = nullptr;
};

/// Its children are the object's name and then its members.
class TObjectExpressionNode : public TLumexaASTNodeBase {
public:
    TObjectExpressionNode() : TLumexaASTNodeBase(TLumexaASTNodeType::ObjectExpression) {}

    TObjectNameNode* GetNameNode() const { return FNameNode; }
    QString GetName() const { return FNameNode ? FNameNode->Name : QString(); }

protected:
    void ChildAdded(TLumexaNode& child) override;

private:
    TObjectNameNode* FNameNode = nullptr;
};

/// One argument. Its children are the words, quoted texts and references that stand side by side in it.
class TParameterNode : public TLumexaASTNodeBase {
public:
    TParameterNode() : TLumexaASTNodeBase(TLumexaASTNodeType::Parameter) {}
};

class TLiteralNode : public TLumexaASTNodeBase {
public:
    explicit TLiteralNode(QString text)
        : TLumexaASTNodeBase(TLumexaASTNodeType::Literal), StringLiteral(std::move(text))
    {}

    QString StringLiteral;
};

class TNumberNode : public TLiteralNode {
public:
    using TLiteralNode::TLiteralNode;
};

/// A literal that also keeps its text with the quotes.
class TQuotedTextNode : public TLiteralNode {
public:
    TQuotedTextNode(const QString& quotedText, QChar quoteChar)
        : TLiteralNode(QString(quotedText).remove(quoteChar)), QuoteChar(quoteChar), QuotedStringLiteral(quotedText)
    {}

    QChar QuoteChar;
    QString QuotedStringLiteral;
};

class TEscapedNode : public TLumexaASTNodeBase {
public:
    explicit TEscapedNode(QString value)
        : TLumexaASTNodeBase(TLumexaASTNodeType::Escaped), UnEscapedValue(std::move(value))
    {}

    QString UnEscapedValue;
};

} // namespace Quillax
