#pragma once

#include "yaml/Document.h"

#include <optional>

namespace Quillax {

/// Reads a document that is plain JSON straight from its characters: no tokens, each string decoded once, and the
/// scalars of each collection kept in one block (see ReadItems.h). It gives the values that the reader's JSON mode
/// gives. For anything else, an error among it, it gives nothing, and the general reader, which knows the messages
/// and the places of every error, reads the text again.
std::optional<TYAMLDocument> ReadPlainJSON(QByteArrayView utf8);
std::optional<TYAMLDocument> ReadPlainJSON(QStringView text);

} // namespace Quillax
