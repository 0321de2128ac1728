#pragma once

// The package's pages: one for each of the four actions.

namespace Quillax {

void RegisterPdfPages();

} // namespace Quillax
