#pragma once

// Values that go into a message's headers and commands, made safe for them.

#include <QString>

namespace Quillax {

/// A subject or a display name: each line break becomes a blank.
QString SingleLine(QString text);
/// Raises `ENetRefused` naming `what` when the value holds CR, LF or NUL, which would start a new header or command.
QString CheckedHeaderValue(const QString& what, const QString& value);
/// The Message-ID of one message, without angle brackets: a new GUID at the agent's name.
QString NewMessageId();
/// The file as it is named, else without its trailing blanks when only that exists; empty when neither does.
QString ExistingAttachment(const QString& path);

} // namespace Quillax
