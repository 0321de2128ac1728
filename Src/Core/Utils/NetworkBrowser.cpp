/*
 * Reads the network into a tree, depth first, and holds it until the next refresh. Each level
 * filters what the network lists, lets the events accept or refuse an item, and then descends into
 * containers.
 */
#include "Core/Utils/NetworkBrowser.h"

#include "Platform/System/Backend.h"

#include <set>

namespace Quillax {

namespace {

/// A server that has the name of its workgroup seems to contain itself.
constexpr int MaxDepth = 3;

} // namespace

INeighbourhood& LocalNeighbourhood()
{
    return LoadBackend<INeighbourhood>("Smb");
}

void TSPNetworkBrowser::Refresh()
{
    FItems.clear();
    if (FActive)
        FItems = ReadLevel(nullptr, 1);
}

bool TSPNetworkBrowser::IsWanted(const TNetworkResource& resource) const
{
    constexpr TNetResourceType Any = TNetResourceType::nrAny;
    // `nrAny` on either side matches, and one usage bit in common is enough.
    return (FResourceType == Any || resource.ResourceType == Any || resource.ResourceType == FResourceType) &&
           (FUsage.IsEmpty() || (FUsage.Bits() & resource.Usage.Bits()) != 0);
}

TNetworkItems TSPNetworkBrowser::ReadLevel(const TNetworkResource* container, int depth) const
{
    TNetworkItems items;
    std::set<std::tuple<TNetDisplay, QString, QString, QString>> held;
    for (const TNetworkResource& resource : (FNetwork ? *FNetwork : LocalNeighbourhood()).List(FScope, container)) {
        if (!IsWanted(resource))
            continue;
        TNetworkItem item{resource};
        const std::tuple identity(item.Display, item.LocalName, item.RemoteName, item.Provider);
        // A first sighting starts out accepted and goes to `OnNewItem`, a repeat starts out
        // refused and goes to `OnItemError`. Without a handler that default stands.
        bool accept = !held.contains(identity);
        if (const TNetworkItemEvent& event = accept ? OnNewItem : OnItemError)
            event(item, accept);
        if (!accept)
            continue;
        // Levels 1 and 2 descend, level 3 does not.
        if (item.Usage.Contains(TNetUsageKind::nuContainer) && FScope != TNetScope::nsContext && depth < MaxDepth)
            item.SubItems = ReadLevel(&item, depth + 1);
        held.insert(identity);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Quillax
