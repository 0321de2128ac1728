/*
 * Converts values between the core's variants and Python objects, and limits how long a script can
 * use the core objects it was given. Plain values, dates and lists are copied; an object becomes a
 * `HostObject` around a capsule, whose handle is the key to the object in the table of its
 * `TObjectScope`. Handles share ownership of their scope, so the table outlasts them, while
 * `Close` empties it and makes the remaining ones refuse use. The conversions need the interpreter
 * lock.
 */
#include "Core/Scripting/Python/Backend/Values.h"

#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/Managed/NativeBridge.h"
#include "Core/Scripting/Python/Backend/Interpreter.h"
#include "Platform/Base/Finally.h"

#include <datetime.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Quillax::Python {
namespace {

// The capsule keeps this pointer and not a copy, so the name has to be static.
constexpr char CapsuleName[] = "orvanta.object";

/// A handle belongs to its capsule, which lives in Python's own memory, out of the leak checker's sight: the handle of
/// an object that a script keeps for good (in `sys`) would look lost, and with it the scope that it keeps.
void LeaveToPython([[maybe_unused]] const TObjectScope::THandle* handle)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(handle);
#endif
}

void RequireDates()
{
    // The date macros read through `PyDateTimeAPI`, which is null in this source file until the
    // import has run.
    if (!PyDateTimeAPI && !(PyDateTime_IMPORT))
        throw EPending();
}

TPyRef NewDate(TDateTime value)
{
    RequireDates();
    const TDateTimeParts parts = DecodeDateTime(value);
    // Python counts microseconds: 250 ms become 250000. On the way back `DateOf` divides by 1000
    // and drops the rest, so 1999 µs give 1 ms.
    return Checked(PyDateTime_FromDateAndTime(parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute,
                                              parts.Second, parts.MilliSecond * 1000));
}

TDateTime DateOf(PyObject* date)
{
    const int year = PyDateTime_GET_YEAR(date), month = PyDateTime_GET_MONTH(date), day = PyDateTime_GET_DAY(date);
    // A datetime is also a date, but a plain date has no time fields, so they must not be read
    // from it.
    if (!PyDateTime_Check(date))
        return EncodeDate(year, month, day);
    return EncodeDateTime(year, month, day, PyDateTime_DATE_GET_HOUR(date), PyDateTime_DATE_GET_MINUTE(date),
                          PyDateTime_DATE_GET_SECOND(date), PyDateTime_DATE_GET_MICROSECOND(date) / 1000);
}

TVariant IntegerOf(PyObject* value)
{
    int overflow = 0;
    const std::int64_t number = PyLong_AsLongLongAndOverflow(value, &overflow);
    // Beyond 64 bits the number becomes a double and loses digits. One that is too large even for
    // that, such as 10**400, raises an OverflowError.
    if (overflow)
        return PyFloat_AsDouble(Checked(PyNumber_Float(value)).get());
    // The narrowest type is chosen: 5 becomes an int, while 3000000000 stays 64 bits wide.
    return std::in_range<int>(number) ? TVariant(int(number)) : TVariant(number);
}

TVariant ArrayOf(PyObject* sequence)
{
    // A list that contains itself ends in a RecursionError here and does not exhaust the stack.
    // `leave` follows the check because a failed enter must not be matched by a leave.
    if (Py_EnterRecursiveCall(" in a list that is handed to the system"))
        throw EPending();
    const TFinally leave(&Py_LeaveRecursiveCall);
    // A copy, since taking an element's text may run code that changes the list.
    const TPyRef items = Checked(PySequence_Tuple(sequence));
    std::vector<TVariant> elements;
    for (Py_ssize_t index = 0; index < PyTuple_GET_SIZE(items.get()); ++index)
        elements.push_back(TObjectScope::FromPython(PyTuple_GET_ITEM(items.get(), index)));
    return TVariantArray::Of(std::move(elements));
}

} // namespace

QString TextOf(PyObject* text)
{
    // Python text may hold lone surrogates, which strict encoding would refuse. The byte count is
    // halved to give UTF-16 units: "ab" takes 4 bytes and has length 2.
    const TPyRef bytes = Checked(PyUnicode_AsEncodedString(text, "utf-16-le", "surrogatepass"));
    return QString(reinterpret_cast<const QChar*>(PyBytes_AS_STRING(bytes.get())), PyBytes_GET_SIZE(bytes.get()) / 2);
}

TPyRef NewText(const QString& text)
{
    // With a fixed byte order, a leading U+FEFF stays part of the text and is not swallowed as a
    // byte order mark.
    int littleEndian = -1;
    return Checked(PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(text.constData()), text.size() * 2,
                                         "surrogatepass", &littleEndian));
}

TObjectScope::THandle::~THandle()
{
    // The object goes only once the table is whole again.
    const auto entry = Scope->FObjects.extract(this);
}

TRef<IDispatch> TObjectScope::THandle::Object() const
{
    // Checked before the lookup, since `Close` has emptied the table and `at` would fail with a
    // less helpful message. The result is a reference of its own, so a call in progress keeps its
    // object when the scope closes.
    if (Scope->FIsClosed)
        throw Exception("The script that this object was given to has ended.");
    return Scope->FObjects.at(this);
}

const TObjectScope::THandle& TObjectScope::HandleOf(PyObject* capsule)
{
    const auto* handle = static_cast<const THandle*>(PyCapsule_GetPointer(capsule, CapsuleName));
    if (!handle)
        throw EPending();
    return *handle;
}

TPyRef TObjectScope::Wrap(TRef<IDispatch> object)
{
    // Until a capsule exists the handle is owned here; if making one fails, the handle's
    // destructor also takes the table entry back out.
    std::unique_ptr<THandle> handle(new THandle{shared_from_this()});
    // In a closed scope the handle gets no entry, so the script receives an object that throws
    // when used.
    if (!FIsClosed)
        FObjects[handle.get()] = std::move(object);
    const TPyRef capsule =
        Checked(PyCapsule_New(handle.get(), CapsuleName, [](PyObject* dying) { delete &HandleOf(dying); }));
    // The capsule's destructor deletes the handle from now on. Nothing that can throw may come
    // between its creation and this release, or the handle would be deleted twice.
    LeaveToPython(handle.release());
    return Checked(PyObject_CallOneArg(HostName("HostObject"), capsule.get()));
}

void TObjectScope::Close()
{
    // The flag is set while the lock is held, so no other thread can add or fetch an object
    // afterwards. The table is moved into a local because releasing objects may run lengthy code,
    // which happens without the lock and must not meet a table in mid-change.
    FIsClosed = true;
    auto objects = std::exchange(FObjects, {});
    const TUnlocked unlocked;
    objects.clear();
}

TPyRef TObjectScope::ToPython(const TVariant& value)
{
    if (value.IsEmptyOrNull() || value.IsNothing() || value.Type() == VT_ERROR)
        return TPyRef(Py_NewRef(Py_None));
    if (value.Type() == VT_BOOL)
        return Checked(PyBool_FromLong(value.ToBool()));
    if (value.IsInteger())
        return Checked(PyLong_FromLongLong(value.ToInt64()));
    if (value.IsNumber())
        return Checked(PyFloat_FromDouble(value.ToDouble()));
    if (value.Type() == VT_DATE)
        return NewDate(value.ToDateTime());
    if (value.IsObject())
        return Wrap(ToScriptValue(value).ToDispatch());
    if (!value.IsArray())
        return NewText(value.ToString());

    TPyRef list = Checked(PyList_New(0));
    // Elements are converted by the same function, so an array inside the array becomes a nested
    // list.
    for (const TVariant& row : RowsOf(value.Array()))
        Check(PyList_Append(list.get(), ToPython(row).get()));
    return list;
}

TVariant TObjectScope::FromPython(PyObject* value)
{
    if (value == Py_None)
        return {};
    // Has to precede the integer test: in Python bool is a subclass of int, and True would
    // otherwise arrive as 1.
    if (PyBool_Check(value))
        return value == Py_True;
    if (PyLong_Check(value))
        return IntegerOf(value);
    if (PyFloat_Check(value))
        return PyFloat_AS_DOUBLE(value);
    if (PyUnicode_Check(value))
        return TextOf(value);
    // Tuples become arrays as well, so one that comes back to Python is a list.
    if (PyList_Check(value) || PyTuple_Check(value))
        return ArrayOf(value);
    if (reinterpret_cast<PyObject*>(Py_TYPE(value)) == HostName("HostObject"))
        return HandleOf(Checked(PyObject_GetAttrString(value, "_handle")).get()).Object();
    RequireDates();
    if (PyDate_Check(value))
        return DateOf(value);
    // Anything else arrives as its `str()`: the dict {'a': 1} becomes the text "{'a': 1}". That
    // may run the script's own `__str__`, whose exception is passed on.
    return TextOf(Checked(PyObject_Str(value)).get());
}

} // namespace Quillax::Python
