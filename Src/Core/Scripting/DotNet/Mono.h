#pragma once

#include <QString>

#include <cstdint>

namespace Quillax {

/// One end of the link between the core and an application domain: it takes a message and answers with one, which the
/// caller frees. Any thread may call it. See Wire.h.
using TPort = char* (*)(std::int64_t domainID, const char* message);

/// What Mono.Backend.so exports.
class IMonoBackend {
public:
    virtual ~IMonoBackend() = default;
    /// Starts the runtime, once, and links its default domain to `corePort` under that ID. Raises when it cannot.
    virtual TPort Start(const QString& version, bool asServer, TPort corePort, std::int64_t domainID) = 0;
};

} // namespace Quillax
