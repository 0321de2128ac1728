/*
 * Wraps typed getters, setters and methods in closures that take a `TObject&` and variants,
 * converting arguments on the way in and results on the way out. Signatures are taken apart at
 * compile time to find the types to convert. The object is cast to `T` without a check, so a
 * wrapper must only be called with an object of that class.
 */
#pragma once

// Turns member pointers and lambdas into the untyped functions that a class description holds.

#include "Platform/Reflection/ValueTraits.h"

#include <tuple>

namespace Quillax::Detail {

/// The result and the parameters, the object left aside, of a member function or of a lambda that takes the object.
template <class TFunction>
struct TSignature : TSignature<decltype(std::function(std::declval<TFunction>()))> {};

// Drops the object parameter and strips references and const: `int(TSelf, const QString&)` gives
// the result `int` and the parameters `tuple<QString>`, plain types that can be looked up and
// converted to.
template <class R, class TSelf, class... A>
struct TSignature<std::function<R(TSelf, A...)>> {
    using TResult = std::remove_cvref_t<R>;
    using TParameters = std::tuple<std::remove_cvref_t<A>...>;
};

// Adds the class as a first parameter, so that member functions and lambdas share the
// specialisation above.
template <class R, class C, class... A>
struct TSignature<R (C::*)(A...)> : TSignature<std::function<R(C&, A...)>> {};

template <class R, class C, class... A>
struct TSignature<R (C::*)(A...) const> : TSignature<std::function<R(C&, A...)>> {};

template <class T, class TGetter>
using TValueOf = std::remove_cvref_t<std::invoke_result_t<TGetter, T&>>;

/// Calls a member with the object and gives what it returns as a variant.
template <class T, class TFunction, class... TArguments>
TVariant Call(const TFunction& function, TObject& object, TArguments&&... arguments)
{
    using TResult = std::invoke_result_t<TFunction, T&, TArguments...>;
    // The explicit result type keeps a returned reference a reference, which the `TStrings` case
    // below depends on.
    const auto call = [&]() -> TResult {
        return std::invoke(function, static_cast<T&>(object), std::forward<TArguments>(arguments)...);
    };
    // A void call gives an empty variant. `TStrings` returned by reference is passed on with its
    // object; returned by value, it is converted like any other result.
    if constexpr (std::is_void_v<TResult>)
        return call(), TVariant();
    else if constexpr (std::is_same_v<const std::remove_reference_t<TResult>, const TStrings> &&
                       std::is_reference_v<TResult>)
        return LiveStringsToVariant(call(), object);
    else
        return ToVariant(call());
}

/// The same function, taking any object of the class.
template <class T, class TFunction>
auto OnObject(TFunction function)
{
    return [function](TObject& object, const auto&... arguments) {
        return std::invoke(function, static_cast<T&>(object), arguments...);
    };
}

template <class T, class TGetter>
auto MakeGetter(TGetter getter)
{
    return [getter](TObject& object) { return Call<T>(getter, object); };
}

template <class T, class TValue, class TSetter>
auto MakeSetter(TSetter setter)
{
    // A pointer to a data member is assigned through; anything else is invoked with the object and
    // the converted value.
    return [setter](TObject& object, const TVariant& value) {
        if constexpr (std::is_member_object_pointer_v<TSetter>)
            static_cast<T&>(object).*setter = FromVariant<TValue>(value);
        else
            std::invoke(setter, static_cast<T&>(object), FromVariant<TValue>(value));
    };
}

void CheckArgumentCount(std::size_t given, std::size_t wanted);

// The tuple pointer is null and never read: it only lets the compiler deduce the parameter types,
// which are paired with the indexes.
template <class T, class TFunction, class... TParameter, std::size_t... Index>
TMethodInfo MakeMethod(TFunction function, std::tuple<TParameter...>*, std::index_sequence<Index...>)
{
    TMethodInfo method;
    method.Parameters = {TParameterInfo{{}, TypeInfoOf<TParameter>()}...};
    method.Result = TypeInfoOf<typename TSignature<TFunction>::TResult>();
    method.Invoke = [function](TObject& object, std::span<const TVariant> arguments) {
        // Must come first, because indexing a span does not check its range.
        CheckArgumentCount(arguments.size(), sizeof...(TParameter));
        return Call<T>(function, object, FromVariant<TParameter>(arguments[Index])...);
    };
    return method;
}

template <class T, class TFunction>
TMethodInfo MakeMethod(TFunction function)
{
    using TParameters = typename TSignature<TFunction>::TParameters;
    return MakeMethod<T>(function, static_cast<TParameters*>(nullptr),
                         std::make_index_sequence<std::tuple_size_v<TParameters>>());
}

} // namespace Quillax::Detail
