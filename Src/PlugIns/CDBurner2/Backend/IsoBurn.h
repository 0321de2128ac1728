#pragma once

// The libraries' headers. Under C++ the recorder library declares itself in a namespace, which the session
// library's header expects to be in use. Only the back end's sources include this.

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

using namespace burn;

#include <libisoburn/libisoburn.h>
