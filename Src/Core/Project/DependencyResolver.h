#pragma once

#include "Core/Project/TargetDependency.h"
#include "Core/Utils/TreeNode.h"

namespace Quillax {

QUILLAX_EXCEPTION(EDependencyCircularReference, Exception);
QUILLAX_EXCEPTION(EDependencyNotFound, Exception);

using TDependencyNode = TTreeNode<TRef<ITargetDependency>>;

class TTargetDependencyResolver {
public:
    /// The list's dependencies and theirs in turn, disabled ones included, under a root that stands for the list. A
    /// list that is reached on several paths has its dependencies only where it is reached first, so the tree is as
    /// large as the dependencies are many. Raises one of the two exceptions above.
    static TRef<TDependencyNode> ResolveDependenciesFor(const ITarget& target, const ITargetCollection& lists);
    /// That tree in the order in which it runs: each dependency once, after its own.
    static std::vector<TRef<ITargetDependency>> DependenciesInRunOrder(const ITarget& target,
                                                                       const ITargetCollection& lists);

    static bool TargetHasCircularDependencies(const ITarget& target, const ITargetCollection& lists);
    /// Whether running `ancestor` involves `target`; true for the list itself.
    static bool TargetIsDependentOf(const ITarget& target, const ITarget& ancestor, const ITargetCollection& lists);
};

} // namespace Quillax
