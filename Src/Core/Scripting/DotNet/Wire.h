#pragma once

// The messages between the core and an application domain; Assembly/Wire.cs is the other half. A message is its size,
// one value, and the handles that its sender has let go of. Objects stay on their side, and travel as handles. Each
// sending of a handle is answered by one release.

#include "Platform/Values/Dispatch.h"

#include <mutex>

namespace Quillax {

class TAppDomain;
class TManagedObject;

/// Writes and reads the messages of one domain, and keeps the objects that they mention. Safe on any thread.
class TWire {
public:
    using TMessage = std::unique_ptr<char, void (*)(void*)>;
    static TMessage Adopt(char* message) { return {message, &std::free}; }

    explicit TWire(TAppDomain& domain) : FDomain(domain) {}

    TMessage Write(const TVariant& value);
    TVariant Read(const char* message);

    /// A managed object has lost its last reference here. The next message says so.
    void Release(std::int64_t handle);
    /// Lets go of all that the domain was given.
    void Clear();

private:
    struct TExport {
        TRef<IDispatch> Object;
        int Count = 0;
    };

    void WriteValue(QByteArray& bytes, const TVariant& value);
    void WriteObject(QByteArray& bytes, const TRef<IDispatch>& object);
    TVariant ReadValue(const char*& cursor);
    TRef<IDispatch> Exported(std::int64_t handle);
    TRef<TManagedObject> Import(std::int64_t handle);
    void Unexport(std::int64_t handle);

    TAppDomain& FDomain;
    std::mutex FMutex;
    std::int64_t FLastHandle = 0;
    std::unordered_map<std::int64_t, TExport> FExports;
    std::unordered_map<const IDispatch*, std::int64_t> FHandles;
    std::unordered_map<std::int64_t, TWeak<TManagedObject>> FImports;
    std::vector<std::int64_t> FReleased;
};

} // namespace Quillax
