#pragma once

// The lines of one reply of a line protocol (FTP, SMTP, POP3, NNTP), read with a bound on what one reply may hold and
// one deadline for all of it, so that a server that talks for ever, or a little at a time, cannot hold a run up or
// fill the memory.

#include "Platform/Network/NetStream.h"

namespace Quillax {

/// A reply grew past `TReplyLines::MaxLines` or `MaxBytes`.
QUILLAX_EXCEPTION(EReplyTooLong, ENetError);

class TReplyLines {
public:
    static constexpr std::size_t MaxLines = 1000;
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    /// `deadline` bounds the whole reply: it counts from the command that asked for it.
    TReplyLines(TNetStream& stream, TDeadline deadline) : FStream(stream), FDeadline(deadline) {}

    /// The reply's next line, without its line end; nothing when the server closed the connection. Past a bound
    /// (`EReplyTooLong`, "The server's reply is too long") or the deadline (`ENetTimeout`) the connection is closed.
    std::optional<QByteArray> Next();
    /// The same line, decoded as `TNetStream::ReadLine` does.
    std::optional<QString> NextText();

private:
    [[noreturn]] void CloseAndThrow(const std::exception_ptr& error);

    TNetStream& FStream;
    TDeadline FDeadline;
    std::size_t FLines = 0;
    std::size_t FBytes = 0;
};

} // namespace Quillax
