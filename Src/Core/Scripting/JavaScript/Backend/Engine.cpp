#include "Core/Scripting/JavaScript/Backend/AddressSpace.h"
#include "Core/Scripting/JavaScript/Backend/Context.h"
#include "Core/Scripting/JavaScript/JavaScript.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Text.h"

#include <optional>

namespace Quillax::JavaScript {
namespace {

/// Processor time between two looks at the interruption flag.
constexpr double WatchIntervalSeconds = 0.05;

/// Keeps its group, a whole virtual machine, from run to run. Each run gets a new global scope in it, unless
/// the last run cannot have changed its own: making one takes far longer than a typical condition.
class TEngine : public TObject, public IActiveScript {
public:
    ~TEngine() override { CloseScope(); }

    void AddNamedItem(const QString& name, const TRef<IDispatch>& item, bool global) override
    {
        auto& items = Context().Items;
        std::erase_if(items, [&](const auto& each) { return SameText(each.Name, name); });
        items.push_back({name, item, global && item});
    }

    void Execute(const QString& text) override { Context().Execute(text); }
    TVariant Evaluate(const QString& expression) override { return Context().Evaluate(expression); }
    void CheckSyntax(const QString& text) override { Context().CheckSyntax(text); }
    bool HasProcedure(const QString& name) override { return Context().FindFunction(name) != nullptr; }

    TVariant Call(const QString& name, std::span<TVariant> arguments) override
    {
        const JSObjectRef function = Context().FindFunction(name);
        if (!function)
            throw EOleException(DISP_E_UNKNOWNNAME);
        return Context().Call(function, nullptr, arguments);
    }

    void Interrupt() override { FInterrupted = true; }

    void Close() override
    {
        if (FContext && !FContext->TryRecycle())
            CloseScope();
        // A machine that was stopped in mid-script may still have work queued for the closed scope.
        if (FInterrupted) {
            CloseScope();
            FGroup.reset();
            FInterrupted = false;
        }
    }

private:
    void CloseScope()
    {
        if (const auto context = std::exchange(FContext, nullptr))
            context->Close();
    }

    TContext& Context()
    {
        if (!FGroup) {
            FGroup.emplace();
            Watch();
        }
        if (!FContext)
            FContext = Create<TContext>(*FGroup, FInterrupted);
        FContext->MoveToThisThread();
        return *FContext;
    }

    /// The limit holds for one interval, so its callback sets it again.
    void Watch()
    {
        const auto shouldTerminate = [](JSContextRef, void* data) {
            auto& engine = *static_cast<TEngine*>(data);
            engine.Watch();
            return engine.FInterrupted.load();
        };
        JSContextGroupSetExecutionTimeLimit(FGroup->Handle(), WatchIntervalSeconds, shouldTerminate, this);
    }

    std::atomic<bool> FInterrupted = false;
    std::optional<TGroup> FGroup;
    TRef<TContext> FContext;
};

class TBackend : public IJavaScriptBackend {
public:
    TRef<IActiveScript> CreateEngine() override
    {
        PrepareToStart();
        return Create<TEngine>();
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IJavaScriptBackend, TBackend);

} // namespace Quillax::JavaScript
