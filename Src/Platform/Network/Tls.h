#pragma once

// The TLS side of a stream: one client session on a non-blocking socket. Each call does as much as it can without
// blocking and says what it waits for; the stream does the waiting. The crypto back end makes sessions
// (`CryptoKit().NewTlsSession`).

#include "Platform/Network/NetStream.h"

#include <cstddef>

struct ssl_session_st;
struct ssl_ctx_st;

namespace Quillax {

enum class TTlsWant { Nothing, Readable, Writable };

class ITlsSession {
public:
    virtual ~ITlsSession() = default;

    /// `Nothing` once the handshake is done; raises `ENetError` when it fails.
    virtual TTlsWant Handshake() = 0;
    /// Bytes read (0 at the end of the stream), or nothing with `want` set.
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size, TTlsWant& want) = 0;
    virtual std::ptrdiff_t Write(const char* bytes, std::size_t size, TTlsWant& want) = 0;
    /// Sends close_notify; `Nothing` when sent.
    virtual TTlsWant Shutdown() = 0;
    /// Whether decrypted bytes wait inside the library, which `poll` cannot see.
    virtual bool HasPending() const = 0;

    /// For another stream to the same server to resume.
    virtual ssl_session_st* Session() const = 0;
    virtual QString Description() const = 0;
    virtual QString PeerCertificateSummary() const = 0;
};

} // namespace Quillax
