#include "PlugIns/Internet/Mail/MimeMessage.h"

#include "Platform/System/Backend.h"

namespace Quillax {

IMimeBackend& MimeBackend()
{
    return LoadBackend<IMimeBackend>("Mime");
}

} // namespace Quillax
