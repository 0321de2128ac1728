#pragma once

// An image file that is burnt as it stands.

#include "PlugIns/CDBurner2/DiscKit.h"

namespace Quillax {

/// The file's blocks, the last padded with zeros. A file that is cut short or written to while it is read fails the
/// read and says so, as a changed source of an image does (see SourceCheck.h). Raises when the file cannot be opened
/// or is no regular file.
std::unique_ptr<IImageStream> OpenImageFile(const TPath& file);

} // namespace Quillax
