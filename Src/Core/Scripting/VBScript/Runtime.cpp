#include "Core/Scripting/VBScript/Runtime.h"

#include "Core/Scripting/VBScript/Library/RegExp.h"
#include "Platform/Base/Finally.h"

namespace Quillax::VBScript {
namespace {

/// Half of the smallest stack that a thread gets.
constexpr std::uintptr_t StackShare = 4 << 20;

} // namespace

TRuntime::TEntry::TEntry(TRuntime& runtime) : FRuntime(runtime)
{
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (runtime.FDepth == 0) {
        runtime.FStackTop = here;
        runtime.FThread = std::this_thread::get_id();
    } else if (here + StackShare < runtime.FStackTop)
        Raise(TError::OutOfStackSpace);
    ++runtime.FDepth;
    FOuterLocale = ChooseLocale(&runtime.Locale);
}

TVariant TRuntime::New(const QString& className, TError unknown)
{
    if (SameText(className, u"RegExp"))
        return NewRegExp();
    const auto found = Classes.find(className);
    if (found == Classes.end())
        Raise(unknown, className);
    const auto data = std::make_shared<TInstanceData>(found->second);
    Declare(data->Fields, data->Class->Fields);
    if (FInstances.size() == FInstances.capacity()) {
        std::erase_if(FInstances, [](const auto& each) { return each.expired(); });
        FInstances.reserve(2 * FInstances.size());
    }
    FInstances.push_back(data);
    const auto instance = Create<TInstance>(RefTo(this), data);
    instance->Fire(u"Class_Initialize"_s);
    return instance;
}

void TRuntime::Release(TRef<TInstanceData> data)
{
    const std::lock_guard lock(FReleasedLock);
    FReleased.push_back(std::move(data));
    FHasReleased = true;
}

TRef<TInstanceData> TRuntime::TakeReleased()
{
    const std::lock_guard lock(FReleasedLock);
    FHasReleased = !FReleased.empty();
    if (FReleased.empty())
        return nullptr;
    auto data = std::move(FReleased.front());
    FReleased.pop_front();
    return data;
}

void TRuntime::Terminate(const TRef<TInstanceData>& data)
{
    if (!std::exchange(data->IsTerminated, true))
        Create<TInstance>(RefTo(this), data)->Fire(u"Class_Terminate"_s);
}

void TRuntime::TerminateReleased()
{
    if (!FHasReleased || std::exchange(FTerminating, true))
        return;
    const TFinally done([this] { FTerminating = false; });
    while (const auto data = TakeReleased())
        Terminate(data);
}

void TRuntime::Shutdown()
{
    const TEntry entry(*this);
    std::vector<TRef<TInstanceData>> alive;
    for (const auto& instance : FInstances)
        if (auto data = instance.lock())
            alive.push_back(std::move(data));
    for (const auto& data : alive) {
        try {
            Terminate(data);
        } catch (const std::exception&) {
            // The script is over, so there is nobody left to tell.
        }
    }
    for (const auto& instance : FInstances)
        if (const auto data = instance.lock())
            data->Fields.clear();
    Globals.clear();
    ++Scopes;
    while (TakeReleased()) {
    }
}

} // namespace Quillax::VBScript
