#include "Core/Utils/FileMutex.h"

#include "Platform/Files/OSError.h"

namespace Quillax {

bool TFileMutex::Acquire(const TPath& fileName)
{
    Release();
    try {
        FLock.emplace(fileName, TimeOut);
    } catch (const EOSError& error) {
        throw Exception("Cannot Create Mutex : " + error.Reason());
    }
    return true;
}

} // namespace Quillax
