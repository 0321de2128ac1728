/*
 * Exports a companion that counts its own calls, so that a caller can tell one instance from a new
 * one.
 */
#include "Sample.h"

#include "Platform/System/Backend.h"

namespace Quillax::Test {

class TCounter : public ICounter {
public:
    int Next() override { return ++FCount; }

private:
    int FCount = 0;
};

QUILLAX_EXPORT_COMPANION(ICounter, TCounter);

} // namespace Quillax::Test
