#pragma once

// A file's data as the image library reads it: 2 KiB a call, served from reads of a whole block of the file, so
// that the library's writer runs ahead of the thread that takes the image from it and hands it over in large
// pieces rather than a block at a time.

#include "Platform/Files/FileStatus.h"

#include <libisofs/libisofs.h>

#include <sys/types.h>

namespace Quillax {

/// The file as it was when it was added. The stream opens it only while it is read, and a file that has gone or is
/// another by then, or that changes while it is read (see SourceCheck.h), fails the image and says so. One reference,
/// which `iso_tree_add_new_file` takes.
IsoStream* NewBlockFileStream(const TPath& source, const TFileStatus& status);

} // namespace Quillax
