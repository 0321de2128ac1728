#pragma once

// What the line protocols of SMTP, POP3 and NNTP share: one stream, one time-out for every call, the replies of a
// server and the dot-stuffed message data that SMTP's DATA and NNTP's POST send.

#include "Platform/Network/NetStream.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace Quillax {

/// The server refused a command, or answered what the dialogue cannot follow. The message is the server's line, with
/// its control characters escaped, for it reaches the log through every path by which an action reports a failure.
QUILLAX_EXCEPTION(ELineReply, ENetError);

struct TLineReply {
    int Code = 0;
    /// The text after the code, a line each (a multi-line SMTP reply has several).
    QStringList Lines;
    /// The last line as the server sent it, for errors.
    QString Text;
};

/// Where a dialogue reports what it sends and receives, already masked. Data is reported in large pieces.
struct TLineLog {
    std::function<void(TNetDirection, const QString& text)> Line;
    /// Bytes of the message data sent so far, of `total`: nought as it begins, `total` once it is all sent.
    std::function<void(std::uint64_t sent, std::uint64_t total)> Progress;
    /// For the run log: the dialogue goes on without the TLS that was asked for.
    std::function<void(const QString& text)> Warning;
};

/// The message as it goes after DATA or POST: every line end CR LF, a leading "." doubled, and the final ".".
QByteArray DotStuffed(QByteArrayView message);

class TLineConversation {
public:
    /// `timeout` bounds each connect, read and write; `Infinite` for none.
    TLineConversation(TNetStream& stream, TMilliseconds timeout, TLineLog log);

    TNetStream& Stream() { return FStream; }
    /// Connects and, for implicit TLS, shakes hands at once.
    void Connect(const QString& host, int port, const std::optional<TTlsOptions>& implicitTls = {});
    void StartTls(const TTlsOptions& options);
    /// Each call's, and never later than the bound of the work under way.
    TDeadline Deadline() const { return std::min(TDeadline(FTimeout), FBound); }
    /// Until it is lifted (an infinite bound), no call ends later than `bound`.
    void Bound(TDeadline bound) { FBound = bound; }

    /// A command and its reply. `shownAs` replaces the line in the log ("PASS xxx").
    TLineReply Command(const QString& line, const std::optional<QString>& shownAs = {});
    /// The same, raising `ELineReply` unless the code is one of `expected`.
    TLineReply Expect(const QString& line, std::initializer_list<int> expected,
                      const std::optional<QString>& shownAs = {});
    /// The next reply: "250-" lines go on to the "250 " line (SMTP); a POP3 reply is 1 for "+OK" and 0 for "-ERR".
    /// The whole reply must come before `deadline` and within the bounds of one reply, else the connection is closed.
    TLineReply ReadReply(TDeadline deadline);
    TLineReply ReadReply() { return ReadReply(Deadline()); }
    static void Require(const TLineReply& reply, std::initializer_list<int> expected);
    /// Sends the message data and the final "." line, logging it in large pieces: `shown` in its place when given.
    void SendData(QByteArrayView message, std::optional<QByteArrayView> shown = {});
    /// QUIT, without waiting long for the answer, then close. Errors are ignored: the work is done.
    void Quit();
    const TLineLog& Log() const { return FLog; }

private:
    TNetStream& FStream;
    TMilliseconds FTimeout;
    TDeadline FBound;
    TLineLog FLog;
};

/// While it lives, one deadline, counted from its making, bounds every call of the conversation: for a stretch of
/// work that a server could otherwise drag out a line at a time.
class TBoundedStretch {
public:
    explicit TBoundedStretch(TLineConversation& conversation) : FConversation(conversation)
    {
        conversation.Bound(conversation.Deadline());
    }
    TBoundedStretch(const TBoundedStretch&) = delete;
    TBoundedStretch& operator=(const TBoundedStretch&) = delete;
    ~TBoundedStretch() { FConversation.Bound(TDeadline()); }

private:
    TLineConversation& FConversation;
};

} // namespace Quillax
