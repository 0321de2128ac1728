/*
 * Hands out the replacement kit while one is set, else the "Disc" back end; a replacement is not
 * owned here and must outlive its use.
 */
#include "PlugIns/CDBurner2/DiscKit.h"

#include "Platform/System/Backend.h"

#include <atomic>

namespace Quillax {

namespace {
std::atomic<IDiscKit*> ReplacementKit = nullptr;
}

IDiscKit& DiscKit()
{
    if (IDiscKit* kit = ReplacementKit.load())
        return *kit;
    return LoadBackend<IDiscKit>("Disc");
}

void UseDiscKit(IDiscKit* kit)
{
    ReplacementKit = kit;
}

} // namespace Quillax
