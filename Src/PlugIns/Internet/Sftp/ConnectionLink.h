#pragma once

// The one SSH session of a connection object with its SFTP client, which each connect replaces whole.

#include "PlugIns/Internet/Sftp/ConnectionObject.h"

namespace Quillax {

/// One SSH session with its SFTP client on top.
struct TSFTPConnectionObject::TLink {
    explicit TLink(std::unique_ptr<ISshSession> session) : Session(std::move(session)), Client(*Session) {}

    std::unique_ptr<ISshSession> Session;
    TSftpClient Client;
    TSshNegotiated Negotiated;
};

} // namespace Quillax
