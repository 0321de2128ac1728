#pragma once

// A file's data as the image library reads it: 2 KiB a call, served from reads of a whole block of the file, so
// that the library's writer runs ahead of the thread that takes the image from it and hands it over in large
// pieces rather than a block at a time.

#include "Platform/Files/Path.h"

#include <libisofs/libisofs.h>

#include <sys/types.h>

namespace Quillax {

/// The file as it was when it was added: its size, device and inode. The stream opens it only while it is read, and
/// a file that has grown, shrunk or gone by then fails the image. One reference, which `iso_tree_add_new_file` takes.
IsoStream* NewBlockFileStream(const TPath& source, off_t size, dev_t device, ino_t inode);

} // namespace Quillax
