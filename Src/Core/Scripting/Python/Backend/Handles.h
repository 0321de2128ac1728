#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "Platform/Base/Exception.h"

#include <memory>

namespace Quillax::Python {

struct TDecRef {
    void operator()(PyObject* object) const { Py_DECREF(object); }
};

/// An owned reference. It has to go while the interpreter lock is held.
using TPyRef = std::unique_ptr<PyObject, TDecRef>;

/// A Python exception on its way through our code. It is still the interpreter's current one.
struct EPending {};

/// Takes the result of a call that gives a new reference, or null for an exception.
inline TPyRef Checked(PyObject* result)
{
    if (!result)
        throw EPending();
    return TPyRef(result);
}

inline void Check(int result)
{
    if (result < 0)
        throw EPending();
}

/// Holds the interpreter lock for a scope, on any thread.
class TLocked {
public:
    TLocked() = default;
    TLocked(const TLocked&) = delete;
    ~TLocked() { PyGILState_Release(FState); }

private:
    const PyGILState_STATE FState = PyGILState_Ensure();
};

/// Gives the lock up for a scope.
class TUnlocked {
public:
    TUnlocked() = default;
    TUnlocked(const TUnlocked&) = delete;
    ~TUnlocked() { PyEval_RestoreThread(FState); }

private:
    PyThreadState* const FState = PyEval_SaveThread();
};

} // namespace Quillax::Python
