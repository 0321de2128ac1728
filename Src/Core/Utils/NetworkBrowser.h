#pragma once

#include "Platform/Network/Neighbourhood.h"

#include <functional>

namespace Quillax {

struct TNetworkItem : TNetworkResource {
    std::vector<TNetworkItem> SubItems;
};

using TNetworkItems = std::vector<TNetworkItem>;
using TNetworkItemEvent = std::function<void(const TNetworkItem& item, bool& accept)>;

/// The real network. Raises `EBackendUnavailable` when its back end is missing.
INeighbourhood& LocalNeighbourhood();

/// The tree of the network's workgroups, servers and shares. While it is active, changing a setting reads it again,
/// which may take long.
class TSPNetworkBrowser {
public:
    /// Null means the local neighbourhood.
    explicit TSPNetworkBrowser(INeighbourhood* network = nullptr) : FNetwork(network) {}

    TNetScope GetScope() const { return FScope; }
    void SetScope(TNetScope scope) { Change(FScope, scope); }
    TNetResourceType GetResourceType() const { return FResourceType; }
    void SetResourceType(TNetResourceType type) { Change(FResourceType, type); }
    /// Empty means any.
    TNetUsage GetUsage() const { return FUsage; }
    void SetUsage(TNetUsage usage) { Change(FUsage, usage); }
    bool GetActive() const { return FActive; }
    void SetActive(bool active) { Change(FActive, active); }
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    void Refresh();
    const TNetworkItems& Items() const { return FItems; }

    /// May refuse an item, and with it all that is inside.
    TNetworkItemEvent OnNewItem;
    /// For an item that its level already holds; it is dropped unless this accepts it.
    TNetworkItemEvent OnItemError;

private:
    template <class T>
    void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Refresh();
    }

    bool IsWanted(const TNetworkResource& resource) const;
    TNetworkItems ReadLevel(const TNetworkResource* container, int depth) const;

    INeighbourhood* FNetwork;
    TNetScope FScope = TNetScope::nsGlobal;
    TNetResourceType FResourceType = TNetResourceType::nrAny;
    TNetUsage FUsage;
    bool FActive = false;
    TNetworkItems FItems;
};

} // namespace Quillax
