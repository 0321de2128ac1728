#pragma once

#include "Platform/Base/Enum.h"

#include <vector>

namespace Quillax {

/// Mounted shares; the whole network; shares that are set up for mounting; the computers of the own workgroup.
enum class TNetScope { nsConnected, nsGlobal, nsRemembered, nsContext };
enum class TNetResourceType { nrAny, nrDisk, nrPrint };
enum class TNetDisplay {
    ndDomain,
    ndGeneric,
    ndServer,
    ndShare,
    ndFile,
    ndGroup,
    ndNetwork,
    ndRoot,
    ndShareAdmin,
    ndDirectory,
    ndTree,
    ndNDSContainer
};
enum class TNetUsageKind { nuConnectable, nuContainer };
using TNetUsage = TSet<TNetUsageKind>;

/// A workgroup, a server or a share.
struct TNetworkResource {
    TNetScope Scope = TNetScope::nsGlobal;
    TNetResourceType ResourceType = TNetResourceType::nrAny;
    TNetDisplay Display = TNetDisplay::ndGeneric;
    TNetUsage Usage;
    QString LocalName;  ///< Where a share is mounted.
    QString RemoteName; ///< "WORKGROUP", "\\server" or "\\server\share".
    QString Comment;
    QString Provider;
};

/// What the local network shows of itself to a guest, as the back end "Smb" offers it.
class INeighbourhood {
public:
    virtual ~INeighbourhood() = default;

    /// The resources inside a container, or for null those at the top; none where the network refuses.
    virtual std::vector<TNetworkResource> List(TNetScope scope, const TNetworkResource* container) = 0;
    /// Whether a server answers at all, be it with a refusal.
    virtual bool Answers(const TNetworkResource& server) = 0;
};

} // namespace Quillax
