/*
 * Speaks the client side of SFTP over an SSH session: an operation builds a request packet, sends
 * it and turns the reply into a value or an exception. Requests gather in FOutput and leave in
 * batches, while incoming bytes collect in FInput until a packet is whole; Receive flushes the
 * first before it waits on the second. Start must run before the other operations, because the
 * FVersion it settles decides the layout of later packets. Replies are matched by id, so that one
 * left behind by an earlier operation can be passed over. Upload keeps several writes under way,
 * and Download leaves its reads to TDownload.
 */
#include "PlugIns/Internet/Sftp/SftpClient.h"

#include "Platform/Files/Stream.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Sftp/SftpDownload.h"
#include "PlugIns/Internet/Sftp/SftpProtocol.h"

#include <QtEndian>

#include <algorithm>
#include <deque>
#include <utility>

namespace Quillax {

namespace {

using namespace SftpProtocol;

/// Larger replies are no SFTP of any server.
constexpr std::uint32_t MaxPacket = 4 * 1024 * 1024;

// The status code is the index into the table, so its order is the protocol's numbering and a
// further text may only go at the end. A code past the table still gets a message: 21 gives "Link
// loop", 22 gives "SFTP status 22".
QString StatusText(std::uint32_t code)
{
    static const char* const texts[] = {"OK",
                                        "End of file",
                                        "No such file",
                                        "Permission denied",
                                        "Failure",
                                        "Bad message",
                                        "No connection",
                                        "Connection lost",
                                        "Operation unsupported",
                                        "Invalid handle",
                                        "No such path",
                                        "File already exists",
                                        "Write protect",
                                        "No media",
                                        "No space on file system",
                                        "Quota exceeded",
                                        "Unknown principal",
                                        "Lock conflict",
                                        "Directory not empty",
                                        "Not a directory",
                                        "Invalid filename",
                                        "Link loop"};
    return code < std::size(texts) ? QString(texts[code]) : "SFTP status " + QString::number(code);
}

} // namespace

// Does not wait for a reply, which is what lets a transfer have several requests under way. A
// packet that is only gathered stays in FOutput until the batch is full or someone flushes.
void TSftpClient::Send(TSftpPacketWriter& packet)
{
    const QByteArray bytes = packet.Finish();
    // A write of a file's data is a batch by itself, and goes as it stands.
    if (bytes.size() >= SendBatch / 2) {
        // What was gathered before goes first, so that requests reach the server in the order in
        // which they were made.
        Flush();
        FSession.Write(bytes, TDeadline(ReplyTimeout));
        return;
    }
    FOutput.append(bytes);
    if (FOutput.size() >= SendBatch)
        Flush();
}

void TSftpClient::Flush()
{
    if (FOutput.isEmpty())
        return;
    // Emptied first: a write that fails leaves the session dead, and nothing of it is sent again.
    const QByteArray output = std::exchange(FOutput, QByteArray());
    FSession.Write(output, TDeadline(ReplyTimeout));
}

// Takes one packet off the stream: four bytes of big-endian length, then that many bytes, the
// first of which is the type. With a length of 9, 13 bytes must be in FInput; the reader gets the
// last 9 of them and all 13 are removed.
std::pair<std::uint8_t, TSftpPacketReader> TSftpClient::Receive()
{
    // The reply waited for may belong to a request that is still in FOutput; without this the wait
    // would run into its timeout.
    Flush();
    const auto fill = [this](qsizetype wanted) {
        char buffer[64 * 1024];
        while (FInput.size() < wanted) {
            // A read may bring the end of one packet and the start of the next. What is beyond the
            // wanted bytes stays in FInput for the next call.
            const std::size_t count = FSession.Read(buffer, sizeof buffer, TDeadline(ReplyTimeout));
            if (count == 0)
                throw ENetError("The server closed the SFTP channel");
            FInput.append(buffer, qsizetype(count));
        }
    };
    fill(4);
    const std::uint32_t length = qFromBigEndian<std::uint32_t>(FInput.constData());
    // Checked before the body is awaited, so that a nonsensical length neither fills memory nor
    // waits for bytes that will not come. A length of zero would leave no type byte to read.
    if (length == 0 || length > MaxPacket)
        throw ESftpProtocolError("The server sent a malformed SFTP packet");
    fill(qsizetype(length) + 4);
    TSftpPacketReader reader(FInput.mid(4, length));
    FInput.remove(0, qsizetype(length) + 4);
    const std::uint8_t type = reader.Byte();
    return {type, std::move(reader)};
}

// The id is consumed here, so the reader that comes back stands at the first field after it.
// Replies with other ids are dropped, so this must not be used while the reply to another request
// is still wanted.
std::pair<std::uint8_t, TSftpPacketReader> TSftpClient::Call(TSftpPacketWriter& packet, std::uint32_t id)
{
    Send(packet);
    for (;;) {
        auto [type, reply] = Receive();
        // A reply to a request that an earlier, broken call left behind is passed over.
        if (reply.UInt32() == id)
            return {type, std::move(reply)};
    }
}

// Expects the reader to stand at the status code, right after the id. The message is optional:
// when the packet ends after the code, or its text is empty, the text comes from StatusText.
void TSftpClient::RaiseStatus(TSftpPacketReader& reply)
{
    const std::uint32_t code = reply.UInt32();
    const QString message = reply.AtEnd() ? QString() : reply.Text();
    throw ESftpStatus(code, message.isEmpty() ? StatusText(code) : ShownEscaped(message));
}

void TSftpClient::RaiseUnexpected(std::uint8_t type)
{
    throw ESftpProtocolError("The server sent an unexpected SFTP reply (type " + QString::number(type) + ")");
}

// Any status but 0 raises ESftpStatus, and a reply of another type raises ESftpProtocolError.
void TSftpClient::CallForStatus(TSftpPacketWriter& packet, std::uint32_t id)
{
    auto [type, reply] = Call(packet, id);
    if (type != FxpStatus)
        RaiseUnexpected(type);
    // The code is looked at in a copy, because RaiseStatus reads it again from the reply itself.
    TSftpPacketReader status = reply;
    if (status.UInt32() != 0)
        RaiseStatus(reply);
}

TSftpPacketReader TSftpClient::CallFor(TSftpPacketWriter& packet, std::uint32_t id, std::uint8_t expected)
{
    auto [type, reply] = Call(packet, id);
    // A status in place of the expected reply raises whatever its code, even 0, since the caller
    // cannot go on without the data.
    if (type == FxpStatus && expected != FxpStatus)
        RaiseStatus(reply);
    if (type != expected)
        RaiseUnexpected(type);
    // A structured binding is not moved from implicitly on return; without the move the reader
    // would be copied.
    return std::move(reply);
}

QByteArray TSftpClient::CallForHandle(TSftpPacketWriter& packet, std::uint32_t id)
{
    return CallFor(packet, id, FxpHandle).Bytes();
}

// Used while another exception is on its way out, so it must not throw. It waits for the close's
// own reply, and Call drops the replies to writes or reads that the failed transfer still had
// under way. After a listing that succeeded, a refused close is ignored too and the names are
// kept.
void TSftpClient::CloseHandle(const QByteArray& handle) noexcept
{
    try {
        const std::uint32_t id = NextId();
        TSftpPacketWriter packet(FxpClose, id);
        packet.Bytes(handle);
        CallForStatus(packet, id);
    } catch (const std::exception&) {
        // The error that brought us here is the one to report.
    }
}

// Raises the same exception and code as a server's refusal, so that callers need only one way to
// handle both.
void TSftpClient::RequireVersion(int version, const char* operation) const
{
    if (FVersion < version)
        throw ESftpStatus(SftpStatus::Unsupported,
                          QString("%1 needs SFTP version %2 or later").arg(operation).arg(version));
}

// INIT and its answer carry no request id, so the answer is taken with Receive; Call would mistake
// the version number for an id. FVersion changes only once the choice is settled, so a failure
// leaves it as it was.
TSftpGreeting TSftpClient::Start(int requested, const TSftpVersionChoice& choose)
{
    TSftpPacketWriter init(FxpInit);
    init.UInt32(std::uint32_t(requested));
    Send(init);
    auto [type, reply] = Receive();
    if (type != FxpVersion)
        RaiseUnexpected(type);
    TSftpGreeting greeting;
    greeting.ServerVersion = int(reply.UInt32());
    while (!reply.AtEnd()) {
        // The name is read in a statement of its own: in a single assignment the right side would
        // be evaluated first, and name and value would change places. A name sent twice keeps its
        // last value.
        const QString name = QString::fromLatin1(reply.Bytes());
        FExtensions[name] = reply.Bytes();
    }
    std::vector<int> offered{greeting.ServerVersion};
    if (const auto versions = FExtensions.find("versions"); versions != FExtensions.end()) {
        greeting.VersionsText = QString::fromLatin1(versions->second);
        // Items that are no number are skipped: "3, 4,x" adds 3 and 4.
        for (const QString& item : greeting.VersionsText.split(u',', Qt::SkipEmptyParts))
            if (bool ok = false; item.trimmed().toInt(&ok), ok)
                offered.push_back(item.trimmed().toInt());
    }
    if (const auto charset = FExtensions.find("filename-charset"); charset != FExtensions.end())
        greeting.Charset = QString::fromLatin1(charset->second);
    // The list must be sorted both for unique, which drops only neighbouring duplicates, and for
    // the binary search below. A server version of 3 with the list "3,4,5,6" gives 3, 4, 5, 6.
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());

    const int chosen = choose(offered);
    // The version of the server's greeting is in force already when it is no higher than the one
    // requested, and needs no further message. With 6 requested and 3 answered, choosing 3 ends
    // here, while choosing 5 goes on to "version-select".
    if (chosen == greeting.ServerVersion && chosen <= requested) {
        FVersion = chosen;
        return greeting;
    }
    if (chosen < 3 || chosen > 6 || !std::binary_search(offered.begin(), offered.end(), chosen) ||
        !FExtensions.contains("versions"))
        throw ESftpStatus(SftpStatus::Unsupported, QString("The server does not offer SFTP version %1").arg(chosen));
    // A version other than the one that INIT settled on is selected by the server's own list.
    const std::uint32_t id = NextId();
    TSftpPacketWriter select(FxpExtended, id);
    select.Text("version-select").Text(QString::number(chosen));
    // A refusal raises here, before FVersion is changed.
    CallForStatus(select, id);
    FVersion = chosen;
    return greeting;
}

// Stat and LinkStat differ only in the request type. The version decides both whether the request
// carries the word of groups and how the reply is read.
TSftpAttributes TSftpClient::CallForAttributes(std::uint8_t request, const QString& path)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(request, id);
    packet.Text(path);
    // From version 4 on the request names the groups it wants; none lets the server send what it chooses.
    if (FVersion >= 4)
        packet.UInt32(0);
    TSftpPacketReader reply = CallFor(packet, id, FxpAttrs);
    return TSftpAttributes::Read(reply, FVersion);
}

// Only a refusal by status counts as an unknown size; a lost connection or a malformed reply still
// raises. The result is also empty when the server answers but leaves the size out.
std::optional<std::uint64_t> TSftpClient::SizeOfOpenFile(const QByteArray& handle)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpFstat, id);
    packet.Bytes(handle);
    if (FVersion >= 4)
        packet.UInt32(0);
    try {
        TSftpPacketReader reply = CallFor(packet, id, FxpAttrs);
        return TSftpAttributes::Read(reply, FVersion).Size;
    } catch (const ESftpStatus&) {
        // A server that cannot tell announces nothing.
        return std::nullopt;
    }
}

TSftpAttributes TSftpClient::Stat(const QString& path)
{
    return CallForAttributes(FxpStat, path);
}

TSftpAttributes TSftpClient::LinkStat(const QString& path)
{
    return CallForAttributes(FxpLstat, path);
}

// Each READDIR brings a batch of entries, and the loop asks again until the server answers with
// the status Eof. That status is the regular end of a listing, and any other one raises.
std::vector<TSftpName> TSftpClient::ReadDirectory(const QString& path, TListingBudget& budget)
{
    const std::uint32_t openId = NextId();
    TSftpPacketWriter open(FxpOpendir, openId);
    open.Text(path);
    const QByteArray handle = CallForHandle(open, openId);
    std::vector<TSftpName> names;
    try {
        for (;;) {
            const std::uint32_t id = NextId();
            TSftpPacketWriter read(FxpReaddir, id);
            read.Bytes(handle);
            auto [type, reply] = Call(read, id);
            if (type == FxpStatus) {
                TSftpPacketReader status = reply;
                if (status.UInt32() == SftpStatus::Eof)
                    break;
                RaiseStatus(reply);
            }
            if (type != FxpName)
                RaiseUnexpected(type);
            // Counted before the entries are read, and inside the try, so that an exception from
            // here still closes the handle.
            budget.Count(std::uint64_t(reply.Size()));
            for (std::uint32_t count = reply.UInt32(); count > 0; --count) {
                TSftpName name;
                name.Name = reply.Text();
                // Only the version 3 layout has this field; reading it from a later one would take
                // the start of the attributes for text.
                if (FVersion <= 3)
                    name.LongName = reply.Text();
                name.Attributes = TSftpAttributes::Read(reply, FVersion);
                names.push_back(std::move(name));
            }
        }
    } catch (...) {
        CloseHandle(handle);
        throw;
    }
    CloseHandle(handle);
    return names;
}

void TSftpClient::MakeDirectory(const QString& path, const TSftpAttributes& attributes)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpMkdir, id);
    packet.Text(path);
    // A copy, so that the type can be set whatever the caller passed, and the caller's attributes
    // stay as they are.
    TSftpAttributes sent = attributes;
    sent.Type = TSftpFileType::Directory;
    sent.Write(packet, FVersion);
    CallForStatus(packet, id);
}

void TSftpClient::CallOnPath(std::uint8_t type, const QString& path)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(type, id);
    packet.Text(path);
    CallForStatus(packet, id);
}

void TSftpClient::RemoveDirectory(const QString& path)
{
    CallOnPath(FxpRmdir, path);
}

void TSftpClient::Remove(const QString& path)
{
    CallOnPath(FxpRemove, path);
}

// Three requests are possible. Without `overwrite`, RENAME goes out at any version; with it,
// version 5 and later send RENAME with flags, and versions 3 and 4 send the extension.
void TSftpClient::Rename(const QString& oldPath, const QString& newPath, bool overwrite)
{
    const std::uint32_t id = NextId();
    if (overwrite && FVersion < 5) {
        const char* extension = "posix-rename@openssh.com";
        if (!HasExtension(extension))
            throw ESftpStatus(SftpStatus::Unsupported,
                              "The server cannot rename over an existing file at SFTP version " +
                                  QString::number(FVersion));
        TSftpPacketWriter packet(FxpExtended, id);
        packet.Text(extension).Text(oldPath).Text(newPath);
        CallForStatus(packet, id);
        return;
    }
    TSftpPacketWriter packet(FxpRename, id);
    packet.Text(oldPath).Text(newPath);
    // The word of flags is part of the request from version 5 on, so it is sent even when it is 0.
    if (FVersion >= 5)
        packet.UInt32(overwrite ? RenameOverwrite | RenameAtomic : 0);
    CallForStatus(packet, id);
}

void TSftpClient::Symlink(const QString& linkPath, const QString& targetPath, bool reversed)
{
    const std::uint32_t id = NextId();
    // Version 6 has a request for links of both kinds, and the Boolean asks for a symbolic one.
    // `reversed` plays no part here.
    if (FVersion >= 6) {
        TSftpPacketWriter packet(FxpLink, id);
        packet.Text(linkPath).Text(targetPath).Boolean(true);
        CallForStatus(packet, id);
        return;
    }
    TSftpPacketWriter packet(FxpSymlink, id);
    if (reversed)
        packet.Text(targetPath).Text(linkPath);
    else
        packet.Text(linkPath).Text(targetPath);
    CallForStatus(packet, id);
}

// Sent without a look at FExtensions: a server that does not know the extension answers with a
// status, which raises. A caller that wants to know beforehand can ask HasExtension.
void TSftpClient::CopyFile(const QString& source, const QString& target, bool overwrite)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpExtended, id);
    packet.Text("copy-file").Text(source).Text(target).Boolean(overwrite);
    CallForStatus(packet, id);
}

TAvailableSpace TSftpClient::SpaceAvailable(const QString& path)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpExtended, id);
    packet.Text("space-available").Text(path);
    TSftpPacketReader reply = CallFor(packet, id, FxpExtendedReply);
    TAvailableSpace space;
    // Each read moves the reader on, so these lines must keep the order of the fields in the
    // reply.
    space.BytesOnDevice = reply.Int64();
    space.UnusedBytesOnDevice = reply.Int64();
    space.BytesAvailableToUser = reply.Int64();
    space.UnusedBytesAvailableToUser = reply.Int64();
    space.BytesPerAllocationUnit = reply.UInt32();
    return space;
}

QString TSftpClient::HomeDirectory(const QString& userName)
{
    RequireVersion(3, "home-directory");
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpExtended, id);
    packet.Text("home-directory").Text(userName);
    TSftpPacketReader reply = CallFor(packet, id, FxpName);
    // The reply is a list of names with its count in front. The first name is the answer, and
    // further ones are not read.
    if (reply.UInt32() < 1)
        throw ESftpProtocolError("The server named no home directory");
    return reply.Text();
}

// Callers pass the wish in both forms, and the version picks the one that goes out. The two must
// therefore mean the same, or behaviour would change with the server's version.
QByteArray TSftpClient::Open(const QString& remotePath, std::uint32_t flags, std::uint32_t access,
                             std::uint32_t disposition)
{
    const std::uint32_t id = NextId();
    TSftpPacketWriter packet(FxpOpen, id);
    packet.Text(remotePath);
    // Versions 3 and 4 have one word of flags, 5 and later the access wanted and what to do with what is there.
    if (FVersion >= 5)
        packet.UInt32(access).UInt32(disposition);
    else
        packet.UInt32(flags);
    // No size, permissions or times are set, so the server chooses them for a file that it
    // creates.
    TSftpAttributes attributes;
    attributes.Type = TSftpFileType::Regular;
    attributes.Write(packet, FVersion);
    return CallForHandle(packet, id);
}

// Without `overwrite`, OpenExclusive and CreateNew make an existing file an error; with it,
// OpenTruncate and CreateTruncate empty the file.
QByteArray TSftpClient::OpenForWriting(const QString& remotePath, bool overwrite)
{
    return Open(remotePath, OpenWrite | OpenCreate | (overwrite ? OpenTruncate : OpenExclusive),
                AccessWriteData | AccessWriteAttributes, overwrite ? CreateTruncate : CreateNew);
}

QByteArray TSftpClient::OpenForReading(const QString& remotePath)
{
    return Open(remotePath, OpenRead, AccessReadData | AccessReadAttributes, OpenExisting);
}

// Keeps up to Pipeline writes under way: the inner loop fills the window, then one reply is taken
// and the window is filled again. A source of two and a half chunks goes out as writes at 0, 1 and
// 2 chunks, the last of half the length.
void TSftpClient::Upload(TStream& source, const QString& remotePath, bool overwrite, const TSftpProgress& progress)
{
    const QByteArray handle = OpenForWriting(remotePath, overwrite);
    try {
        // The source is asked for its size only when there is someone to tell.
        const std::int64_t size = progress ? source.Size() : -1;
        if (progress)
            progress(0, size);
        // The writes on their way, and their lengths: progress counts the bytes that the server has taken.
        std::deque<std::pair<std::uint32_t, std::int64_t>> pending;
        std::uint64_t offset = 0;
        std::int64_t written = 0;
        bool atEnd = false;
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        // The end of the source does not end the loop: every write still under way must be
        // confirmed first.
        while (!atEnd || !pending.empty()) {
            while (!atEnd && int(pending.size()) < Pipeline) {
                const std::int64_t count = source.Read(chunk.data(), ChunkSize);
                if (count <= 0) {
                    atEnd = true;
                    break;
                }
                const std::uint32_t id = NextId();
                TSftpPacketWriter packet(FxpWrite, id);
                packet.Bytes(handle).UInt64(offset).Bytes(QByteArrayView(chunk.constData(), count));
                Send(packet);
                pending.emplace_back(id, count);
                offset += std::uint64_t(count);
            }
            // Reached with an empty source, or when the source ends just as the last reply is in.
            // Receive would wait here for a reply to nothing.
            if (pending.empty())
                break;
            auto [type, reply] = Receive();
            const std::uint32_t id = reply.UInt32();
            // Replies may come in another order than the writes. An id not in the list belongs to
            // an earlier operation, such as the close that Download does not wait for.
            const auto found = std::ranges::find(pending, id, &std::pair<std::uint32_t, std::int64_t>::first);
            if (found == pending.end())
                continue;
            // Taken out before the erase, which makes the iterator invalid.
            const std::int64_t count = found->second;
            pending.erase(found);
            if (type != FxpStatus)
                RaiseUnexpected(type);
            TSftpPacketReader status = reply;
            if (status.UInt32() != 0)
                RaiseStatus(reply);
            written += count;
            if (progress)
                progress(written, size);
        }
    } catch (...) {
        CloseHandle(handle);
        throw;
    }
    // A server may report a failed write only when the file is closed.
    const std::uint32_t id = NextId();
    // Not done with CloseHandle, which would swallow that error. It stands outside the try, so
    // that a failed close is not followed by a second one for the same handle.
    TSftpPacketWriter close(FxpClose, id);
    close.Bytes(handle);
    CallForStatus(close, id);
}

void TSftpClient::Download(const QString& remotePath, TStream& target, const TSftpProgress& progress,
                           std::optional<std::uint64_t> sizeHint)
{
    const QByteArray handle = OpenForReading(remotePath);
    try {
        // The download works through this client's own buffers and ids, so no other request may be
        // made on the client until Run returns.
        TDownload download(*this, handle, target, progress);
        download.Run(sizeHint);
    } catch (...) {
        CloseHandle(handle);
        throw;
    }
    // The file is all here: what the server says to the close changes nothing, so its reply is not waited for and is
    // passed over with the next reply.
    const std::uint32_t id = NextId();
    TSftpPacketWriter close(FxpClose, id);
    close.Bytes(handle);
    Send(close);
    // Send may only have gathered the close; without the flush the file would stay open on the
    // server until the next request.
    Flush();
}

} // namespace Quillax
