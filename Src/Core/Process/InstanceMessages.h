#pragma once

// Requests between the hosts that one user is running.

#include "Platform/Files/Descriptor.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Quillax {

struct TInstanceMessage {
    QString Name;
    std::uint32_t Sender = 0;
    std::uint32_t PathHash = 0;
};

/// While it lives, the host receives the broadcasts of all hosts, its own included.
class TInstanceListener {
public:
    /// Raises `EOSError`.
    TInstanceListener();
    ~TInstanceListener();

    /// Readable while a message waits; for the host's event loop.
    int Descriptor() const { return FSocket.Get(); }
    /// The next message, without waiting for one.
    std::optional<TInstanceMessage> Receive();

private:
    TDescriptor FFolder;
    TDescriptor FSocket;
    QByteArray FName;
};

enum class TCloseRequest { None, Quiet, Forced };

/// The ELF hash of the text as it stands. A request carries that of the project's lower-cased full path.
std::uint32_t ProjectPathHash(QStringView text);

/// Asks every host to close a project. `sender` is the identity by which the sending host knows its own request.
void JQSendBroadcastCloseRequest(const QString& fileName, bool force, std::uint32_t sender);
/// Whether the message is another host's request to close this project.
TCloseRequest JQCheckForCloseQuellbrookRequest(const TInstanceMessage& message, const QString& fileName,
                                               std::uint32_t ownIdentity);

void JQSendReloadPackagesMessage();
bool JQMessageIsPackageReloadRequest(const TInstanceMessage& message);

} // namespace Quillax
