#include "Platform/Threads/ThreadStop.h"

#include <utility>

namespace Quillax {
namespace {

thread_local const TThreadStop* Innermost = nullptr;

} // namespace

TThreadStop::TThreadStop(TSource source) : FSource(std::move(source)), FOuter(std::exchange(Innermost, this)) {}

TThreadStop::~TThreadStop()
{
    Innermost = FOuter;
}

const TEvent* TThreadStop::Current()
{
    return Innermost ? Innermost->FSource() : nullptr;
}

} // namespace Quillax
