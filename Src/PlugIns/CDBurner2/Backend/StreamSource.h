#pragma once

// An image that this system writes itself, as a source of the recorder library.

#include "PlugIns/CDBurner2/DiscKit.h"

namespace burn {
struct burn_source;
}

namespace Quillax {

/// Takes the stream over; the library frees the source.
burn::burn_source* NewStreamSource(std::unique_ptr<IImageStream> stream);

} // namespace Quillax
