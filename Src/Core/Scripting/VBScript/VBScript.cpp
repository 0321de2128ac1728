#include "Core/Scripting/VBScript/VBScript.h"

#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Parser.h"

namespace Quillax::VBScript {
namespace {

class TEngine : public TObject, public IActiveScript {
public:
    ~TEngine() override { Close(); }

    void AddNamedItem(const QString& name, const TRef<IDispatch>& item, bool global) override
    {
        auto& items = Runtime().Items;
        std::erase_if(items, [&](const auto& each) { return SameText(each.Name, name); });
        items.push_back({name, item, global && item});
    }

    void Execute(const QString& text) override
    {
        Run([&](TFrame& frame) {
            frame.Run(TParser::ParseProgram(text));
            return TVariant();
        });
    }

    TVariant Evaluate(const QString& expression) override
    {
        return Run([&](TFrame& frame) { return frame.Evaluate(TParser::ParseExpression(expression)); });
    }

    void CheckSyntax(const QString& text) override { TParser::ParseProgram(text); }

    bool HasProcedure(const QString& name) override { return FRuntime && FRuntime->Procedures.contains(name); }

    TVariant Call(const QString& name, std::span<TVariant> arguments) override
    {
        return Run([&](TFrame& frame) {
            if (!HasProcedure(name))
                Raise(TError::TypeMismatch, name);
            return TFrame::Call(frame.Runtime, frame.Runtime.Procedures.at(name), nullptr, arguments);
        });
    }

    void Interrupt() override { FInterrupted = true; }

    void Close() override
    {
        if (const auto runtime = std::exchange(FRuntime, nullptr))
            runtime->Shutdown();
        FInterrupted = false;
    }

private:
    TRuntime& Runtime()
    {
        if (!FRuntime)
            FRuntime = Create<TRuntime>(FInterrupted);
        return *FRuntime;
    }

    TVariant Run(const std::function<TVariant(TFrame&)>& body)
    {
        TFrame frame(Runtime());
        try {
            frame.Runtime.CheckInterrupt();
            TVariant result = body(frame);
            frame.Runtime.TerminateReleased();
            frame.Runtime.CheckInterrupt();
            return result;
        } catch (const std::exception&) {
            frame.Runtime.CheckInterrupt();
            EScriptError error = CurrentError();
            error.Position = error.Position.value_or(TScriptPosition());
            throw error;
        }
    }

    std::atomic<bool> FInterrupted = false;
    TRef<TRuntime> FRuntime;
};

} // namespace
} // namespace Quillax::VBScript

namespace Quillax {

TRef<IActiveScript> CreateVBScript()
{
    return Create<VBScript::TEngine>();
}

} // namespace Quillax
