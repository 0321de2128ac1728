#include "Platform/Base/Object.h"

namespace Quillax {

const TClassInfo& TObject::ClassInfo() const
{
    std::terminate();
}

} // namespace Quillax
