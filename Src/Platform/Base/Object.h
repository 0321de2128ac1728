#pragma once

#include <QString>

#include <memory>
#include <typeinfo>

namespace Quillax {

class TClassInfo;

/// A counted reference: what an owner holds.
template <class T>
using TRef = std::shared_ptr<T>;

/// A back-pointer. `lock()` gives a counted reference, or null once the object has gone.
template <class T>
using TWeak = std::weak_ptr<T>;

/// The root of all interfaces. Derive from it virtually: `class IProcess : public virtual IInterface`.
class IInterface : public std::enable_shared_from_this<IInterface> {
public:
    IInterface() = default;
    IInterface(const IInterface&) = delete;
    IInterface& operator=(const IInterface&) = delete;
    virtual ~IInterface();
};

/// The base of every counted object. Make one with `Create`, never on the stack.
class TObject : public virtual IInterface {
public:
    /// Runs once the object is whole and counted, so it may call virtual functions and hand out `RefTo(this)`.
    /// An override calls its base first.
    virtual void AfterConstruction() {}

    /// The description of the object's class, or of its nearest described base (see ClassBuilder.h).
    virtual const TClassInfo& ClassInfo() const;
    static const TClassInfo& StaticClassInfo();
};

template <class T, class... TArguments>
TRef<T> Create(TArguments&&... arguments)
{
    TRef<T> object = std::make_shared<T>(std::forward<TArguments>(arguments)...);
    static_cast<TObject&>(*object).AfterConstruction();
    return object;
}

/// A counted reference to an object that is known by pointer, usually `this`. Null for null, in a constructor and in
/// a destructor.
template <class T>
TRef<T> RefTo(T* object)
{
    auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? TRef<T>(owner, object) : nullptr;
}

/// The object as `I`, or null when it is null or is no `I`.
template <class I, class T>
TRef<I> Supports(const TRef<T>& object)
{
    return std::dynamic_pointer_cast<I>(object);
}

template <class I, class T>
I* Supports(T* object)
{
    return dynamic_cast<I*>(object);
}

[[noreturn]] void RaiseInvalidCast();

/// The object as `T`; raises `EInvalidCast` when it is none.
template <class T, class TFrom>
T& As(TFrom& object)
{
    T* result = dynamic_cast<T*>(&object);
    if (!result)
        RaiseInvalidCast();
    return *result;
}

/// A type's name as declared, without its namespace: "IProcess".
QString TypeName(const std::type_info& type);

} // namespace Quillax
