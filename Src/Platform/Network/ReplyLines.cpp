/*
 * Counts each line of a reply against fixed bounds and closes the stream when a bound or the
 * deadline is passed, since the unread rest would otherwise pass for the next reply.
 */
#include "Platform/Network/ReplyLines.h"

namespace Quillax {

namespace {

/// The longest single line, as everywhere else a line is read.
constexpr std::size_t MaxLineLength = 64 * 1024;

} // namespace

std::optional<QByteArray> TReplyLines::Next()
{
    if (FLines >= MaxLines || FBytes >= MaxBytes)
        CloseAndThrow(std::make_exception_ptr(EReplyTooLong("The server's reply is too long")));
    try {
        // With 1,048,000 of the 1,048,576 bytes used, 576 remain for this line. The check above
        // keeps the subtraction from wrapping.
        std::optional<QByteArray> line = FStream.ReadLineBytes(FDeadline, std::min(MaxLineLength, MaxBytes - FBytes));
        if (line) {
            ++FLines;
            // The 2 covers the line end, so empty lines use up the budget too.
            FBytes += std::size_t(line->size()) + 2;
        }
        return line;
    } catch (const ENetLineTooLong&) {
        CloseAndThrow(std::make_exception_ptr(EReplyTooLong("The server's reply is too long")));
    } catch (const ENetTimeout&) {
        CloseAndThrow(std::current_exception());
    }
}

std::optional<QString> TReplyLines::NextText()
{
    const std::optional<QByteArray> line = Next();
    if (!line)
        return std::nullopt;
    return TNetStream::LineText(*line);
}

void TReplyLines::CloseAndThrow(const std::exception_ptr& error)
{
    FStream.Close();
    std::rethrow_exception(error);
}

} // namespace Quillax
