#pragma once

#include "yaml/Document.h"

#include <functional>
#include <optional>

namespace Quillax {

/// Reads a document that is plain JSON straight from its characters: no tokens, each string decoded once, and the
/// scalars of each collection kept in one block (see ReadItems.h). It gives the values that the reader's JSON mode
/// gives. For anything else, an error among it, it gives nothing, and the general reader, which knows the messages
/// and the places of every error, reads the text again.
/// `forget` is told now and then how far the bytes have been read; the reader does not look back.
std::optional<TYAMLDocument> ReadPlainJSON(QByteArrayView utf8, const std::function<void(const char*)>& forget = {});
std::optional<TYAMLDocument> ReadPlainJSON(QStringView text);

} // namespace Quillax
