#pragma once

namespace Quillax {

/// One page for each of the four actions.
void RegisterPdfPages();

} // namespace Quillax
