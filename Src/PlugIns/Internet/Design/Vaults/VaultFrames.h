#pragma once

namespace Quillax {

/// The "Get Secret" and "Authentication" pages of the three vault actions, in the package's order.
void RegisterVaultPages();

} // namespace Quillax
