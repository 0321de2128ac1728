#pragma once

// The second page of the wait actions: how often to look, and for how long.

#include "Core/Design/Page.h"

namespace Quillax {

class TWaitOptionsFrame : public TActionPage {
public:
    TWaitOptionsFrame();
};

} // namespace Quillax
