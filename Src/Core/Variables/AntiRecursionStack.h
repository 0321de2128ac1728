#pragma once

#include "Platform/Base/Object.h"

#include <QStringList>

namespace Quillax {

/// For hosts: refuses to enter a name that is already being worked on. Names ignore case.
class IJQAntiRecursionStack : public virtual IInterface {
public:
    /// False when the name is already on the stack.
    virtual bool TryPush(const QString& name) = 0;
    /// The name on top, or the empty text.
    virtual QString Pop() = 0;
    virtual void Clear() = 0;
};

class TJQAntiRecursionStack : public TObject, public IJQAntiRecursionStack {
public:
    bool TryPush(const QString& name) override;
    QString Pop() override { return FStack.isEmpty() ? QString() : FStack.takeLast(); }
    void Clear() override { FStack.clear(); }

private:
    QStringList FStack;
};

struct TAntiRecursionStack {
    /// A new, empty stack from the service container.
    static TRef<IJQAntiRecursionStack> CreateStack();
};

} // namespace Quillax
