#include "Core/Process/Leftovers.h"

#include <vector>

namespace Quillax {
namespace {

std::vector<TDescriptor>& OfThread()
{
    thread_local std::vector<TDescriptor> leftovers;
    return leftovers;
}

} // namespace

void TLeftovers::Add(TDescriptor descriptor)
{
    OfThread().push_back(std::move(descriptor));
}

void TLeftovers::Close()
{
    OfThread().clear();
}

} // namespace Quillax
