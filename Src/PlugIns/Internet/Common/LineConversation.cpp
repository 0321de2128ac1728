/*
 * Holds a dialogue in lines of text over one borrowed stream. A command is written and its reply
 * read under a single deadline, taken before the write, and the reply's code decides whether the
 * caller goes on or gets an exception. Message data takes another path: it is dot-stuffed whole in
 * memory, then written in small parts, each with a fresh deadline, with progress and log reported
 * in between. `SendData` stops after the final "." line, so the server's answer to the data is
 * left for the caller to read.
 */
#include "PlugIns/Internet/Common/LineConversation.h"

#include "Platform/Network/ReplyLines.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

/// How much message data one log line covers.
constexpr qsizetype DataPiece = 256 * 1024;
/// How much one write and one progress report cover, and about as much as the system holds unsent: a slow link
/// shows its progress several times a second rather than once a piece, or once the system has taken it all.
constexpr qsizetype WritePiece = 16 * 1024;
constexpr int UnsentBound = 64 * 1024;

} // namespace

// "a\n.b" becomes "a\r\n..b\r\n.\r\n". An empty message becomes ".\r\n" alone, since the scan
// starts out at the beginning of a line.
QByteArray DotStuffed(QByteArrayView message)
{
    QByteArray data;
    data.reserve(message.size() + message.size() / 32 + 8);
    bool lineStart = true;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end, so its LF is skipped here; a lone CR or a lone LF is
            // one line end too.
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            data.append("\r\n");
            lineStart = true;
            continue;
        }
        if (lineStart && c == '.')
            data.append('.');
        data.append(c);
        lineStart = false;
    }
    // The final "." ends the data only when it stands on a line of its own, so an unfinished last
    // line is closed first.
    if (!lineStart)
        data.append("\r\n");
    data.append(".\r\n");
    return data;
}

TLineConversation::TLineConversation(TNetStream& stream, TMilliseconds timeout, TLineLog log)
    : FStream(stream), FTimeout(timeout), FLog(std::move(log))
{
    // The tap captures `this`, so the conversation has to live as long as the stream reports lines
    // to it.
    TNetTap tap;
    tap.Line = [this](TNetDirection direction, const QString& line) {
        if (FLog.Line)
            FLog.Line(direction, line);
    };
    FStream.SetTap(std::move(tap));
}

void TLineConversation::Connect(const QString& host, int port, const std::optional<TTlsOptions>& implicitTls)
{
    FStream.Connect(host, port, Deadline());
    if (implicitTls)
        StartTls(*implicitTls);
}

void TLineConversation::StartTls(const TTlsOptions& options)
{
    FStream.StartTls(options, Deadline());
}

TLineReply TLineConversation::Command(const QString& line, const std::optional<QString>& shownAs)
{
    // Shared by the write and the reply: with a time-out of 30 s, a write that takes 10 s leaves
    // 20 s for the answer.
    const TDeadline deadline = Deadline();
    FStream.WriteLine(line, deadline, shownAs);
    return ReadReply(deadline);
}

TLineReply TLineConversation::Expect(const QString& line, std::initializer_list<int> expected,
                                     const std::optional<QString>& shownAs)
{
    TLineReply reply = Command(line, shownAs);
    Require(reply, expected);
    return reply;
}

void TLineConversation::Require(const TLineReply& reply, std::initializer_list<int> expected)
{
    if (std::ranges::find(expected, reply.Code) == expected.end())
        throw ELineReply(ShownEscaped(reply.Text));
}

// "250-SIZE" adds "SIZE" and reads on; "250 OK" adds "OK" and returns code 250. Code and text are
// overwritten by each line, so those of the last line stand.
TLineReply TLineConversation::ReadReply(TDeadline deadline)
{
    TLineReply reply;
    TReplyLines lines(FStream, deadline);
    for (;;) {
        const std::optional<QString> line = lines.NextText();
        if (!line)
            throw ELineReply("Connection closed gracefully.");
        reply.Text = *line;
        if (line->startsWith(u"+OK")) {
            reply.Code = 1;
            reply.Lines.append(line->mid(3).trimmed());
            return reply;
        }
        // `Code` keeps its initial 0 here, which is how a POP3 refusal is told from the 1 of
        // "+OK".
        if (line->startsWith(u"-ERR")) {
            reply.Lines.append(line->mid(4).trimmed());
            return reply;
        }
        bool numeric = false;
        const int code = line->left(3).toInt(&numeric);
        // "25" converts to a number but is too short for a code, hence the test of the length as
        // well.
        if (!numeric || line->size() < 3)
            throw ELineReply("Unexpected reply from the server: " + ShownEscaped(*line));
        reply.Code = code;
        reply.Lines.append(line->mid(4));
        // A bare "250" has no fourth character, so the length is tested before `at(3)` is read.
        if (line->size() == 3 || line->at(3) != u'-')
            return reply;
    }
}

namespace {

// `at` must lie within the data. The last piece is the remainder: 600 KiB in pieces of 256 KiB
// gives 256, 256 and 88.
QByteArrayView PieceAt(QByteArrayView data, qsizetype at, qsizetype size = DataPiece)
{
    return data.sliced(at, std::min(size, data.size() - at));
}

} // namespace

void TLineConversation::SendData(QByteArrayView message, std::optional<QByteArrayView> shown)
{
    const QByteArray data = DotStuffed(message);
    if (shown && FLog.Line) {
        const QByteArray shownData = DotStuffed(*shown);
        for (qsizetype done = 0; done < shownData.size(); done += DataPiece)
            FLog.Line(TNetDirection::Sent, QString::fromUtf8(PieceAt(shownData, done)));
    }
    const auto total = std::uint64_t(data.size());
    if (FLog.Progress)
        FLog.Progress(0, total);
    FStream.LimitUnsent(UnsentBound);
    for (qsizetype done = 0; done < data.size(); done += DataPiece) {
        const QByteArrayView piece = PieceAt(data, done);
        // Leaves before reporting at the end of a piece, so that the piece's last progress comes
        // once, after its log line. A piece is never empty, as the data holds at least the final
        // ".".
        for (qsizetype written = 0;;) {
            const QByteArrayView part = PieceAt(piece, written, WritePiece);
            FStream.Write(part, Deadline());
            written += part.size();
            if (written == piece.size())
                break;
            if (FLog.Progress)
                FLog.Progress(std::uint64_t(done + written), total);
        }
        if (!shown && FLog.Line)
            FLog.Line(TNetDirection::Sent, QString::fromUtf8(piece));
        if (FLog.Progress)
            FLog.Progress(std::uint64_t(done + piece.size()), total);
    }
}

void TLineConversation::Quit()
{
    // Write and read get two seconds each, whatever the conversation's own time-out or bound; the
    // close stands outside the `try`, so that it follows a failure too.
    try {
        FStream.WriteLine("QUIT", TDeadline(TMilliseconds(2000)));
        FStream.ReadLine(TDeadline(TMilliseconds(2000)));
    } catch (const std::exception&) {
        // The peer may close first; the work is done either way.
    }
    FStream.Close();
}

} // namespace Quillax
