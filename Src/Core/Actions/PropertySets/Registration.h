#pragma once

namespace Quillax {

void RegisterPropertySetActions();

} // namespace Quillax
