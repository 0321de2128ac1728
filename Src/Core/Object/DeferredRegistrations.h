#pragma once

// Registrations that wait until someone asks for what they may hold. A console run registers the packages that come
// with the program only when it looks up a name that the core does not know, or lists what there is: a project of the
// core's own actions never loads them, and one with an action of the first package loads that one only.
//
// Every registry that packages fill calls `CompleteDeferredRegistrations` before it answers that a name is missing
// and before it lists its entries, so that nothing a package registers can be missing from an answer. It names what
// it registers with `NoteRegisteredName`, from which the build writes each package's index of names.

#include <QString>

#include <functional>
#include <optional>

namespace Quillax {

/// The registries that packages fill and that are asked by name. Keys ignore case.
enum class TRegistry { ActionIdentity, ActionName, StoredType, ClassName, TypeConversion, Options };

struct TRegisteredName {
    TRegistry Registry;
    QString Key;

    /// The one line of a package's index that stands for the name.
    QString IndexLine() const;
};

/// Registers at least what may hold the name, or everything for none, and tells whether anything still waits.
using TDeferredRegistration = std::function<bool(const std::optional<TRegisteredName>& name)>;

/// One deferral waits at a time: a second first completes the one before.
void DeferRegistrations(TDeferredRegistration registration);

/// Runs what waits, on the calling thread; other threads that call meanwhile wait for it. Calls made while it runs,
/// such as the look-ups of the registrations themselves, return at once.
void CompleteDeferredRegistrations();
/// Runs only what may register the name.
void CompleteDeferredRegistrationsFor(TRegistry registry, const QString& key);

/// What `lookUp` finds, asked once more when it finds nothing and packages that may hold the name wait to register.
template <class TLookUp>
auto LookUpRegistered(TRegistry registry, const QString& key, TLookUp lookUp)
{
    if (auto found = lookUp())
        return found;
    CompleteDeferredRegistrationsFor(registry, key);
    return lookUp();
}

/// Whether the calling thread is running what waited: registries then keep what the run has already taken from them.
bool IsCompletingDeferredRegistrations();

/// Forgets what waits, for a host that unloads what would have registered.
void DropDeferredRegistrations();

/// Called by the registries for each name that they are given.
void NoteRegisteredName(TRegistry registry, const QString& key);
/// For the build's step that writes the indexes: hears of each name registered from now on. Null ends it.
void RecordRegisteredNames(std::function<void(const TRegisteredName& name)> recorder);

} // namespace Quillax
