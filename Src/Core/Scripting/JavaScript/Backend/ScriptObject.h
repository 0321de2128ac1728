#pragma once

#include "Core/Scripting/JavaScript/Backend/Context.h"

namespace Quillax::JavaScript {

/// An object of the script, as the system sees it. Its default member calls a function, and gives the text of anything
/// else. That text is all that is left of it after the script has ended, as in a variable.
class TScriptObject : public TObject, public IDispatch {
public:
    TScriptObject(TRef<TContext> context, JSObjectRef object) : FContext(std::move(context)), FObject(object) {}

    bool BelongsTo(const TContext& context) const { return FContext.get() == &context; }
    JSObjectRef Object() const { return FObject; }
    void KeepText(const QString& text);

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    TVariant InvokeInScript(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments);

    const TRef<TContext> FContext;
    const JSObjectRef FObject;
    /// The identifier of each is its index plus 1.
    QStringList FNames;
    std::mutex FTextMutex;
    std::optional<QString> FText;
};

} // namespace Quillax::JavaScript
