#pragma once

#include "Core/Lumexa/Parsing/TextPosition.h"

#include <QVarLengthArray>

#include <memory>

namespace Quillax {

/// A node of a syntax tree: its type, the text it covers and the children it owns.
template <class TNodeType>
class TASTNodeBase {
public:
    /// Most nodes have one or two children, which then need no block of their own.
    using TASTNodeList = QVarLengthArray<std::unique_ptr<TASTNodeBase>, 2>;

    TASTNodeBase() = default;
    TASTNodeBase(const TASTNodeBase&) = delete;
    TASTNodeBase& operator=(const TASTNodeBase&) = delete;
    virtual ~TASTNodeBase() = default;

    virtual TNodeType GetNodeType() const = 0;
    virtual QString GetDisplayText() const { return {}; }
    virtual QString ToString() const { return {}; }
    virtual bool GetIsRoot() const { return false; }
    bool IsType(TNodeType nodeType) const { return GetNodeType() == nodeType; }

    /// Null unless it was set: adding a child does not link it back.
    TASTNodeBase* GetParentNode() const { return FParentNode; }
    void SetParentNode(TASTNodeBase* node) { FParentNode = node; }
    const TASTNodeList& GetChildNodes() const { return FChildNodes; }
    int GetChildNodeCount() const { return int(FChildNodes.size()); }

    /// Appends a child, which stays even when `ChildAdded` raises.
    template <class TNode>
    TNode& Add(std::unique_ptr<TNode> child)
    {
        TNode& node = *child;
        FChildNodes.push_back(std::move(child));
        ChildAdded(node);
        return node;
    }

    const TTextPositionRange& GetTextPositionRange() const { return FTextPositionRange; }
    TTextRange GetTextRange() const { return FTextPositionRange.GetTextRange(); }
    int GetLength() const { return FTextPositionRange.GetLength(); }
    TTextPosition GetStartTextPosition() const { return FTextPositionRange.GetStartPosition(); }
    TTextPosition GetEndTextPosition() const { return FTextPositionRange.GetEndPosition(); }
    void SetStartTextPosition(TTextPosition position) { FTextPositionRange.SetStartPosition(position); }
    void SetEndTextPosition(TTextPosition position) { FTextPositionRange.SetEndPosition(position); }
    bool Contains(int offset) const { return GetTextRange().Contains(offset); }
    bool IntersectsWith(int offset) const { return GetTextRange().IntersectsWith(offset); }

    /// The first child that contains the offset.
    TASTNodeBase* FindNode(int offset) const
    {
        for (const auto& child : FChildNodes) {
            if (child->Contains(offset))
                return child.get();
        }
        return nullptr;
    }

    /// The deepest descendant that contains the offset.
    TASTNodeBase* FindNodeRecursive(int offset) const
    {
        TASTNodeBase* deepest = nullptr;
        for (auto* node = FindNode(offset); node; node = node->FindNode(offset))
            deepest = node;
        return deepest;
    }

    /// The deepest descendant of the type that contains the offset.
    TASTNodeBase* FindDescendant(int offset, TNodeType nodeType) const
    {
        TASTNodeBase* deepest = nullptr;
        for (auto* node = FindNode(offset); node; node = node->FindNode(offset)) {
            if (node->IsType(nodeType))
                deepest = node;
        }
        return deepest;
    }

    TASTNodeBase* FindAncestor(TNodeType nodeType) const
    {
        TASTNodeBase* node = FParentNode;
        while (node && !node->IsType(nodeType))
            node = node->FParentNode;
        return node;
    }

protected:
    /// Lets a node remember a special child, or refuse one by raising.
    virtual void ChildAdded(TASTNodeBase&) {}

private:
    TASTNodeBase* FParentNode = nullptr;
    TASTNodeList FChildNodes;
    TTextPositionRange FTextPositionRange;
};

template <class TNodeType>
using IASTNode = TASTNodeBase<TNodeType>;

} // namespace Quillax
