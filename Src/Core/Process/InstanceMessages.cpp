#include "Core/Process/InstanceMessages.h"

#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Text/Text.h"
#include "Platform/Threads/Wait.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Quillax {
namespace {

constexpr QStringView QuietClose = u"Orvanta5 Quiet Close Message";
constexpr QStringView ForceClose = u"Orvanta5 Force Close Message";
constexpr QStringView ReloadPackages = u"Orvanta5 Reload Packages Message";
constexpr QStringView SocketExtension = u".instance";

struct TDatagram {
    std::uint32_t Sender = 0;
    std::uint32_t PathHash = 0;
    char Name[56] = {};
};

TDescriptor NewSocket()
{
    return TDescriptor(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

/// Calls `bind` or `connect`. An address is short, so it goes through the open folder, whose own path may be long.
bool Attach(decltype(connect) call, const TDescriptor& socket, int folder, const QByteArray& name)
{
    sockaddr_un address{.sun_family = AF_UNIX};
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    return call(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

/// A host that has stopped reading gets `patience` to make room and is then passed over.
void Broadcast(QStringView name, std::uint32_t sender, std::uint32_t pathHash, TMilliseconds patience)
{
    const auto folder = TFolder::Open(RuntimeFolder());
    if (!folder)
        return;
    TDatagram datagram{sender, pathHash};
    qstrncpy(datagram.Name, name.toLatin1().constData(), sizeof datagram.Name);

    for (const TFolderEntry& entry : folder->Entries()) {
        if (entry.Kind != TFileKind::Special || !entry.Name.endsWith(SocketExtension))
            continue;
        const TDescriptor socket = NewSocket();
        if (Attach(connect, socket, folder->Descriptor(), entry.NativeName)) {
            pollfd room[] = {{socket.Get(), POLLOUT}};
            if (WaitForDescriptors(room, patience))
                send(socket.Get(), &datagram, sizeof datagram, MSG_NOSIGNAL);
        } else if (errno == ECONNREFUSED) {
            // Left behind by a host that was killed.
            unlinkat(folder->Descriptor(), entry.NativeName.constData(), 0);
        }
    }
}

std::uint32_t HashOfProject(const QString& fileName)
{
    return ProjectPathHash(LowerCase(ExpandFileName(fileName)));
}

} // namespace

TInstanceListener::TInstanceListener()
    : FFolder(open(TPath(RuntimeFolder()).Native(), O_PATH | O_DIRECTORY | O_CLOEXEC)), FSocket(NewSocket()),
      FName(RandomFileName(QString::number(getpid()) + u'-', SocketExtension.toString()).toLatin1())
{
    if (!FFolder || !FSocket || !Attach(bind, FSocket, FFolder.Get(), FName))
        RaiseLastOSError();
}

TInstanceListener::~TInstanceListener()
{
    unlinkat(FFolder.Get(), FName.constData(), 0);
}

std::optional<TInstanceMessage> TInstanceListener::Receive()
{
    TDatagram datagram;
    for (ssize_t size = 0; (size = recv(FSocket.Get(), &datagram, sizeof datagram, MSG_TRUNC)) >= 0;) {
        if (size == sizeof datagram) {
            return TInstanceMessage{QString::fromLatin1(datagram.Name, qstrnlen(datagram.Name, sizeof datagram.Name)),
                                    datagram.Sender, datagram.PathHash};
        }
    }
    return std::nullopt;
}

std::uint32_t ProjectPathHash(QStringView text)
{
    std::uint32_t hash = 0;
    for (const QChar unit : text) {
        hash = (hash << 4) + unit.unicode();
        const std::uint32_t high = hash & 0xF0000000;
        hash = (hash ^ (high >> 24)) & ~high;
    }
    return hash;
}

void JQSendBroadcastCloseRequest(const QString& fileName, bool force, std::uint32_t sender)
{
    Broadcast(force ? ForceClose : QuietClose, sender, HashOfProject(fileName), TMilliseconds(5000));
}

TCloseRequest JQCheckForCloseQuellbrookRequest(const TInstanceMessage& message, const QString& fileName,
                                               std::uint32_t ownIdentity)
{
    if (message.Sender == ownIdentity || message.PathHash != HashOfProject(fileName))
        return TCloseRequest::None;
    if (message.Name == ForceClose)
        return TCloseRequest::Forced;
    return message.Name == QuietClose ? TCloseRequest::Quiet : TCloseRequest::None;
}

void JQSendReloadPackagesMessage()
{
    Broadcast(ReloadPackages, 0, 0, TMilliseconds(1500));
}

bool JQMessageIsPackageReloadRequest(const TInstanceMessage& message)
{
    return message.Name == ReloadPackages;
}

} // namespace Quillax
