#pragma once

namespace Quillax {

/// The e-mail action, the address classes and the script constants of the e-mail unit.
void RegisterEmailActions();
/// The news action.
void RegisterNewsAction();

} // namespace Quillax
