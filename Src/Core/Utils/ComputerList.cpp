/*
 * Walks the network with a TSPNetworkBrowser and lists the servers it reports. For a server item,
 * the handler in Read asks whether the machine answers, offers the result to OnNewServer and then
 * stores it. Once the callback sets stop, that server is dropped and later items are refused.
 */
#include "Core/Utils/ComputerList.h"

#include "Core/Utils/NetworkBrowser.h"
#include "Platform/Text/LibraryErrors.h"

namespace Quillax {

namespace {

TServerData DataOf(const TNetworkResource& resource, INeighbourhood& network)
{
    // A remote name such as \\OFFICE is kept as OFFICE.
    TServerData server{.Name = QString(resource.RemoteName).remove('\\'), .Comment = resource.Comment};
    server.Connected = network.Answers(resource);
    server.ServerType.Include(TServerTypes::stServer, server.Connected);
    return server;
}

} // namespace

void TSPComputerList::Read()
{
    // A second Read starts afresh, which ends the references that GetItem gave out.
    FList.clear();
    INeighbourhood& network = FNetwork ? *FNetwork : LocalNeighbourhood();
    bool stopped = false;
    TSPNetworkBrowser browser(&network);
    browser.OnNewItem = [&](const TNetworkItem& item, bool& accept) {
        if (!stopped && item.Display == TNetDisplay::ndServer) {
            const TServerData server = DataOf(item, network);
            if (OnNewServer)
                OnNewServer(server, stopped);
            if (!stopped)
                FList.push_back(server);
        }
        accept = !stopped;
    };
    browser.Open();
}

const TServerData& TSPComputerList::GetItem(int index) const
{
    CheckListIndex(index, GetCount());
    return FList[index];
}

} // namespace Quillax
