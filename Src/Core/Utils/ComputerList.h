#pragma once

#include "Platform/Base/Enum.h"

#include <functional>
#include <vector>

namespace Quillax {

class INeighbourhood;

QUILLAX_ENUM(TServerTypes, stWorkstation, stServer, stSQLServer, stDomainCtrl, stDomainBakCtrl, stTimeSource, stAFP,
             stNovell, stDomainMember, stPrintQServer, stDialinServer, stUnixServer, stNT, stWFW, stMFPN, stNTServer,
             stPotentialBrowser, stBackupBrowser, stMasterBrowser, stDomainMaster, stOSFServer, stVMSServer, stWindows,
             stDFS, stAlternateXport, stLocalListOnly, stDomainEnum);
using TServerType = TSet<TServerTypes>;

/// Browsing tells neither the version nor the roles of a server: the version is 0, and one that answers is `stServer`.
struct TServerData {
    QString Name;
    QString Comment;
    int VerMajor = 0;
    int VerMinor = 0;
    TServerType ServerType;
    bool Connected = false;
};

/// The computers that the local network shows. Many networks show none.
class TSPComputerList {
public:
    /// Null means the local neighbourhood.
    explicit TSPComputerList(INeighbourhood* network = nullptr) : FNetwork(network) {}

    /// Walks the network, which may take long.
    void Read();
    int GetCount() const { return int(FList.size()); }
    /// Raises `EListError` for a bad index.
    const TServerData& GetItem(int index) const;

    /// Setting `stop` ends the walk without this server.
    std::function<void(const TServerData& server, bool& stop)> OnNewServer;

private:
    INeighbourhood* FNetwork;
    std::vector<TServerData> FList;
};

} // namespace Quillax
