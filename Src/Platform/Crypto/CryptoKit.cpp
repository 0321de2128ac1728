#include "Platform/Crypto/CryptoKit.h"

#include "Platform/System/Backend.h"

namespace Quillax {

const ICryptoKit& CryptoKit()
{
    // A failed load is tried again at the next call.
    static const ICryptoKit& kit = LoadBackend<ICryptoKit>("Crypto");
    return kit;
}

} // namespace Quillax
