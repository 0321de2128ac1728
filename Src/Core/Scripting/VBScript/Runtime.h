#pragma once

#include "Core/Scripting/VBScript/ErrObject.h"
#include "Core/Scripting/VBScript/Instance.h"
#include "Core/Scripting/VBScript/Locale.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace Quillax::VBScript {

/// Everything that the scripts of one opened engine share.
class TRuntime : public TObject {
public:
    explicit TRuntime(const std::atomic<bool>& interrupted) : FInterrupted(interrupted) {}

    struct TNamedItem {
        QString Name;
        TRef<IDispatch> Object;
        bool IsGlobal = false;
    };

    TSlots Globals;
    TNameMap<TRef<const TProcedure>> Procedures;
    TNameMap<TRef<const TClass>> Classes;
    std::vector<TNamedItem> Items;
    const TRef<TErrObject> Err = Create<TErrObject>();
    /// The state of Rnd.
    std::uint32_t Seed = 0x50000;
    /// Changes whenever a scope gains a name, which may hide what a name meant before.
    std::uint64_t Scopes = 0;
    /// The variables of fixed arrays that the calls being made lend by reference: a parameter that refers to one
    /// is a fixed array too.
    std::vector<const TVariant*> LentFixedArrays;
    /// What SetLocale chose; none leaves the system's rule.
    std::optional<TScriptLocale> Locale;

    /// An object of the class, or of RegExp whatever the scripts declare. `unknown` is raised for a class that
    /// no script declared.
    TVariant New(const QString& className, TError unknown);
    /// Takes the data of an object whose last reference has gone, on any thread.
    void Release(TRef<TInstanceData> data);
    /// Runs Class_Terminate for those and frees their fields, one by one, so a long chain needs no deep stack.
    void TerminateReleased();
    /// Terminates all objects, also those in cycles, and drops all values.
    void Shutdown();

    void CheckInterrupt() const
    {
        if (FInterrupted)
            throw EScriptInterrupted();
    }
    bool IsOnItsThread() const { return FThread == std::this_thread::get_id(); }

    /// Marks a level of recursion, and raises "Out of stack space" when the script has used its share of the stack.
    /// Meanwhile the conversions follow this runtime's locale.
    class TEntry {
    public:
        explicit TEntry(TRuntime& runtime);
        TEntry(const TEntry&) = delete;
        ~TEntry()
        {
            --FRuntime.FDepth;
            ChooseLocale(FOuterLocale);
        }

    private:
        TRuntime& FRuntime;
        const std::optional<TScriptLocale>* FOuterLocale = nullptr;
    };

private:
    TRef<TInstanceData> TakeReleased();
    void Terminate(const TRef<TInstanceData>& data);

    const std::atomic<bool>& FInterrupted;
    std::atomic<std::thread::id> FThread;
    std::uintptr_t FStackTop = 0;
    int FDepth = 0;

    std::vector<TWeak<TInstanceData>> FInstances;
    std::mutex FReleasedLock;
    std::deque<TRef<TInstanceData>> FReleased;
    std::atomic<bool> FHasReleased = false;
    bool FTerminating = false;
};

} // namespace Quillax::VBScript
