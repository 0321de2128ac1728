#include "Platform/Files/MachineLock.h"

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/Path.h"
#include "Platform/Threads/Wait.h"

#include <QCryptographicHash>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

// A lock is a name in the kernel's abstract socket namespace: whoever binds it holds it. Waiters connect to it and
// sleep until the connection ends. A holder that releases sends each of them a byte first; one that dies cannot.

namespace Quillax {
namespace {

using namespace std::chrono_literals;

class TAddress {
public:
    explicit TAddress(const QString& name)
    {
        const QByteArray id =
            "quillax-lock-" + QCryptographicHash::hash(ToNativeBytes(name), QCryptographicHash::Sha256).toHex();
        std::memcpy(FAddress.sun_path + 1, id.constData(), id.size());
        FLength = offsetof(sockaddr_un, sun_path) + 1 + id.size();
    }

    bool Bind(const TDescriptor& socket) const { return bind(socket.Get(), Raw(), FLength) == 0; }
    bool Connect(const TDescriptor& socket) const { return connect(socket.Get(), Raw(), FLength) == 0; }

private:
    const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&FAddress); }

    sockaddr_un FAddress{.sun_family = AF_UNIX};
    socklen_t FLength;
};

TDescriptor NewSocket()
{
    TDescriptor result(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!result)
        RaiseLastOSError();
    return result;
}

/// No descriptor when someone else has the name.
TDescriptor TryToTake(const TAddress& address)
{
    TDescriptor socket = NewSocket();
    if (address.Bind(socket) && listen(socket.Get(), SOMAXCONN) == 0)
        return socket;
    if (errno != EADDRINUSE)
        RaiseLastOSError();
    return {};
}

/// Sleeps until the holder has gone, or the deadline or `cancel` comes. True when the holder died.
bool WaitForHolder(const TAddress& address, TDeadline deadline, const TEvent* cancel)
{
    const TDescriptor connection = NewSocket();
    if (!address.Connect(connection)) {
        // The holder is just taking or releasing the name, so there is nothing to wait on for a moment. This pause
        // is real time, whatever clock the deadline follows.
        std::this_thread::sleep_for(1ms);
        return false;
    }
    pollfd waited[] = {{connection.Get(), POLLIN, 0}, {cancel ? cancel->Descriptor() : -1, POLLIN, 0}};
    char farewell;
    return WaitForDescriptors(waited, deadline) && waited[0].revents && recv(connection.Get(), &farewell, 1, 0) != 1;
}

} // namespace

/// A taken lock, shared by all the objects through which one thread took it.
class TMachineLock::THold {
public:
    explicit THold(TDescriptor socket) : FSocket(std::move(socket)) {}

    ~THold()
    {
        // No waiter may join after the last farewell. They all leave once the name is free.
        shutdown(FSocket.Get(), SHUT_RD);
        std::vector<TDescriptor> waiters;
        while (TDescriptor waiter{accept4(FSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)})
            waiters.push_back(std::move(waiter));
        FSocket.Close();
        for (const TDescriptor& waiter : waiters)
            send(waiter.Get(), "", 1, MSG_NOSIGNAL);
    }

private:
    TDescriptor FSocket;
};

TLockResult TMachineLock::Acquire(const QString& name, TDeadline deadline, const TEvent* cancel)
{
    thread_local std::unordered_map<QString, std::weak_ptr<THold>> takenByThisThread;

    Release();
    std::erase_if(takenByThisThread, [](const auto& entry) { return entry.second.expired(); });
    if ((FHold = takenByThisThread[name].lock()))
        return TLockResult::Acquired;

    const TAddress address(name);
    for (bool holderDied = false;; holderDied = WaitForHolder(address, deadline, cancel)) {
        if (TDescriptor socket = TryToTake(address)) {
            takenByThisThread[name] = FHold = std::make_shared<THold>(std::move(socket));
            return holderDied ? TLockResult::Abandoned : TLockResult::Acquired;
        }
        if (cancel && cancel->IsSet())
            return TLockResult::Cancelled;
        if (deadline.HasPassed())
            return TLockResult::TimedOut;
    }
}

bool TMachineLock::Exists(const QString& name)
{
    return TAddress(name).Connect(NewSocket()) || errno == EAGAIN;
}

} // namespace Quillax
