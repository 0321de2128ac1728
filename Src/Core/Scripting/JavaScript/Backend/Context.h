#pragma once

#include "Core/Scripting/JavaScript/Backend/Group.h"
#include "Core/Scripting/JavaScript/Backend/Source.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Quillax::JavaScript {

struct THostCell;
class TScriptObject;

/// The global scope of one opened engine, and the traffic of values between it and the system.
/// Whatever runs script raises `EScriptError`.
class TContext : public TObject {
public:
    struct TNamedItem {
        QString Name;
        TRef<IDispatch> Object;
        bool IsGlobal = false;
    };

    TContext(const TGroup& group, const std::atomic<bool>& interrupted);
    /// Lets go of all of the system's objects at once, whenever the collector may come for their stand-ins, and of
    /// the scope, which the collector frees with all that it made.
    void Close();
    /// In place of that, where nothing has changed the scope: does the same, but leaves it fit for another run.
    bool TryRecycle();

    JSContextRef Handle() const { return FHandle.get(); }
    JSObjectRef Global() const { return JSContextGetGlobalObject(Handle()); }
    void MoveToThisThread() { FThread = std::this_thread::get_id(); }
    /// False once it is closed.
    bool IsOnItsThread() const { return FThread == std::this_thread::get_id(); }
    void CheckInterrupt() const;

    void Execute(const QString& text) { Run(text); }
    TVariant Evaluate(const QString& text) { return ToVariant(Run(text)); }
    void CheckSyntax(const QString& text);
    /// Null when the script has no such function.
    JSObjectRef FindFunction(const QString& name);
    TVariant Call(JSObjectRef function, JSObjectRef self, std::span<const TVariant> arguments);
    JSValueRef Get(JSObjectRef object, const QString& name);
    void Set(JSObjectRef object, const QString& name, JSValueRef value,
             JSPropertyAttributes attributes = kJSPropertyAttributeNone);

    // ----- Values.cpp

    JSValueRef ToJS(const TVariant& value);
    TVariant ToVariant(JSValueRef value, int depth = 0);
    QString ToText(JSValueRef value);
    /// The exception being handled, as an error that a script can catch.
    JSValueRef CurrentErrorToJS();

    // ----- For the stand-ins of the system's objects

    std::vector<TNamedItem> Items;
    std::unordered_set<THostCell*> Cells;
    bool ShowsHostNames() const { return FShowsHostNames; }
    /// Whether the script or the language has a global of that name.
    bool HasOwnName(const QString& name);
    /// Says how the member that is read next is used, and asks for that.
    void AnnounceUse(const QString& name, bool called) { FAnnouncedUse = {name, called}; }
    bool TakeIsCalled(const QString& name);
    /// The first error that an async function or a promise leaves uncaught fails the script like any other.
    void NoteRejection(JSValueRef reason);

private:
    JSValueRef Run(const QString& text);
    void Check(JSValueRef exception);
    /// After script has run, with the promises that it started.
    void CheckOutcome(JSValueRef exception);
    void CheckSyntax(const TSource& source);
    EScriptError ToScriptError(JSValueRef exception, const TSource* source, bool compiling);
    TVariant ArrayToVariant(JSObjectRef array, int depth);
    TVariant ObjectToVariant(JSObjectRef object);

    const std::atomic<bool>& FInterrupted;
    const JSObjectRef FInert;
    TContextHandle FHandle;
    std::atomic<std::thread::id> FThread;
    /// The script's objects that the system has been handed.
    TProtectedValues FLent;
    std::unordered_map<JSObjectRef, TWeak<TScriptObject>> FScriptObjects;

    /// Each text runs under its index here as its URL.
    std::deque<TSource> FSources;
    TMemberUses FMemberUses;
    std::optional<std::pair<QString, bool>> FAnnouncedUse;
    JSValueRef FRejection = nullptr;
    bool FShowsHostNames = true;
    bool FIsUnchanged = true;
};

} // namespace Quillax::JavaScript
