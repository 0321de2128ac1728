#pragma once

#include "Core/Stepping/MethodTableObject.h"

namespace Quillax {

/// A named message that actions written in .NET pass to one another. They agree on the form of its payload.
class TJQCustomActionMessageImpl : public TMethodTableObject {
    QUILLAX_CLASS(TJQCustomActionMessageImpl, TObject);

public:
    explicit TJQCustomActionMessageImpl(QString name) : FName(std::move(name)) {}

    QString Get_Name() const { return FName; }
    void Set_Name(const QString& name) { FName = name; }
    QString Get_Params() const { return FParams; }
    void Set_Params(const QString& params) { FParams = params; }

private:
    QString FName;
    QString FParams;
};

using ICustomActionMessage = TJQCustomActionMessageImpl;

} // namespace Quillax
