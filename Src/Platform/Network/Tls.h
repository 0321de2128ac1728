#pragma once

// The OpenSSL side of a stream: one client session on a non-blocking socket. Each call does as much as it can
// without blocking and says what it waits for; the stream does the waiting.

#include "Platform/Network/NetStream.h"

#include <cstddef>

struct ssl_st;
struct ssl_ctx_st;
struct ssl_session_st;

namespace Quillax {

enum class TTlsWant { Nothing, Readable, Writable };

class TTlsSession {
public:
    /// `resume` is a session of another stream to the same server, or null.
    TTlsSession(int descriptor, const TTlsOptions& options, ssl_session_st* resume);
    TTlsSession(const TTlsSession&) = delete;
    TTlsSession& operator=(const TTlsSession&) = delete;
    ~TTlsSession();

    /// `Nothing` once the handshake is done; raises `ENetError` when it fails.
    TTlsWant Handshake();
    /// Bytes read (0 at the end of the stream), or nothing with `want` set.
    std::ptrdiff_t Read(char* buffer, std::size_t size, TTlsWant& want);
    std::ptrdiff_t Write(const char* bytes, std::size_t size, TTlsWant& want);
    /// Sends close_notify; `Nothing` when sent.
    TTlsWant Shutdown();
    /// Whether decrypted bytes wait inside OpenSSL, which `poll` cannot see.
    bool HasPending() const;

    ssl_session_st* Session() const;
    QString Description() const;
    QString PeerCertificateSummary() const;

private:
    /// What the last call's result means: a wait, the end of the stream (0) or a failure, which raises.
    TTlsWant Classify(int result, const char* operation);

    ssl_ctx_st* FContext = nullptr;
    ssl_st* FSsl = nullptr;
};

} // namespace Quillax
