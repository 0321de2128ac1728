#pragma once

// Each part of the package's design library registers its own pages.

namespace Quillax {

void RegisterOptionsDesign();
void RegisterActionPages();

} // namespace Quillax
