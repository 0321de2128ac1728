#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"

#include <QHash>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Quillax {

QUILLAX_EXCEPTION(ETreeNodeAlreadyExists, Exception);

enum class TVisitorDirection { VisitChildren, VisitParents };
/// Whether a node is visited before (head) or after (tail) the nodes beyond it.
enum class TRecursionMethod { HeadRecursion, TailRecursion };
enum class TFlatternOption { Unique, ExcludeRoot };
using TFlatternOptions = TSet<TFlatternOption>;

/// A node that owns its children and knows its parent, so dropping the root releases the whole tree.
template <class T>
class TTreeNode : public TObject {
public:
    explicit TTreeNode(T data = {}) : FData(std::move(data)) {}

    TRef<TTreeNode> GetParent() const { return FParent.lock(); }
    void SetParent(const TRef<TTreeNode>& parent) { FParent = parent; }
    const std::vector<TRef<TTreeNode>>& GetChildren() const { return FChildren; }
    bool HasChildren() const { return !FChildren.empty(); }
    const T& GetData() const { return FData; }
    void SetData(T data) { FData = std::move(data); }

    TRef<TTreeNode> AddChild(T data = {}) { return AddChild(Create<TTreeNode>(std::move(data))); }
    TRef<TTreeNode> AddChild(const TRef<TTreeNode>& node)
    {
        node->SetParent(RefTo(this));
        return FChildren.emplace_back(node);
    }

    /// Calls `visit` with this node and each one beyond it until it answers false. True when it never did.
    template <class TVisit>
    bool Accept(const TVisit& visit, TRecursionMethod method, TVisitorDirection direction) const
    {
        const auto visitBeyond = [&](const TRef<TTreeNode>& node) {
            return !node || node->Accept(visit, method, direction);
        };
        if (method == TRecursionMethod::HeadRecursion && !visit(*this))
            return false;
        if (!(direction == TVisitorDirection::VisitChildren ? std::ranges::all_of(FChildren, visitBeyond)
                                                            : visitBeyond(GetParent())))
            return false;
        return method == TRecursionMethod::HeadRecursion || visit(*this);
    }

    /// Raises `ETreeNodeAlreadyExists` when two nodes, from this one on, have data of one name, whatever its case.
    template <class TNameOf>
    void CheckForDuplicates(const TNameOf& nameOf, TVisitorDirection direction) const
    {
        QHash<QString, QString> seen;
        const auto check = [&](const TTreeNode& node) {
            const QString name = nameOf(node.FData);
            const QString key = name.toLower();
            if (seen.contains(key))
                throw ETreeNodeAlreadyExists(QString("Item [%1] and [%2] reference each other.").arg(name, seen[key]));
            seen.insert(key, name);
            return true;
        };
        Accept(check, TRecursionMethod::HeadRecursion, direction);
    }

    template <class TLess>
    void SortChildren(const TLess& less)
    {
        std::ranges::stable_sort(FChildren, less, &TTreeNode::FData);
    }

    /// The data of the tree, each node's after that of its children.
    std::vector<T> Flattern(TFlatternOptions options) const
    {
        std::vector<T> items;
        std::unordered_set<T> seen;
        const auto collect = [&](const TTreeNode& node) {
            if (options.Contains(TFlatternOption::ExcludeRoot) && node.FParent.expired())
                return true;
            if (!options.Contains(TFlatternOption::Unique) || seen.insert(node.FData).second)
                items.push_back(node.FData);
            return true;
        };
        Accept(collect, TRecursionMethod::TailRecursion, TVisitorDirection::VisitChildren);
        return items;
    }

private:
    TWeak<TTreeNode> FParent;
    std::vector<TRef<TTreeNode>> FChildren;
    T FData;
};

template <class T>
using ITreeNode = TTreeNode<T>;

} // namespace Quillax
