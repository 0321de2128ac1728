#pragma once

// Between variants and Python's values. All of it needs the interpreter lock.

#include "Core/Scripting/Python/Backend/Handles.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax::Python {

/// Of a `str`.
QString TextOf(PyObject* text);
TPyRef NewText(const QString& text);

/// The objects of the core that one script has been given. They are taken from it when it ends, whatever it has left
/// lying in the interpreter.
class TObjectScope : public std::enable_shared_from_this<TObjectScope> {
public:
    /// What a wrapper holds.
    struct THandle {
        ~THandle();
        /// Raises once the scope is closed.
        TRef<IDispatch> Object() const;

        const std::shared_ptr<TObjectScope> Scope;
    };

    /// Of the capsule inside a wrapper.
    static const THandle& HandleOf(PyObject* capsule);

    TPyRef ToPython(const TVariant& value);
    /// Of an object that has no counterpart, only its text is taken.
    static TVariant FromPython(PyObject* value);

    void Close();

private:
    TPyRef Wrap(TRef<IDispatch> object);

    std::unordered_map<const THandle*, TRef<IDispatch>> FObjects;
    bool FIsClosed = false;
};

} // namespace Quillax::Python
