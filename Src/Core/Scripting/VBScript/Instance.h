#pragma once

#include "Core/Scripting/VBScript/ScriptObject.h"
#include "Core/Scripting/VBScript/Slot.h"

namespace Quillax::VBScript {

class TRuntime;

/// The data of an object of a script's class. It outlives the last reference, so that Class_Terminate can still run.
struct TInstanceData {
    TRef<const TClass> Class;
    TSlots Fields;
    bool IsTerminated = false;
};

/// An object of a script's class.
class TInstance : public TScriptObject {
public:
    TInstance(TWeak<TRuntime> runtime, TRef<TInstanceData> data) : Data(std::move(data)), FRuntime(std::move(runtime))
    {}
    ~TInstance() override;

    QString TypeName() const override { return Data->Class->Name; }
    TVariant Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments) override;
    bool HasMember(const QString& name) const override;
    /// The field of that name that other code sees, or null.
    TSlot* PublicField(const QString& name) const;

    /// Calls a method or property for the class's own code, which also sees the private ones.
    TVariant CallOwn(const TClass::TMember& member, TInvokeFlags flags, std::span<TVariant> arguments);
    /// Runs Class_Initialize or Class_Terminate, where the class has it.
    void Fire(const QString& event);

    TRef<TInstanceData> Data;

private:
    TWeak<TRuntime> FRuntime;
};

/// What GetRef gives: an object whose default member is a procedure.
class TProcedureReference : public TScriptObject {
public:
    TProcedureReference(TWeak<TRuntime> runtime, TRef<const TProcedure> procedure)
        : FRuntime(std::move(runtime)), FProcedure(std::move(procedure))
    {}

    QString TypeName() const override { return "Object"; }
    TVariant Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments) override;

private:
    TWeak<TRuntime> FRuntime;
    TRef<const TProcedure> FProcedure;
};

} // namespace Quillax::VBScript
