/*
 * Fetches an open remote file with several reads under way and writes each piece at its own
 * offset, so replies may come in any order. Run alternates between RequestMore, which fills the
 * window, and one reply, which goes to TakeSize or TakeData. Those two update the expected size,
 * the end and the retries that steer the next requests.
 */
#include "PlugIns/Internet/Sftp/SftpDownload.h"

#include "Platform/Files/Stream.h"
#include "PlugIns/Internet/Common/AnnouncedSize.h"
#include "PlugIns/Internet/Sftp/SftpProtocol.h"

#include <algorithm>

namespace Quillax {

using namespace SftpProtocol;

void TSftpClient::TDownload::Run(std::optional<std::uint64_t> sizeHint)
{
    // With a hint the size request travels along with the first reads; without one its answer is
    // awaited, since it bounds them.
    if (sizeHint)
        RequestSize();
    else
        sizeHint = FAnnounced = FClient.SizeOfOpenFile(FHandle);
    FExpected = FHint = sizeHint;
    if (FProgress)
        FProgress(0, ShownSize());
    for (;;) {
        RequestMore();
        // RequestMore has just had its chance, so nothing pending means that the end is found and
        // no rest is left to fetch.
        if (FPending.empty() && !FSizeRequest)
            break;
        auto [type, reply] = FClient.Receive();
        const std::uint32_t id = reply.UInt32();
        // An empty FSizeRequest equals no id.
        if (id == FSizeRequest) {
            TakeSize(type, reply);
            continue;
        }
        const auto found = FPending.find(id);
        if (found == FPending.end())
            continue;
        const TRequest asked = found->second;
        FPending.erase(found);
        TakeData(type, reply, asked);
    }
    // Anything past the end that a reply announced belongs to no file: a server that shrank it meanwhile.
    if (FEnd && std::uint64_t(FTarget.Size()) > *FEnd)
        FTarget.SetSize(std::int64_t(*FEnd));
    // Only the size given for the open file is binding; a hint is not checked.
    if (FAnnounced)
        RequireAnnouncedSize(FTarget.Size(), std::int64_t(*FAnnounced));
}

void TSftpClient::TDownload::RequestSize()
{
    const std::uint32_t id = FClient.NextId();
    TSftpPacketWriter packet(FxpFstat, id);
    packet.Bytes(FHandle);
    if (FClient.FVersion >= 4)
        packet.UInt32(0);
    FClient.Send(packet);
    FSizeRequest = id;
}

void TSftpClient::TDownload::Request(TRequest wanted)
{
    const std::uint32_t id = FClient.NextId();
    TSftpPacketWriter packet(FxpRead, id);
    packet.Bytes(FHandle).UInt64(wanted.Offset).UInt32(wanted.Length);
    FClient.Send(packet);
    FPending.emplace(id, wanted);
}

void TSftpClient::TDownload::RequestMore()
{
    // Rests of short reads go first, and go even when the end is known, because they fill gaps
    // before it.
    while (int(FPending.size()) < Pipeline && !FRetries.empty()) {
        Request(FRetries.front());
        FRetries.pop_front();
    }
    // The "<=" allows one read at the expected end itself. With one and a half chunks expected,
    // reads go out for a whole chunk, for half a chunk and then for a whole one at the end, which
    // should bring Eof or show that the file has grown.
    while (int(FPending.size()) < Pipeline && !FEnd && (!FExpected || FNext <= *FExpected)) {
        const std::uint32_t length = FExpected && FNext < *FExpected
                                         ? std::uint32_t(std::min<std::uint64_t>(ChunkSize, *FExpected - FNext))
                                         : ChunkSize;
        Request({FNext, length});
        FNext += length;
    }
}

void TSftpClient::TDownload::TakeSize(std::uint8_t type, TSftpPacketReader& reply)
{
    FSizeRequest.reset();
    // A server that cannot tell announces nothing.
    if (type == FxpStatus)
        return;
    if (type != FxpAttrs)
        FClient.RaiseUnexpected(type);
    FAnnounced = TSftpAttributes::Read(reply, FClient.FVersion).Size;
}

void TSftpClient::TDownload::TakeData(std::uint8_t type, TSftpPacketReader& reply, TRequest asked)
{
    if (type == FxpStatus) {
        TSftpPacketReader status = reply;
        if (status.UInt32() != SftpStatus::Eof)
            FClient.RaiseStatus(reply);
        // Ends can arrive out of order, and the lowest counts: Eof at 300 and then at 200 leaves
        // 200.
        FEnd = std::min(FEnd.value_or(asked.Offset), asked.Offset);
        return;
    }
    if (type != FxpData)
        FClient.RaiseUnexpected(type);
    const QByteArray data = reply.Bytes();
    const auto length = std::uint32_t(data.size());
    // An empty piece would be asked for again without end, and one too long would run into the
    // range of another read.
    if (data.isEmpty() || length > asked.Length)
        throw ESftpProtocolError("The server sent a malformed SFTP packet");
    FTarget.SetPosition(std::int64_t(asked.Offset));
    FTarget.WriteBytes(data);
    FReceived += data.size();
    if (FProgress)
        FProgress(FReceived, ShownSize());
    const std::uint64_t reached = asked.Offset + length;
    const bool isShort = length < asked.Length;
    // If 100 bytes were asked for at 500 and 40 came, 60 are asked for at 540.
    if (isShort)
        FRetries.push_back({reached, asked.Length - length});
    // A file that has grown: a short read most likely ends it, and the read of its rest looks at the new end; after
    // a whole one its size is not known.
    if (FExpected && reached > *FExpected) {
        if (isShort)
            FExpected = reached;
        else
            FExpected.reset();
    }
}

std::int64_t TSftpClient::TDownload::ShownSize() const
{
    const std::optional<std::uint64_t> size = FAnnounced ? FAnnounced : FHint;
    return size ? std::int64_t(*size) : -1;
}

} // namespace Quillax
