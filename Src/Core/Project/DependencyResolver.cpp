#include "Core/Project/DependencyResolver.h"

#include "Core/Project/TargetCollection.h"
#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

QString TargetIDOf(const TRef<ITargetDependency>& dependency)
{
    return dependency->TargetID;
}

/// `finished` has the lists whose dependencies are all in the tree already.
void Expand(TDependencyNode& node, const ITarget& target, const ITargetCollection& lists, TNameSet& finished)
{
    if (target.GetDependencies()->GetCount() == 0 || finished.contains(target.GetTargetID()))
        return;
    node.CheckForDuplicates(TargetIDOf, TVisitorDirection::VisitParents);
    for (const auto& dependency : target.GetDependencies()->GetItems()) {
        const auto list = lists.GetListByTargetID(dependency->TargetID);
        if (!list)
            throw EDependencyNotFound(
                Format("Action List [%s] not found in Action List Collection provided", dependency->TargetID));
        Expand(*node.AddChild(dependency), *list, lists, finished);
    }
    finished.insert(target.GetTargetID());
}

} // namespace

TRef<TDependencyNode> TTargetDependencyResolver::ResolveDependenciesFor(const ITarget& target,
                                                                        const ITargetCollection& lists)
{
    auto root = Create<TDependencyNode>(Create<TTargetDependency>(target.GetTargetID()));
    TNameSet finished;
    try {
        Expand(*root, target, lists, finished);
    } catch (const ETreeNodeAlreadyExists& error) {
        throw EDependencyCircularReference(error.Message());
    }
    return root;
}

std::vector<TRef<ITargetDependency>> TTargetDependencyResolver::DependenciesInRunOrder(const ITarget& target,
                                                                                       const ITargetCollection& lists)
{
    if (target.GetDependencies()->GetCount() == 0)
        return {};
    return ResolveDependenciesFor(target, lists)->Flattern({TFlatternOption::Unique, TFlatternOption::ExcludeRoot});
}

bool TTargetDependencyResolver::TargetHasCircularDependencies(const ITarget& target, const ITargetCollection& lists)
{
    try {
        ResolveDependenciesFor(target, lists);
        return false;
    } catch (const EDependencyCircularReference&) {
        return true;
    }
}

bool TTargetDependencyResolver::TargetIsDependentOf(const ITarget& target, const ITarget& ancestor,
                                                    const ITargetCollection& lists)
{
    return std::ranges::any_of(ResolveDependenciesFor(ancestor, lists)->Flattern({}), [&](const auto& dependency) {
        return SameText(dependency->TargetID, target.GetTargetID());
    });
}

} // namespace Quillax
