#pragma once

// The masked log, which the internet actions share with this package.

#include "Core/Actions/MaskedLog.h"
