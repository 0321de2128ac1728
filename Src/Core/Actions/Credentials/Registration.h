#pragma once

namespace Quillax {

void RegisterCredentialActions();

} // namespace Quillax
