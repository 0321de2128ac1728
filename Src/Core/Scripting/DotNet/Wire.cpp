/*
 * Turns values into tagged bytes and back, and counts the objects each side holds for the other.
 * Core objects are kept in an export table until the domain has released every sending. Managed
 * objects are represented by weakly held proxies, whose releases queue up and leave with the next
 * message. One mutex guards the tables and the queue.
 */
#include "Core/Scripting/DotNet/Wire.h"

#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/DotNet/AppDomain.h"
#include "Core/Scripting/Managed/NativeBridge.h"

#include <cstring>

namespace Quillax {
namespace {

// These numbers travel in the messages, so a new tag belongs at the end and the other half must
// agree.
enum class TTag : std::uint8_t { Empty, Boolean, Int32, Int64, Double, Date, String, Array, CoreObject, ManagedObject };

// Copies the values with no padding between them. The argument's type sets the width, which is why
// callers cast sizes to int.
template <class... T>
void Put(QByteArray& bytes, T... values)
{
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

template <class T>
T Take(const char*& cursor)
{
    T value;
    // Fields follow one-byte tags and so may be unaligned; a copy is needed rather than a cast
    // pointer.
    std::memcpy(&value, std::exchange(cursor, cursor + sizeof value), sizeof value);
    return value;
}

void PutText(QByteArray& bytes, const QString& text)
{
    // The length counts UTF-16 units, not bytes: "abc" takes 1 + 4 + 6 = 11 bytes with its tag.
    Put(bytes, TTag::String, int(text.size()));
    bytes.append(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
}

QString TakeText(const char*& cursor)
{
    QString text(Take<int>(cursor), Qt::Uninitialized);
    std::memcpy(static_cast<void*>(text.data()), std::exchange(cursor, cursor + text.size() * 2), text.size() * 2);
    return text;
}

} // namespace

TWire::TMessage TWire::Write(const TVariant& value)
{
    QByteArray bytes;
    // Keeps room for the size, which is known at the end. A lone true with no releases makes 4 + 1
    // + 1 + 4 = 10 bytes.
    Put(bytes, 0);
    WriteValue(bytes, value);
    {
        // Locks after the value is written, because WriteObject takes the same mutex, which is not
        // recursive.
        const std::lock_guard lock(FMutex);
        Put(bytes, int(FReleased.size()));
        for (const std::int64_t handle : std::exchange(FReleased, {}))
            Put(bytes, handle);
    }
    const int size = int(bytes.size());
    std::memcpy(bytes.data(), &size, sizeof size);

    // Must come from malloc, as the message is let go of with free.
    TMessage message = Adopt(static_cast<char*>(std::malloc(size)));
    if (!message)
        throw std::bad_alloc();
    std::memcpy(message.get(), bytes.constData(), size);
    return message;
}

void TWire::WriteValue(QByteArray& bytes, const TVariant& value)
{
    if (value.IsEmptyOrNull() || value.IsNothing() || value.Type() == VT_ERROR) {
        Put(bytes, TTag::Empty);
    } else if (value.Type() == VT_BOOL) {
        Put(bytes, TTag::Boolean, value.ToBool());
    } else if (value.IsInteger()) {
        const std::int64_t number = value.ToInt64();
        // The value decides the width, not its variant type: 5 goes as Int32 and 3000000000 as
        // Int64.
        std::in_range<int>(number) ? Put(bytes, TTag::Int32, int(number)) : Put(bytes, TTag::Int64, number);
    } else if (value.IsNumber() || value.Type() == VT_DATE) {
        Put(bytes, value.IsNumber() ? TTag::Double : TTag::Date, value.ToDouble());
    } else if (value.IsArray()) {
        const std::vector<TVariant> rows = RowsOf(value.Array());
        Put(bytes, TTag::Array, int(rows.size()));
        for (const TVariant& row : rows)
            WriteValue(bytes, row);
    } else if (value.IsObject()) {
        WriteObject(bytes, ToScriptValue(value).ToDispatch());
    } else {
        PutText(bytes, value.ToString());
    }
}

void TWire::WriteObject(QByteArray& bytes, const TRef<IDispatch>& object)
{
    // A proxy of this very domain goes home under its own handle. One of another domain is
    // exported like any core object.
    if (const auto* managed = Supports<TManagedObject>(object.get()); managed && managed->Domain().get() == &FDomain)
        return Put(bytes, TTag::ManagedObject, managed->Handle());

    const std::lock_guard lock(FMutex);
    // A known object keeps its handle, though the counter still moves on, so handles may have
    // gaps. Sent twice, it has a count of 2 and needs two releases.
    const std::int64_t handle = FHandles.try_emplace(object.get(), ++FLastHandle).first->second;
    ++FExports.try_emplace(handle, object).first->second.Count;
    Put(bytes, TTag::CoreObject, handle);
}

TVariant TWire::Read(const char* message)
{
    const char* cursor = message + sizeof(int);
    // The value comes before the releases: it may name an object whose last release is in the same
    // message.
    TVariant value = ReadValue(cursor);
    for (int count = Take<int>(cursor); count > 0; --count)
        Unexport(Take<std::int64_t>(cursor));
    return value;
}

TVariant TWire::ReadValue(const char*& cursor)
{
    switch (Take<TTag>(cursor)) {
    case TTag::Empty:
        break;
    case TTag::Boolean:
        return Take<bool>(cursor);
    case TTag::Int32:
        return Take<int>(cursor);
    case TTag::Int64:
        return Take<std::int64_t>(cursor);
    case TTag::Double:
        return Take<double>(cursor);
    case TTag::Date:
        return TDateTime(Take<double>(cursor));
    case TTag::String:
        return TakeText(cursor);
    case TTag::Array: {
        std::vector<TVariant> elements(Take<int>(cursor));
        for (TVariant& element : elements)
            element = ReadValue(cursor);
        return TVariantArray::Of(std::move(elements));
    }
    case TTag::CoreObject:
        return Exported(Take<std::int64_t>(cursor));
    case TTag::ManagedObject:
        return Import(Take<std::int64_t>(cursor));
    }
    return {};
}

TRef<IDispatch> TWire::Exported(std::int64_t handle)
{
    const std::lock_guard lock(FMutex);
    const auto found = FExports.find(handle);
    return found == FExports.end() ? nullptr : found->second.Object;
}

TRef<TManagedObject> TWire::Import(std::int64_t handle)
{
    const std::lock_guard lock(FMutex);
    auto object = FImports[handle].lock();
    // Each receipt owes one release. If handle 7 arrives three times while its proxy lives, two
    // are queued here and the third when the proxy goes.
    if (object)
        FReleased.push_back(handle);
    else
        FImports[handle] = object = Create<TManagedObject>(RefTo(&FDomain), handle);
    return object;
}

void TWire::Release(std::int64_t handle)
{
    const std::lock_guard lock(FMutex);
    // A new proxy may already have been imported under this handle; its entry must then stay.
    if (const auto found = FImports.find(handle); found != FImports.end() && found->second.expired())
        FImports.erase(found);
    FReleased.push_back(handle);
}

// Objects go outside the lock, here and below: a destructor may call into the domain.
void TWire::Unexport(std::int64_t handle)
{
    TRef<IDispatch> dropped;
    const std::lock_guard lock(FMutex);
    const auto found = FExports.find(handle);
    // A handle already dropped by Clear is ignored.
    if (found == FExports.end() || --found->second.Count > 0)
        return;
    dropped = std::move(found->second.Object);
    FHandles.erase(dropped.get());
    FExports.erase(found);
}

void TWire::Clear()
{
    decltype(FExports) dropped;
    const std::lock_guard lock(FMutex);
    dropped.swap(FExports);
    // FLastHandle is not reset, so a late release of an old handle cannot hit a new export.
    FHandles.clear();
}

} // namespace Quillax
