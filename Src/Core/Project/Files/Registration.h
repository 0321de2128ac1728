#pragma once

namespace Quillax {

/// The stored class that the file formats bring themselves: the base of all others.
void RegisterProjectFileTypes();

} // namespace Quillax
